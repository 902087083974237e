/*
 * Fades a full-screen picture by tweening its alpha, and switches its tap catching along with it.
 * One tween handle serves both directions, so a new fade replaces the one still running. The scene
 * check comes before a fade out to a named scene, so that the cover is not raised for a scene that
 * cannot be opened.
 */
#include "ui/scene_fader.h"

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "services/message_manager.h"

namespace kf {

bool SceneIsOpen(World& world, std::string_view scene) {
  SceneManager& scenes = world.Scenes();
  const std::string name(scene);
  if (scenes.IsRegistered(name)) return true;
  scenes.Load(name);  // logs that it is missing and stays
  MessageManager::Instance(&world).ShowMessage(GameConstant::MSG_FEATURE_NOT_OPENED);
  return false;
}

Image* SceneFader::Picture() const { return GetObject().GetComponent<Image>(); }

void SceneFader::FadeIn(std::function<void()> done) {
  Image* picture = Picture();
  if (!picture) return;
  picture->SetRaycastTarget(taps_ == TapsWhileClearing::Blocked);
  picture->SetAlpha(1.0f);
  fade_.Kill();
  const Ref<SceneFader> self(this);
  fade_ = tween::Fade(GetObject(), 0.0f, seconds_).SetEase(Ease::Linear).OnComplete([self, done = std::move(done)] {
    // The fader may be gone by the time the tween completes; only the picture needs it, so `done`
    // runs either way.
    if (self) {
      if (Image* clear = self->Picture()) clear->SetRaycastTarget(false);
    }
    if (done) done();
  });
}

void SceneFader::FadeOut(std::function<void()> done, std::optional<float> seconds) {
  Image* picture = Picture();
  if (!picture) return;
  // Nothing in this class clears the flag again, so a later fade in still leaves IsLeaving true.
  leaving_ = true;
  GetObject().SetActive(true);
  picture->SetRaycastTarget(true);
  fade_.Kill();
  fade_ = tween::Fade(GetObject(), 1.0f, seconds.value_or(seconds_)).SetEase(Ease::Linear).OnComplete(std::move(done));
}

void SceneFader::FadeOutThen(SceneFader* fader, std::function<void()> then) {
  // The picture is checked here because FadeOut returns without running its callback when there is
  // none, and `then` would be lost.
  if (fader && fader->Picture()) {
    fader->FadeOut(std::move(then));
  } else if (then) {
    then();
  }
}

bool SceneFader::FadeOutAndOpen(std::string_view scene, std::function<void()> open) {
  if (!SceneIsOpen(GetWorld(), scene)) return false;
  FadeOut(std::move(open));
  return true;
}

}  // namespace kf

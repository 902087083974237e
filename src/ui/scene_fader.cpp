#include "ui/scene_fader.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace kf {

Image* SceneFader::Picture() const { return GetObject().GetComponent<Image>(); }

void SceneFader::FadeIn(std::function<void()> done) {
  Image* picture = Picture();
  if (!picture) return;
  picture->SetRaycastTarget(false);
  picture->SetAlpha(1.0f);
  fade_.Kill();
  fade_ = tween::Fade(GetObject(), 0.0f, seconds_).SetEase(Ease::Linear).OnComplete(std::move(done));
}

void SceneFader::FadeOut(std::function<void()> done) {
  Image* picture = Picture();
  if (!picture) return;
  leaving_ = true;
  picture->SetRaycastTarget(true);
  fade_.Kill();
  fade_ = tween::Fade(GetObject(), 1.0f, seconds_).SetEase(Ease::Linear).OnComplete(std::move(done));
}

bool SceneFader::FadeOutAndOpen(std::string_view scene, std::function<void()> open) {
  SceneManager& scenes = GetWorld().Scenes();
  const std::string name(scene);
  if (!scenes.IsRegistered(name)) {
    scenes.Load(name);
    return false;
  }
  FadeOut(std::move(open));
  return true;
}

}  // namespace kf

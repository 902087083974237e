/*
 * Both buttons share answered_: the first tap on either one decides, and later taps only play the
 * click until OnEnable clears the flag. Replay goes straight to GameController, while home leaves
 * through the fader on the overlay's object, or at once when there is none.
 */
#include "tower/level/try_again.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/ads_manager.h"
#include "ui/leave_scene.h"
#include "ui/scene_fader.h"

namespace kf {

namespace gc = GameConstant;

void TryAgain::Awake() {
  if (parts_.btnReplay) taps_ += parts_.btnReplay->onClick.Subscribe([this] { ReplayOnClick(); });
  if (parts_.btnHome) taps_ += parts_.btnHome->onClick.Subscribe([this] { HomeOnClick(); });
}

void TryAgain::ReplayOnClick() {
  AudioManager::Instance().Play(gc::AUDIO_CLICK);
  if (answered_) return;
  answered_ = true;
  GameController::ReplayLevel();
}

void TryAgain::HomeOnClick() {
  AudioManager::Instance().Play(gc::AUDIO_CLICK);
  if (answered_) return;
  answered_ = true;
  // Copied before the fade, so a later change to levelPlaying cannot alter the level passed on;
  // the tuning value is read only when the lambda runs.
  const int32_t level = MainModel::levelPlaying;
  auto home = [level] { LeaveForHome({}, level, MainModel::tuning.levelShowInterBackInGame); };
  Image* fading = parts_.fading.Get();
  SceneFader* fader = fading ? fading->GetObject().GetComponent<SceneFader>() : nullptr;
  if (!fader) {
    home();
    return;
  }
  fader->FadeOut(home, parts_.fadeDuration);
}

void TryAgain::RemapReferences(const CloneMap& map) {
  parts_.btnReplay = map.Map(parts_.btnReplay);
  parts_.btnHome = map.Map(parts_.btnHome);
  parts_.fading = map.Map(parts_.fading);
}

}  // namespace kf

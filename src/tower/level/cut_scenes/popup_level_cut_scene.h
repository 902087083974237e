#pragma once
// The boss girl's offer in her cut scene: fight her for a rewarded video before the countdown
// empties, or be kicked out. Shown, it fills the countdown, turns the blood mask on and empties
// the countdown over timeWatchAdDefense seconds; running out is exactly "no thanks". "Fight"
// stops the countdown and asks for the video "ads-defense-boss", whose reward starts the fight;
// "no thanks" (no click) stops it and lets the boss girl kick the hero once. The offer has no
// plain close: the back key answers "no thanks".

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/tween/tween.h"

namespace kf {

class Button;
class Image;

struct LevelCutSceneParts {
  Ref<Image> fillTime;  ///< the countdown, filled 1 -> 0
  Ref<Button> fight;
  Ref<Button> noThanks;
  /// The popup's own "btn-close", which the back key presses: it has no look and no place.
  Ref<Button> back;
};

class PopupLevelCutScene final : public Cloneable<PopupLevelCutScene> {
 public:
  PopupLevelCutScene() = default;
  explicit PopupLevelCutScene(LevelCutSceneParts parts) : parts_(std::move(parts)) {}

  void PlayOnClick();
  void NoThanksOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { StopCountdown(); }

 private:
  void StopCountdown();

  LevelCutSceneParts parts_;
  TweenRef m_tweenTime;
  bool answered_ = false;
  ConnectionSet taps_;
};

/// The offer under `parent`, hidden; register it as LevelCutScene.
Object& BuildPopupLevelCutScene(Object& parent);

}  // namespace kf

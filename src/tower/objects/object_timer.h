#pragma once
// The rescue timer bar of timed rescue levels: filled when play begins, it drains over the
// ally's time; empty, it sends the camera to the ally, who burns. Winning or losing drains it
// in 0.5 s instead, raising nothing. It listens to the hub only while its object is enabled.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/tween/tween.h"

namespace kf {

class Slider;

class ObjectTimer final : public Cloneable<ObjectTimer> {
 public:
  ObjectTimer() = default;
  explicit ObjectTimer(Ref<Slider> slider) : slider_(std::move(slider)) {}

  /// `time` seconds for the countdown; the bar shows 0.
  void OnInit(float time);
  /// With true the bar fills in 0.5 s, then counts down; with false it drains.
  void OnShowTimeDie(bool show);
  void StartTimeDie();
  void OnFinishTimeDie(bool finish);
  void CompleteMissionSavePrince();
  void FailedMissionSavePrince();
  float timeDied() const { return timeDied_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Value() const;
  TweenRef DriveTo(float value, float duration);

  Ref<Slider> slider_;
  float timeDied_ = 0.0f;
  TweenRef running_;
  ConnectionSet connections_;
};

}  // namespace kf

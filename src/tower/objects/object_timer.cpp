/*
 * Runs a countdown on a slider: the bar fills to 1, then drains to 0 over the stored time, and
 * reaching 0 moves the camera. Movements go through DriveTo, which kills the one before, so
 * stopping the countdown also drops its completion. OnInit must store the time before the bar is
 * shown.
 */
#include "tower/objects/object_timer.h"

#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"  // slider.h needs Image complete
#include "engine/ui/slider.h"

namespace kf {

void ObjectTimer::OnEnable() {
  connections_ += GameController::onInitSliderTimer.Subscribe([this](float time) { OnInit(time); });
  connections_ += GameController::onShowSliderTimer.Subscribe([this](bool show) { OnShowTimeDie(show); });
}

void ObjectTimer::OnDisable() {
  connections_.Clear();
  running_.Kill();
}

float ObjectTimer::Value() const { return slider_ ? slider_->Value() : 0.0f; }

TweenRef ObjectTimer::DriveTo(float value, float duration) {
  running_.Kill();
  // The tween holds its own reference to the slider, so with the slider gone it reads 0 and writes
  // nothing.
  Ref<Slider> slider = slider_;
  running_ = tween::To(
      GetObject(), [slider] { return slider ? slider->Value() : 0.0f; },
      [slider](float v) {
        if (slider) slider->SetValue(v);
      },
      value, duration);
  return running_;
}

void ObjectTimer::OnInit(float time) {
  timeDied_ = time;
  if (slider_) slider_->SetValue(0.0f);
}

void ObjectTimer::OnShowTimeDie(bool show) {
  if (!show) {
    CompleteMissionSavePrince();
    return;
  }
  // The fill is the running tween too, so a win during it stops the countdown from starting.
  Ref<ObjectTimer> self(this);
  DriveTo(1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([self] {
    if (self) self->StartTimeDie();
  });
}

void ObjectTimer::StartTimeDie() {
  // Starts the drain from exactly full, even when called without the fill.
  if (slider_) slider_->SetValue(1.0f);
  DriveTo(0.0f, timeDied_).SetEase(Ease::Linear).OnComplete([] { GameController::MoveCameraDieAlly(); });
}

void ObjectTimer::OnFinishTimeDie(bool finish) {
  if (finish) {
    CompleteMissionSavePrince();
  } else {
    FailedMissionSavePrince();
  }
}

void ObjectTimer::CompleteMissionSavePrince() {
  Ref<Slider> slider = slider_;
  // OutBack runs past its target before settling, so the bar is set to exactly 0 at the end.
  DriveTo(0.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([slider] {
    if (slider) slider->SetValue(0.0f);
  });
}

void ObjectTimer::FailedMissionSavePrince() { GameController::MoveCameraDieAlly(); }

void ObjectTimer::RemapReferences(const CloneMap& map) { slider_ = map.Map(slider_); }

}  // namespace kf

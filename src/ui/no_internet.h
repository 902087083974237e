#pragma once
// The no-internet pause every scene shares: while the tuning asks for it and the device is
// offline, game time stops and the notice shows; back online, or once the tuning stops asking,
// the time scale it found is restored and the notice hides. Only the pause it made is undone,
// and a scene left while paused does not leave the next one frozen. It watches once armed, after
// the scene's entrance.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace kf {

class Object;

namespace ui {
/// The full-screen notice, hidden, named "no-internet".
Object& AddNoInternetNotice(Object& parent);
}  // namespace ui

class NoInternetPause final : public Cloneable<NoInternetPause> {
 public:
  NoInternetPause() = default;
  explicit NoInternetPause(Ref<Object> notice) : notice_(std::move(notice)) {}

  void Arm() { armed_ = true; }
  bool IsArmed() const { return armed_; }
  bool IsPaused() const { return paused_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Pause();
  void Resume();

  Ref<Object> notice_;
  bool armed_ = false;
  bool paused_ = false;
  float timeScaleBefore_ = 1.0f;
};

}  // namespace kf

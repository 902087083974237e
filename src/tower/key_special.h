#pragma once
// The collectable special key of a floor. When the hero clears the floor it stands on, the key
// shakes, flies to the next free image of the chest key meter (the object tagged "KeyCount")
// and is counted there. A key is claimed once.

#include "engine/core/component.h"
#include "engine/math/vec2.h"

namespace kf {

/// What a claimed key asks of the chest key meter; the meter's component implements it.
class KeyCounter {
 public:
  virtual ~KeyCounter() = default;
  /// World position of the key image the next key flies to.
  virtual Vec2 GetNextKeyPosition() const = 0;
  /// Counts one more key (the meter holds at most three).
  virtual void AddKey() = 0;
};

class KeySpecial final : public Cloneable<KeySpecial> {
 public:
  void OnClaim();
  bool claimed() const { return claimed_; }

 protected:
  void OnEnable() override;

 private:
  void StartIdle();
  void FlyTo(KeyCounter& counter, Component& meter, Vec2 to);

  bool claimed_ = false;
};

}  // namespace kf

#pragma once
// Small parts of the level screen: the top bar, which like the scene sends back a hero dropped
// on it, and the link that lets the battle's special keys reach the chest key meter.

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"
#include "tower/key_special.h"

namespace kf {

class KeyCount;

/// The level's top bar: a hero dropped on it goes back where the drag began.
class TopMenu final : public Cloneable<TopMenu>, public IDropHandler {
 public:
  void OnDrop(PointerEventData& e) override;
};

/// Sits beside the KeyCount meter (the object tagged "KeyCount"): a claimed special key flies to
/// the meter's next key image and is counted there.
class KeyMeterLink final : public Cloneable<KeyMeterLink>, public KeyCounter {
 public:
  Vec2 GetNextKeyPosition() const override;
  void AddKey() override;

 private:
  KeyCount* Meter() const;
};

}  // namespace kf

#pragma once
// The full-screen tap catcher of the tap duel: a press counts when the 0.25 s cooldown since
// the last counted tap has passed; the level's hero strikes and the balance moves towards it.

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace kf {

class InputTapBattle final : public Cloneable<InputTapBattle>, public IPointerDownHandler {
 public:
  static constexpr float TIME_DELAY = 0.25f;

  void OnPointerDown(PointerEventData& e) override;
};

}  // namespace kf

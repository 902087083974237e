#pragma once
// The testers' way into the debug panel: two invisible tap areas on the home screen. Five taps
// on the centre one within 1.5 s of the first open the panel; a tap on the right one starts the
// count again. A tap after the 1.5 s have run out begins a new series. Real time, so a paused
// game still counts.

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"

namespace kf {

class Button;

class CheatTestGame final : public Cloneable<CheatTestGame> {
 public:
  static constexpr int32_t TOTAL_CLICK = 5;

  CheatTestGame() = default;
  CheatTestGame(Button& centre, Button& right);

  void CenterOnClick();
  void RightOnClick();

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;

 private:
  Ref<Button> centre_;
  Ref<Button> right_;
  float m_duration = 1.5f;
  double m_timeClick = -1.0e9;
  int32_t m_pointClick = 0;
  ConnectionSet taps_;
};

}  // namespace kf

#pragma once
// Two small parts of the link scene: LinkTouchInput, the board's catcher of the finger, which
// keeps what the finger did since the scene last read it; and PowerDisplayShake, the player's
// power display, which jiggles while its "SHAKE" flag is set.

#include <vector>

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"
#include "engine/math/vec2.h"
#include "engine/random/random.h"

namespace kf {

class LinkTouchInput final : public Cloneable<LinkTouchInput>,
                             public IPointerDownHandler,
                             public IBeginDragHandler,
                             public IDragHandler,
                             public IPointerUpHandler {
 public:
  enum class Kind { Down, Move, Up };
  struct Touch {
    Kind kind;
    Vec2 point;
  };

  /// What the finger did since the last call, in order.
  std::vector<Touch> TakeTouches();
  bool Held() const { return held_; }
  bool CatchesRays() const override { return true; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  std::vector<Touch> touches_;
  bool held_ = false;
};

class PowerDisplayShake final : public Cloneable<PowerDisplayShake> {
 public:
  static constexpr float kStrength = 6.0f;

  void SetBool(bool shake);
  bool GetBool() const { return shake_; }

 protected:
  void Update() override;

 private:
  bool shake_ = false;
  Vec2 rest_{};
  Random random_;
};

}  // namespace kf

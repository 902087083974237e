/*
 * Queues pointer events in arrival order until the scene drains them, and jitters a display around
 * the position it had when shaking began, putting it back when shaking stops.
 */
#include "modes/link/link_parts.h"

#include "engine/core/object.h"
#include <utility>

namespace kf {

std::vector<LinkTouchInput::Touch> LinkTouchInput::TakeTouches() { return std::exchange(touches_, {}); }

void LinkTouchInput::OnPointerDown(PointerEventData& e) {
  held_ = true;
  touches_.push_back({Kind::Down, e.position});
}

void LinkTouchInput::OnDrag(PointerEventData& e) { touches_.push_back({Kind::Move, e.position}); }

void LinkTouchInput::OnPointerUp(PointerEventData& e) {
  held_ = false;
  touches_.push_back({Kind::Up, e.position});
}

void PowerDisplayShake::SetBool(bool shake) {
  // Without this, a second true would record a jittered position as the rest and the display would
  // drift.
  if (shake == shake_) return;
  shake_ = shake;
  Vec2& position = GetObject().Transform().anchoredPosition;
  if (shake) {
    rest_ = position;
  } else {
    position = rest_;
  }
}

void PowerDisplayShake::Update() {
  if (!shake_) return;
  GetObject().Transform().anchoredPosition = rest_ + Vec2{random_.Range(-kStrength, kStrength), random_.Range(-kStrength, kStrength)};
}

}  // namespace kf

/*
 * Moves the content's anchored y between two ends that ScrollRange measures afresh on each use.
 * During a drag OnDrag writes y; on release OnEndDrag hands the tracked speed to velocity_, and
 * LateUpdate then either coasts or springs back. Both phases share velocity_, so a fling that
 * crosses an end runs on smoothly into the spring.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_motion.h"
#include "engine/ui/widget_placement.h"

namespace kf {
namespace {

constexpr float kStopSpeed = 1.0f;       // canvas units per second
constexpr float kSettleDistance = 0.05f;  // canvas units

}  // namespace

// For a view from -200 to 200 and content 1000 high whose top is at 200 when y is 0, top is 0 and
// bottom is 600. Content shorter than the view gets bottom equal to top, so it rests against the
// top.
ScrollView::Range ScrollView::ScrollRange(Object& content) const {
  RefreshLayout(content);
  const Rect view = GetObject().Transform().LocalRect();
  // Measured at anchored y 0, so the ends do not carry the rounding of wherever the content is.
  RectTransform atZero = content.Transform();
  atZero.anchoredPosition.y = 0.0f;
  const Rect bounds = TransformedBounds(atZero.LocalMatrix(), atZero.LocalRect());
  const float top = view.Max().y - bounds.Max().y;
  return {top, top + std::max(0.0f, bounds.size.y - view.size.y), view.size.y};
}

float ScrollView::LocalCursorY(Vec2 world) const { return GetObject().Transform().WorldToLocal(world).y; }

float ScrollView::VerticalPosition() const {
  Object* content = content_.Get();
  if (!content) return 1.0f;
  const Range range = ScrollRange(*content);
  // Also avoids dividing by zero below.
  if (range.bottom <= range.top) return 1.0f;
  const float y = content->Transform().anchoredPosition.y;
  return std::clamp(1.0f - (y - range.top) / (range.bottom - range.top), 0.0f, 1.0f);
}

void ScrollView::SetVerticalPosition(float position) {
  StopMovement();
  Object* content = content_.Get();
  if (!content) return;
  const Range range = ScrollRange(*content);
  // Written so that NaN fails the comparison and becomes 0.
  const float clamped = position >= 0.0f ? std::min(position, 1.0f) : 0.0f;
  content->Transform().anchoredPosition.y = range.top + (1.0f - clamped) * (range.bottom - range.top);
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
  Object* content = content_.Get();
  if (!content) return;
  StopMovement();
  dragging_ = true;
  dragStartCursor_ = LocalCursorY(e.position);
  dragStartY_ = content->Transform().anchoredPosition.y;
  tracker_.Reset();
  tracker_.Add(Time().unscaledTime, {0.0f, dragStartY_});
}

void ScrollView::OnDrag(PointerEventData& e) {
  Object* content = content_.Get();
  if (!dragging_ || !content) return;
  const Range range = ScrollRange(*content);
  // Taken from the start of the drag, so the content does not jump to the finger and resistance is
  // not applied twice.
  float y = dragStartY_ + (LocalCursorY(e.position) - dragStartCursor_);
  if (y < range.top) y = range.top + RubberBand(y - range.top, range.viewHeight);
  if (y > range.bottom) y = range.bottom + RubberBand(y - range.bottom, range.viewHeight);
  content->Transform().anchoredPosition.y = y;
  tracker_.Add(Time().unscaledTime, {0.0f, y});
}

void ScrollView::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  velocity_ = def_.inertia ? tracker_.At(Time().unscaledTime).y : 0.0f;
}

void ScrollView::OnDisable() {
  dragging_ = false;
  StopMovement();
}

void ScrollView::LateUpdate() {
  Object* content = content_.Get();
  const float dt = Time().unscaledDeltaTime;
  if (!content || dragging_ || dt <= 0.0f) return;
  const Range range = ScrollRange(*content);
  float y = content->Transform().anchoredPosition.y;
  // Differs from y after a pull or fling past an end, and also when the content or view has
  // changed size.
  const float inside = std::clamp(y, range.top, range.bottom);
  if (y != inside) {
    y = SmoothDamp(y, inside, velocity_, def_.elasticity, dt);
    if (std::abs(y - inside) < kSettleDistance) {
      y = inside;
      StopMovement();
    }
  } else if (velocity_ != 0.0f) {
    // Raising the rate to dt makes the slowdown independent of frame rate: two steps of half a
    // second leave 0.135 of the speed, the same as one step of a second.
    velocity_ *= std::pow(def_.decelerationRate, dt);
    if (std::abs(velocity_) < kStopSpeed) StopMovement();
    y += velocity_ * dt;
  } else {
    // At rest inside the range nothing is written, so y can be set from elsewhere.
    return;
  }
  content->Transform().anchoredPosition.y = y;
}

}  // namespace kf

#pragma once
// A vertical scrolling list: the scroll view's object is the viewport (give it a RectMask and
// something that catches rays), and its content is a child taller than it. Dragging moves the
// content with the finger, pulling past an end stretches with resistance, and letting go flings
// the content on with a deceleration and springs it back inside the ends. The content's anchored
// position is what moves; runs on unscaled time so it scrolls while the game is paused.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/drag_velocity.h"

namespace kf {

class Object;

struct ScrollViewDef {
  /// Share of the fling speed still left after one second.
  float decelerationRate = 0.135f;
  /// About how long, in seconds, the content takes to spring back inside an end.
  float elasticity = 0.1f;
  /// False stops the content as soon as the finger lifts.
  bool inertia = true;
};

class ScrollView final : public Cloneable<ScrollView>,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
 public:
  ScrollView() = default;
  explicit ScrollView(ScrollViewDef def) : def_(def) {}

  Object* Content() const { return content_.Get(); }
  /// `content` must be a child of the scroll view's object.
  void SetContent(Object& content) { content_ = Ref<Object>(content); }

  /// 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's
  /// bottom; 1 when the content is no taller than the viewport.
  float VerticalPosition() const;
  /// Clamped to 0..1; stops any fling.
  void SetVerticalPosition(float position);
  /// Content speed in canvas units per second, positive upwards.
  float Velocity() const { return velocity_; }
  bool IsDragging() const { return dragging_; }
  void StopMovement() { velocity_ = 0.0f; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void RemapReferences(const CloneMap& map) override { content_ = map.Map(content_); }

 protected:
  void LateUpdate() override;
  void OnDisable() override;

 private:
  /// Anchored y of the content with its top at the viewport's top, and with its bottom at the
  /// viewport's bottom (equal for short content).
  struct Range {
    float top = 0.0f;
    float bottom = 0.0f;
    float viewHeight = 0.0f;
  };
  Range ScrollRange(Object& content) const;
  float LocalCursorY(Vec2 world) const;

  ScrollViewDef def_;
  Ref<Object> content_;
  bool dragging_ = false;
  float velocity_ = 0.0f;
  float dragStartCursor_ = 0.0f;
  float dragStartY_ = 0.0f;
  DragVelocity tracker_;
};

}  // namespace kf

#pragma once
// Routes one pointer (mouse or finger) to the tree. The platform queues raw presses, moves and
// releases in world units; each frame begins by routing them: press, release and click to the
// object pressed; drag begin, drag and end drag to the object dragged once the pointer travels
// past the drag threshold; drop to the object under the pointer at release; enter and exit as
// the topmost object under the pointer changes. The topmost object is the last one drawn that
// catches rays; groups and masks above it can hide it.

#include <vector>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"

namespace kf {

class World;

class InputRouter {
 public:
  explicit InputRouter(World& world) : world_(world) {}

  enum class RawKind { Press, Move, Release };
  struct RawEvent {
    RawKind kind;
    Vec2 position;
  };

  void Queue(RawKind kind, Vec2 worldPosition) {
    queue_.push_back({kind, worldPosition});
    onQueued.Invoke(kind, worldPosition);
  }
  /// Raised for every raw event as it is queued (a recording of the session listens).
  Event<RawKind, Vec2> onQueued;
  /// Routes the queued events; called by the world at the start of each frame.
  void ProcessQueued();
  /// The topmost object catching rays at a world point, or null.
  Object* Raycast(Vec2 worldPosition);
  bool IsPressed() const { return pressed_; }
  /// Distance in world units the pointer must travel before a press becomes a drag.
  float dragThreshold = 16.0f;

 private:
  void Press(Vec2 position);
  void Move(Vec2 position);
  void Release(Vec2 position);
  void UpdateHover(Object* hit);

  World& world_;
  std::vector<RawEvent> queue_;
  PointerEventData data_;
  Ref<Object> enter_, press_, clickTarget_, drag_;
  bool pressed_ = false;
};

}  // namespace kf

/*
 * Turns queued raw pointer events into handler calls on the objects of the world. ProcessQueued
 * replays them in order through Press, Move and Release, which share data_ and refresh the hover
 * state before sending events of their own. Press stores the press, click and drag targets, and
 * the later steps go back to those instead of searching anew, so a gesture stays with the objects
 * it began on. Only the drop target is looked up at the release point.
 */
#include "engine/input/input_router.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kf {
namespace {

// Counts only active and enabled components, so FindHandler climbs past an object whose sole
// handler is switched off.
template <class Handler>
bool HasHandler(const Object& object) {
  for (const auto& component : object.Components())
    if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
  return false;
}

/// The first object from `start` up that handles the event.
template <class Handler>
Object* FindHandler(Object* start) {
  for (Object* o = start; o; o = o->Parent())
    if (HasHandler<Handler>(*o)) return o;
  return nullptr;
}

/// Calls `call` on every enabled component of `target` that handles the event.
template <class Handler, class Call>
void Send(Object* target, Call call) {
  if (!target) return;
  Ref<Object> alive(target);
  const auto& components = target->Components();
  // Receivers are gathered before the first call because a handler may change the component list.
  // Each is checked again just before its turn, since an earlier handler may have destroyed it or
  // the target, or disabled it.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : components)
    if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) receivers.emplace_back(component.get());
  for (const Ref<Component>& receiver : receivers)
    if (Component* c = receiver.Get(); c && alive && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
}

// One enabled component that refuses the point, on the object or on any ancestor, is enough to
// hide the object.
bool VisibleToRays(const Object& object, Vec2 point) {
  for (const Object* o = &object; o; o = o->Parent())
    for (const auto& component : o->Components())
      if (component->Enabled() && !component->AcceptsRaycast(point)) return false;
  return true;
}

// Runs from the leaf up to the root; a null leaf gives an empty chain.
std::vector<Object*> Chain(Object* leaf) {
  std::vector<Object*> chain;
  for (Object* o = leaf; o; o = o->Parent()) chain.push_back(o);
  return chain;
}

}  // namespace

void InputRouter::ProcessQueued() {
  // The queue is emptied before routing, so an event queued by a handler waits for the next call.
  std::vector<RawEvent> events = std::move(queue_);
  queue_.clear();
  for (const RawEvent& event : events) {
    switch (event.kind) {
      case RawKind::Press: Press(event.position); break;
      case RawKind::Move: Move(event.position); break;
      case RawKind::Release: Release(event.position); break;
    }
  }
}

Object* InputRouter::Raycast(Vec2 point) {
  Object* topmost = nullptr;
  world_.ForEachActive([&](Object& object) {
    const bool catches = std::any_of(object.Components().begin(), object.Components().end(),
                                     [](const auto& c) { return c->Enabled() && c->CatchesRays(); });
    // Later matches overwrite earlier ones, so the result is the topmost object only while
    // ForEachActive visits in drawing order.
    if (catches && object.Transform().ContainsWorldPoint(point) && VisibleToRays(object, point)) topmost = &object;
  });
  return topmost;
}

void InputRouter::UpdateHover(Object* hit) {
  Object* previous = enter_.Get();
  if (previous == hit) return;
  // Objects on both chains hear nothing. Moving from A to its sibling B under P compares A, P with
  // B, P: A gets the exit, B the enter.
  const std::vector<Object*> oldChain = Chain(previous);
  const std::vector<Object*> newChain = Chain(hit);
  enter_ = Ref<Object>(hit);
  data_.pointerEnter = hit;
  for (Object* o : oldChain)
    if (std::find(newChain.begin(), newChain.end(), o) == newChain.end())
      Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
  for (Object* o : newChain)
    if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end())
      Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void InputRouter::Press(Vec2 position) {
  // A second press first ends the running gesture at its last position, so its targets get their
  // up and end-drag events before they are replaced.
  if (pressed_) Release(data_.position);
  data_.delta = position - data_.position;
  data_.position = position;
  data_.pressPosition = position;
  Object* hit = Raycast(position);
  UpdateHover(hit);
  pressed_ = true;
  data_.dragging = false;
  data_.eligibleForClick = true;
  Object* pressTarget = FindHandler<IPointerDownHandler>(hit);
  Object* clickTarget = FindHandler<IPointerClickHandler>(hit);
  // An object that handles only clicks still becomes the press target and later gets the up event.
  press_ = Ref<Object>(pressTarget ? pressTarget : clickTarget);
  clickTarget_ = Ref<Object>(clickTarget);
  drag_ = Ref<Object>(FindHandler<IDragHandler>(hit));
  data_.pointerPress = press_.Get();
  data_.pointerDrag = drag_.Get();
  Send<IPointerDownHandler>(pressTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
}

void InputRouter::Move(Vec2 position) {
  data_.delta = position - data_.position;
  data_.position = position;
  UpdateHover(Raycast(position));
  if (!pressed_) return;
  Object* drag = drag_.Get();
  if (!drag) return;
  data_.pointerDrag = drag;
  // Measured in a straight line from the press point, not along the path. With a threshold of 16
  // and a press at (0, 0), (10, 0) is too near, while (10, 13) is about 16.4 away and starts the
  // drag. That same move also sends the first OnDrag.
  if (!data_.dragging && Vec2::Distance(position, data_.pressPosition) >= dragThreshold) {
    data_.dragging = true;
    data_.eligibleForClick = false;
    Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
  }
  // Read from drag_ again because OnBeginDrag may have destroyed the object.
  if (data_.dragging) Send<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(data_); });
}

void InputRouter::Release(Vec2 position) {
  if (!pressed_) return;
  data_.delta = position - data_.position;
  data_.position = position;
  pressed_ = false;
  Object* hit = Raycast(position);
  UpdateHover(hit);
  data_.pointerPress = press_.Get();
  Send<IPointerUpHandler>(press_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
  // The release may land on a different child than the press, as long as both lead up to the same
  // click handler.
  if (data_.eligibleForClick && clickTarget_ && FindHandler<IPointerClickHandler>(hit) == clickTarget_.Get())
    Send<IPointerClickHandler>(clickTarget_.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
  if (data_.dragging) {
    // Drop goes before end drag, and the drag fields are reset only afterwards, so both handlers
    // still see the dragged object.
    Send<IDropHandler>(FindHandler<IDropHandler>(hit), [&](IDropHandler& h) { h.OnDrop(data_); });
    Send<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
  }
  data_.dragging = false;
  data_.eligibleForClick = false;
  press_.Reset();
  clickTarget_.Reset();
  drag_.Reset();
  data_.pointerPress = nullptr;
  data_.pointerDrag = nullptr;
}

}  // namespace kf

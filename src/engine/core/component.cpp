/*
 * Joins a component to its object and world: enabling goes through Lifecycle, and sequences go to
 * the world's sequence runner with the component as owner. A component not yet attached has a null
 * object_, which the enabling and sequence calls tolerate but GetWorld and Time do not.
 */
#include "engine/core/component.h"

#include "engine/core/lifecycle.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace kf {

Component::~Component() = default;

World& Component::GetWorld() const { return object_->GetWorld(); }
const Clock& Component::Time() const { return GetWorld().Time(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the Lifecycle call because Activate reads it; without an object it simply waits
  // for a later activation.
  enabled_ = enabled;
  if (!object_) return;
  if (enabled) Lifecycle::Activate(*this);
  else Lifecycle::Deactivate(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
  if (!IsActiveAndEnabled()) {
    Log::Error(Concat("A sequence could not start: '", object_ ? object_->Name() : "?", "' is inactive"));
    return {};
  }
  return GetWorld().Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
  if (object_) GetWorld().Sequences().Stop(handle);
}

void Component::StopAllSequences() {
  if (object_) GetWorld().Sequences().StopOwner(*this);
}

Object* CloneMap::Map(const Object* original) const {
  const auto it = objects_.find(original);
  // Null means the object is outside the cloned subtree, and the Ref overload then keeps the
  // original target.
  return it == objects_.end() ? nullptr : it->second;
}

Component* CloneMap::MapComponent(const Component* original) const {
  const auto it = components_.find(original);
  return it == components_.end() ? nullptr : it->second;
}

}  // namespace kf

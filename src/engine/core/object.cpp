/*
 * Keeps a tree in which each parent owns its children, and caches on each object whether it and
 * all its ancestors are switched on. Moves go through Detach and InsertChild, which pass ownership
 * as a unique_ptr and refresh that cache. SetActive and SetParent compare the cached flag before
 * and after a change and call Lifecycle only when it flipped.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/lifecycle.h"
#include "engine/core/world.h"

namespace kf {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {
  transform_.owner_ = this;
}

Object::~Object() {
  // Children first, then components, so a component's destructor never sees a freed child
  // through the tree it owns.
  children_.clear();
  components_.clear();
}

void Object::RefreshActiveInHierarchy() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  // Descendants depend on this object only through this flag, so when it is unchanged theirs still
  // hold and the walk can stop.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (const auto& child : children_) child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  const bool isActive = ActiveInHierarchy();
  // The subtree's flags are already updated, so callbacks see the new state. Under an inactive
  // parent both values are false and nothing is called.
  if (isActive && !wasActive) Lifecycle::Activate(*this);
  if (!isActive && wasActive) Lifecycle::Deactivate(*this);
}

Object& Object::CreateChild(std::string name) {
  auto child = std::make_unique<Object>(*world_, std::move(name));
  Object& ref = *child;
  InsertChild(std::move(child), children_.size());
  return ref;
}

void Object::InsertChild(std::unique_ptr<Object> child, size_t index) {
  child->parent_ = this;
  child->RefreshActiveInHierarchy();
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(child));
}

std::unique_ptr<Object> Object::Detach() {
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  RefreshActiveInHierarchy();
  return self;
}

void Object::SetParent(Object& parent, bool worldPositionStays) {
  if (&parent == parent_ || &parent == this || parent.IsDescendantOf(*this)) return;
  if (!parent_) return;  // roots stay roots
  // Read this and the world matrix before Detach: without a parent the flag falls back to
  // activeSelf_ alone and the matrix loses the old ancestors.
  const bool wasActive = ActiveInHierarchy();
  const Affine world = transform_.WorldMatrix();
  std::unique_ptr<Object> self = Detach();
  parent.InsertChild(std::move(self), parent.children_.size());
  if (worldPositionStays) {
    // Done after the insert, because SetLocalPosition measures from the new parent's rectangle.
    // With an unrotated, unscaled parent at x 100 and this object at world x 130, the local x is
    // 30.
    const Affine local = parent.transform_.WorldMatrix().Inverse() * world;
    transform_.localRotation = local.RotationDegrees();
    transform_.localScale = local.Scale();
    transform_.SetLocalPosition({local.tx, local.ty});
  }
  const bool isActive = ActiveInHierarchy();
  if (isActive && !wasActive) Lifecycle::Activate(*this);
  if (!isActive && wasActive) Lifecycle::Deactivate(*this);
}

int Object::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return int(i);
  return 0;
}

void Object::SetSiblingIndex(int index) {
  if (!parent_) return;
  Object* parent = parent_;
  std::unique_ptr<Object> self = Detach();
  // The count no longer includes this object, so with three siblings index 5 clamps to 2, the end.
  const size_t clamped = size_t(std::clamp(index, 0, int(parent->children_.size())));
  parent->InsertChild(std::move(self), clamped);
}

bool Object::IsDescendantOf(const Object& ancestor) const {
  for (const Object* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

// Takes the first matching child at each level and never goes back to try a namesake. An empty
// path gives null.
Object* Object::Find(std::string_view path) const {
  const Object* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(current == this ? nullptr : current);
}

Object* Object::FindDeep(std::string_view name) {
  if (name_ == name) return this;
  for (const auto& child : children_)
    if (Object* found = child->FindDeep(name)) return found;
  return nullptr;
}

void Object::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  Component& ref = *component;
  // Stored before waking, so GetComponent already finds it during its own Awake.
  components_.push_back(std::move(component));
  Lifecycle::Activate(ref);
}

void Object::Destroy() { world_->Destroy(*this); }

}  // namespace kf

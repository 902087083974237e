#pragma once
// The scene tree. An Object has a name, a tag, an active flag, a rectangle transform, ordered
// children and components. Objects are made only through a parent (CreateChild), a World
// (Instantiate) or a scene; Destroy() is deferred to the end of the frame, so a frame's iteration
// never meets a freed object.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/rect_transform.h"
#include "engine/core/ref.h"

namespace kf {

class Component;
class World;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Identity
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  World& GetWorld() const { return *world_; }
  const std::shared_ptr<bool>& LifeFlag() const { return lifetime_.Flag(); }

  // Activation. Turning an object off runs OnDisable below it and stops its sequences;
  // its tweens wait until it is on again.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Hierarchy. Children are kept in sibling order.
  Object* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  /// Child by sibling index; null when out of range.
  Object* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
  /// A new active child, last in sibling order.
  Object& CreateChild(std::string name);
  /// Moves this object under `parent`, last in sibling order. With worldPositionStays the world
  /// position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Object& parent, bool worldPositionStays = true);
  int SiblingIndex() const;
  /// Clamped to the valid range; the other children keep their relative order.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(int(parent_ ? parent_->children_.size() : 0)); }
  bool IsDescendantOf(const Object& ancestor) const;
  /// Walks child names: Find("bt/icon-sword"). Inactive children are found too.
  Object* Find(std::string_view path) const;
  /// The first object of this subtree (self included, depth first) with that name.
  Object* FindDeep(std::string_view name);

  // Transform
  RectTransform& Transform() { return transform_; }
  const RectTransform& Transform() const { return transform_; }

  // Components
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Lifetime
  /// Queues this object and its subtree for destruction at the end of the frame.
  void Destroy();
  bool IsDestroying() const { return destroying_; }

 private:
  friend class World;
  friend class Lifecycle;
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<Object> Detach();
  void InsertChild(std::unique_ptr<Object> child, size_t index);
  /// Recomputes the cached hierarchy flag after this object's own flag or parent changed.
  void RefreshActiveInHierarchy();

  World* world_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  // Every component asks this several times a frame; the cache saves walking up the tree each time.
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform transform_;
  Lifetime lifetime_;
};

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !ActiveInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !ActiveInHierarchy()) return found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
  for (const auto& child : children_) {
    if (!includeInactive && !child->activeSelf_) continue;
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

/// Switches a held object on or off; a handle whose object is gone changes nothing.
inline void SetActive(const Ref<Object>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace kf

#pragma once
// Behaviour attached to an object, with the usual lifecycle: Awake when the object is first
// active, OnEnable/OnDisable as it turns on and off, Start before the first Update, Update each
// frame, LateUpdate after sequences, OnDestroy when it is freed (only if Awake ran).
// Derive through Cloneable<Derived> so copies of templates copy the component too.

#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Object;
class World;
struct Clock;
class CloneMap;

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Object& GetObject() const { return *object_; }
  World& GetWorld() const;
  const Clock& Time() const;
  const std::shared_ptr<bool>& LifeFlag() const { return lifetime_.Flag(); }

  bool Enabled() const { return enabled_; }
  /// A disabled component gets no Update and its sequences stop.
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  /// Starts a sequence owned by this component; it stops when the component is disabled,
  /// its object turns off, or it is destroyed. Refused (logged) while inactive.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  /// A copy for Object cloning: fields copied, lifecycle state fresh.
  virtual std::unique_ptr<Component> Clone() const = 0;
  /// After a subtree is cloned, lets the copy point its references at the copied objects.
  virtual void RemapReferences(const CloneMap&) {}

  /// True for components that make their object's rectangle catch pointer rays.
  virtual bool CatchesRays() const { return false; }
  /// False hides this object and its subtree from rays at that world point (groups, masks).
  virtual bool AcceptsRaycast(Vec2 /*worldPoint*/) const { return true; }

 protected:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Lifecycle;
  friend class World;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool enableCalled_ = false;
  bool started_ = false;
  bool destroying_ = false;
  Lifetime lifetime_;
};

/// CRTP base giving a component its Clone(): `class Spinner : public Cloneable<Spinner>`.
/// Base lets a class derive from another component: Cloneable<ObjectWeapon, ObjectPlus>.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }

 protected:
  using Base::Base;
  Cloneable() = default;
  Cloneable(const Cloneable&) = default;
};

/// Maps each object and component of a cloned subtree to its copy.
class CloneMap {
 public:
  Object* Map(const Object* original) const;
  Component* MapComponent(const Component* original) const;
  template <class T>
  Ref<T> Map(const Ref<T>& original) const {
    T* target = original.Get();
    if (!target) return {};
    if constexpr (std::is_base_of_v<Component, T>) {
      if (Component* copy = MapComponent(target)) return Ref<T>(static_cast<T*>(copy));
    } else {
      if (Object* copy = Map(target)) return Ref<T>(copy);
    }
    return original;  // outside the clone: still the same target
  }

 private:
  friend class World;
  std::unordered_map<const Object*, Object*> objects_;
  std::unordered_map<const Component*, Component*> components_;
};

}  // namespace kf

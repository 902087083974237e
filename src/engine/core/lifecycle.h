#pragma once
// The lifecycle calls the tree makes on components (engine-internal). Every call is idempotent:
// a component is woken once, enabled once per activation, and destroyed once.

namespace kf {

class Object;
class Component;

class Lifecycle {
 public:
  /// Wakes and enables the subtree's components, if the object is active in the hierarchy.
  static void Activate(Object& object);
  /// Disables the subtree's enabled components and stops their sequences.
  static void Deactivate(Object& object);
  /// Wakes and enables one component if its object is active.
  static void Activate(Component& component);
  static void Deactivate(Component& component);
  /// Disables, then runs OnDestroy on every woken component of the subtree.
  static void Destroy(Object& object);
  static void Destroy(Component& component);
  static void Start(Component& component);
  static void Update(Component& component);
  static void LateUpdate(Component& component);
};

}  // namespace kf

#pragma once
// The single-instance pattern of run-long services: Instance() gives the registered one, else
// the first one found in the scene, else a new one on its own persistent object. A later copy
// (a scene that holds one, loaded again) removes its object when it wakes, so the first stays.

#include <typeindex>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kf {

template <class T>
class Singleton : public Cloneable<T> {
 public:
  /// The one instance in `world` (the current world when omitted).
  static T& Instance(World* world = nullptr) {
    World& w = world ? *world : *World::Current();
    if (Component* registered = w.FindService(typeid(T))) return static_cast<T&>(*registered);
    if (T* found = w.FindComponent<T>(true)) {
      w.RegisterService(typeid(T), *found);
      return *found;
    }
    Object& holder = w.PersistentRoot().CreateChild(typeid(T).name());
    return holder.AddComponent<T>();
  }
  static bool HasInstance(World* world = nullptr) {
    World* w = world ? world : World::Current();
    return w && w->FindService(typeid(T)) != nullptr;
  }

 protected:
  void Awake() override {
    World& world = this->GetWorld();
    Component* registered = world.FindService(typeid(T));
    if (registered && registered != this) {
      world.Destroy(this->GetObject());
      return;
    }
    world.RegisterService(typeid(T), *this);
    world.DontDestroyOnLoad(this->GetObject());
    AwakeInstance();
  }
  /// The single instance's own Awake.
  virtual void AwakeInstance() {}
};

}  // namespace kf

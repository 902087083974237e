/*
 * Moves components through their callbacks, with flags on each one recording what has already run,
 * so repeated calls do no harm. The Object overloads apply a step to the object's own components
 * first and then to its children.
 */
#include "engine/core/lifecycle.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace kf {

void Lifecycle::Activate(Component& component) {
  if (component.destroying_ || !component.object_->ActiveInHierarchy()) return;
  if (!component.awakened_) {
    // Set before the call, so an Awake that leads back here does not run twice. Awake runs even
    // for a disabled component.
    component.awakened_ = true;
    component.Awake();
  }
  // Everything is tested again because Awake may have disabled or destroyed the component, turned
  // its object off, or already caused OnEnable.
  if (component.enabled_ && !component.enableCalled_ && !component.destroying_ &&
      component.object_->ActiveInHierarchy()) {
    component.enableCalled_ = true;
    component.OnEnable();
  }
}

void Lifecycle::Deactivate(Component& component) {
  // OnDisable runs only to match an earlier OnEnable, so parts that were never on are skipped.
  if (!component.enableCalled_) return;
  component.enableCalled_ = false;
  component.StopAllSequences();
  component.OnDisable();
}

void Lifecycle::Activate(Object& object) {
  if (!object.ActiveInHierarchy()) return;
  // Index loops: a lifecycle call may add components or children.
  for (size_t i = 0; i < object.components_.size(); ++i) Activate(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) {
    // A child switched off itself stays off, along with its subtree.
    Object& child = *object.children_[i];
    if (child.activeSelf_) Activate(child);
  }
}

void Lifecycle::Deactivate(Object& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) Deactivate(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) Deactivate(*object.children_[i]);
}

void Lifecycle::Destroy(Component& component) {
  if (component.destroying_) return;
  Deactivate(component);
  component.destroying_ = true;
  // OnDisable may have started a sequence while destroying_ was still false; this second stop ends
  // it.
  component.StopAllSequences();
  if (component.awakened_) component.OnDestroy();
}

void Lifecycle::Destroy(Object& object) {
  object.destroying_ = true;
  // The whole subtree is turned off first, so its OnDisable calls come before the first OnDestroy.
  Deactivate(object);
  for (size_t i = 0; i < object.components_.size(); ++i) Destroy(*object.components_[i]);
  for (size_t i = 0; i < object.children_.size(); ++i) Destroy(*object.children_[i]);
  // Comes after the callbacks, so tweens they start on this object are covered too.
  object.GetWorld().Tweens().Kill(object);
}

void Lifecycle::Start(Component& component) {
  // Deactivate does not reset started_, so enabling again brings no second Start.
  if (component.started_) return;
  component.started_ = true;
  component.Start();
}

void Lifecycle::Update(Component& component) { component.Update(); }
void Lifecycle::LateUpdate(Component& component) { component.LateUpdate(); }

}  // namespace kf

/*
 * Gathers draw commands by one recursive walk that serves both entry points, handing the inherited
 * alpha and clip down from parent to child.
 */
#include "engine/render/draw_collector.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kf {
namespace {

// `state` is a copy, so what the modifiers change reaches this object and its descendants but not
// its siblings.
void Collect(const Object& object, DrawState state, DrawList& list, bool hiddenToo) {
  if (!object.ActiveSelf() && !hiddenToo) return;
  // Modifiers run before any drawable here, so the order of the two among the components does not
  // matter.
  for (const auto& component : object.Components())
    if (component->Enabled())
      if (const auto* modifier = dynamic_cast<const DrawModifier*>(component.get())) modifier->Modify(state);
  // Undoes the modifiers, so a subtree faded to 0 is still collected instead of being dropped by
  // the next check.
  if (hiddenToo) state = {1.0f, std::nullopt};
  if (state.alpha <= 0.0f) return;
  for (const auto& component : object.Components())
    if (component->Enabled())
      if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) drawable->Draw(list, state);
  for (const auto& child : object.Children()) Collect(*child, state, list, hiddenToo);
}

}  // namespace

void CollectDrawList(World& world, DrawList& list) {
  Collect(world.SceneRoot(), {}, list, false);
  Collect(world.PersistentRoot(), {}, list, false);
}

void CollectEverythingDrawable(World& world, DrawList& list) {
  Collect(world.SceneRoot(), {}, list, true);
  Collect(world.PersistentRoot(), {}, list, true);
}

}  // namespace kf

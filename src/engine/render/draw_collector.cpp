#include "engine/render/draw_collector.h"

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kf {
namespace {

void Collect(const Object& object, DrawState state, DrawList& list) {
  if (!object.ActiveSelf()) return;
  for (const auto& component : object.Components())
    if (component->Enabled())
      if (const auto* modifier = dynamic_cast<const DrawModifier*>(component.get())) modifier->Modify(state);
  if (state.alpha <= 0.0f) return;
  for (const auto& component : object.Components())
    if (component->Enabled())
      if (const auto* drawable = dynamic_cast<const Drawable*>(component.get())) drawable->Draw(list, state);
  for (const auto& child : object.Children()) Collect(*child, state, list);
}

}  // namespace

void CollectDrawList(World& world, DrawList& list) {
  Collect(world.SceneRoot(), {}, list);
  Collect(world.PersistentRoot(), {}, list);
}

}  // namespace kf

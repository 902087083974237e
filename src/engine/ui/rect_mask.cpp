/*
 * Intersects the clip passed down with the object's world bounds, and tests taps against this
 * mask's bounds alone.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/object.h"
#include "engine/ui/widget_placement.h"

namespace kf {

void RectMask::Modify(DrawState& state) const {
  const Rect bounds = WorldBounds(GetObject());
  state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
}

bool RectMask::AcceptsRaycast(Vec2 worldPoint) const { return WorldBounds(GetObject()).Contains(worldPoint); }

}  // namespace kf

#pragma once
// Geometry the widgets share: an object's rectangle in world units, clip intersection, and the
// placement of a draw command with culling of what a mask hides entirely.

#include <optional>

#include "engine/core/object.h"
#include "engine/render/draw_list.h"

namespace kf {

/// The axis-aligned bounds of `rect` carried through `transform` (rotation widens them).
Rect TransformedBounds(const Affine& transform, const Rect& rect);
/// The object's rectangle in world units.
Rect WorldBounds(const Object& object);
/// The overlap of two rectangles; zero-sized where they do not meet.
Rect Intersect(const Rect& a, const Rect& b);
/// Where the object's rectangle is drawn under `state`, or nothing when its clip hides it.
std::optional<DrawPlacement> PlaceRect(const Object& object, const DrawState& state);

}  // namespace kf

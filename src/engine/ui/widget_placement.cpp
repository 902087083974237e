/*
 * Computes axis-aligned world rectangles and uses them to cull widgets. PlaceRect takes the
 * object's WorldBounds, intersects it with the clip and gives up when nothing is left.
 */
#include "engine/ui/widget_placement.h"

#include <algorithm>
#include <array>

namespace kf {

Rect TransformedBounds(const Affine& transform, const Rect& rect) {
  // Under rotation any corner can become the extreme one, so min and max alone would not do.
  const std::array<Vec2, 4> corners{transform.Apply(rect.min), transform.Apply({rect.Max().x, rect.min.y}),
                                    transform.Apply(rect.Max()), transform.Apply({rect.min.x, rect.Max().y})};
  Vec2 low = corners[0], high = corners[0];
  for (const Vec2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low, high - low};
}

Rect WorldBounds(const Object& object) {
  return TransformedBounds(object.Transform().WorldMatrix(), object.Transform().LocalRect());
}

Rect Intersect(const Rect& a, const Rect& b) {
  const Vec2 low{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)};
  const Vec2 high{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
  // Rectangles that miss each other give a negative extent: x ranges 0..10 and 20..30 give 10 - 20
  // = -10, held at 0.
  return {low, {std::max(0.0f, high.x - low.x), std::max(0.0f, high.y - low.y)}};
}

std::optional<DrawPlacement> PlaceRect(const Object& object, const DrawState& state) {
  if (state.clip) {
    const Rect visible = Intersect(*state.clip, WorldBounds(object));
    if (visible.size.x <= 0.0f || visible.size.y <= 0.0f) return std::nullopt;
  }
  // The full rectangle is passed on with the clip beside it; the intersection serves only the
  // visibility test.
  return DrawPlacement{object.Transform().WorldMatrix(), object.Transform().LocalRect(), state.clip};
}

}  // namespace kf

#pragma once
// The camera moves of the level scene that are not plain scrolls: zooming the world in on one
// object (the tap duel's close-up).

#include "engine/math/vec2.h"

namespace kf {

class Object;

struct ZoomCamera {
  /// Sets `container`'s pivot and position to (0, 0), then over `duration` seconds (linear)
  /// brings `target` to the middle horizontally and scales the container to `scale`.
  static void ZoomInToObject(Object& container, const Object& target, Vec2 scale, float duration);
};

}  // namespace kf

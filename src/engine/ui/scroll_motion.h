#pragma once
// The motion both scrollers share: stretching past an end, springing back, and content layout.

#include "engine/core/object.h"

namespace kf {

/// How far content pulled `overshoot` units past an end really goes: less and less as the pull
/// grows, never more than `viewSize`.
float RubberBand(float overshoot, float viewSize);
/// Moves `current` towards `target` like a critically damped spring that settles in about
/// `smoothSeconds`, without overshooting; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float dt);
/// Lets a layout group on `content` place its children now, so their positions can be read.
void RefreshLayout(Object& content);

}  // namespace kf

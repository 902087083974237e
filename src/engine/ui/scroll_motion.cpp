/*
 * Stateless motion helpers; the caller keeps the position and velocity between frames.
 */
#include "engine/ui/scroll_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_group.h"

namespace kf {

// The sign of `overshoot` is kept. A pull of 100 in a view of 1000 moves about 52.
float RubberBand(float overshoot, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float pull = std::abs(overshoot);
  return std::copysign((1.0f - 1.0f / (pull * 0.55f / viewSize + 1.0f)) * viewSize, overshoot);
}

float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float dt) {
  if (dt <= 0.0f) return current;
  const float omega = 2.0f / std::max(0.0001f, smoothSeconds);
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float next = target + (change + temp) * decay;
  // True once the step reaches or passes the target; velocity is cleared so it cannot carry on
  // beyond.
  if ((target - current > 0.0f) == (next > target)) {
    next = target;
    velocity = 0.0f;
  }
  return next;
}

void RefreshLayout(Object& content) {
  if (auto* layout = content.GetComponent<LayoutGroup>(); layout && layout->Enabled()) layout->Refresh();
}

}  // namespace kf

/*
 * Two linear tweens of equal length run together, one sliding the container and one scaling it.
 */
#include "tower/level/camera.h"

#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace kf {

void ZoomCamera::ZoomInToObject(Object& container, const Object& target, Vec2 scale, float duration) {
  RectTransform& rect = container.Transform();
  rect.pivot = {0.0f, 0.0f};
  rect.anchoredPosition = {0.0f, 0.0f};
  const RectTransform& aim = target.Transform();
  // A target 200 wide at scale 1 and x 300 gives 100 - 300 = -200.
  const float x = aim.Size().x * aim.localScale.x / 2.0f - aim.anchoredPosition.x;
  tween::AnchorPosX(container, x, duration).SetEase(Ease::Linear);
  tween::Scale(container, scale, duration).SetEase(Ease::Linear);
}

}  // namespace kf

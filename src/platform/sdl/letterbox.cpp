/*
 * Converts between window points, drawable pixels and canvas units; Fit works out one viewport,
 * and the conversions all go through it, so drawing and pointer input agree.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace kf {

Letterbox Letterbox::Fit(Vec2 referenceResolution, Vec2 outputPixels, Vec2 windowPoints) {
  Letterbox box;
  box.viewport = LetterboxViewport(outputPixels, referenceResolution);
  // A window without size keeps the 1:1 ratio, which avoids dividing by zero.
  if (windowPoints.x > 0 && windowPoints.y > 0) box.pixelsPerPoint = {outputPixels.x / windowPoints.x, outputPixels.y / windowPoints.y};
  return box;
}

Vec2 Letterbox::PointToCanvas(Vec2 windowPoint) const {
  return ScreenToCanvas(viewport, windowPoint.Scaled(pixelsPerPoint));
}

Affine Letterbox::CanvasToPixelMatrix() const {
  const Vec2 origin = CanvasToScreen(viewport, {});
  return {viewport.scale, 0, 0, -viewport.scale, origin.x, origin.y};
}

// The y flip makes the canvas `min` the lower corner on screen, so the top-left is rebuilt from
// the smaller coordinates.
Rect Letterbox::CanvasRectToPixels(const Rect& canvas) const {
  const Vec2 a = CanvasToScreen(viewport, canvas.min);
  const Vec2 b = CanvasToScreen(viewport, canvas.Max());
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
}

}  // namespace kf

#pragma once
// The canvas placed in the window, for drawing and for pointer input alike: the canvas scaler's
// letterbox fit in drawable pixels, plus the ratio of pixels to window points, since on a
// high-DPI screen the window reports pointer positions in points and is drawn in pixels.

#include "engine/math/vec2.h"
#include "engine/ui/canvas_scaler.h"

namespace kf {

struct Letterbox {
  CanvasViewport viewport;      ///< In drawable pixels.
  Vec2 pixelsPerPoint{1, 1};

  static Letterbox Fit(Vec2 referenceResolution, Vec2 outputPixels, Vec2 windowPoints);

  Vec2 PointToCanvas(Vec2 windowPoint) const;
  /// Canvas units (y up) to drawable pixels (y down).
  Affine CanvasToPixelMatrix() const;
  /// The canvas area in pixels, `min` its top-left corner.
  Rect ViewportPixels() const { return {viewport.offset, viewport.SizePixels()}; }
  /// A canvas rectangle as a pixel rectangle, `min` its top-left corner.
  Rect CanvasRectToPixels(const Rect& canvas) const;
};

}  // namespace kf

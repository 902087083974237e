/*
 * Picks the reference canvas from the screen's aspect, fits it into the window, and converts
 * points between window pixels and canvas units, flipping y both ways.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

namespace kf {

Vec2 ReferenceResolutionFor(Vec2 screenPixels) {
  if (screenPixels.x <= 0.0f || screenPixels.y <= 0.0f) return kPhoneReferenceResolution;
  return screenPixels.x / screenPixels.y >= kTabletAspect ? kTabletReferenceResolution : kPhoneReferenceResolution;
}

CanvasViewport LetterboxViewport(Vec2 windowPixels, Vec2 referenceResolution) {
  CanvasViewport viewport{referenceResolution, 0.0f, {}};
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return viewport;
  const Vec2 fit{windowPixels.x / referenceResolution.x, windowPixels.y / referenceResolution.y};
  // The smaller ratio makes both sides fit: a 1080 x 2400 window on a 1080 x 1920 canvas gives
  // min(1, 1.25) = 1, leaving an offset of (0, 240).
  viewport.scale = std::max(0.0f, std::min(fit.x, fit.y));
  viewport.offset = (windowPixels - viewport.SizePixels()) * 0.5f;
  return viewport;
}

Vec2 ScreenToCanvas(const CanvasViewport& viewport, Vec2 pixel) {
  // Guards the division below; a viewport built from an empty window has zero scale.
  if (viewport.scale <= 0.0f) return {};
  const Vec2 fromCorner = (pixel - viewport.offset) / viewport.scale;
  const Vec2 half = viewport.referenceResolution * 0.5f;
  return {fromCorner.x - half.x, half.y - fromCorner.y};
}

Vec2 CanvasToScreen(const CanvasViewport& viewport, Vec2 canvas) {
  const Vec2 half = viewport.referenceResolution * 0.5f;
  const Vec2 fromCorner{canvas.x + half.x, half.y - canvas.y};
  return viewport.offset + fromCorner * viewport.scale;
}

}  // namespace kf

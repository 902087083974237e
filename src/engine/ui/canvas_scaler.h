#pragma once
// How the canvas meets the window. The game lays out on a fixed reference canvas (1080 x 1920
// canvas units on phones, 1600 x 2150 on tablets), centred on (0, 0) with y up. A window of
// another shape shows the whole canvas, scaled uniformly and letterboxed in the middle; the
// renderer and the pointer input share this one mapping so taps land where things are drawn.

#include "engine/math/vec2.h"

namespace kf {

inline constexpr Vec2 kPhoneReferenceResolution{1080.0f, 1920.0f};
inline constexpr Vec2 kTabletReferenceResolution{1600.0f, 2150.0f};
/// Screens at least this wide for their height (width / height) count as tablets.
inline constexpr float kTabletAspect = 0.75f;

/// The reference canvas for a screen of that size in pixels (phone for a degenerate size).
Vec2 ReferenceResolutionFor(Vec2 screenPixels);

/// Where the canvas sits in a window. Window pixels have their origin at the top-left corner
/// and y pointing down, as windowing systems report them.
struct CanvasViewport {
  Vec2 referenceResolution;
  float scale = 0.0f;  ///< Window pixels per canvas unit.
  Vec2 offset;         ///< Window pixel of the canvas's top-left corner (the letterbox margin).

  /// The canvas's size in window pixels.
  Vec2 SizePixels() const { return referenceResolution * scale; }
};

/// The largest uniform fit of `referenceResolution` into `windowPixels`, centred.
CanvasViewport LetterboxViewport(Vec2 windowPixels, Vec2 referenceResolution);

/// Window pixel to canvas units. Points in the letterbox margin map outside the canvas; a
/// viewport of zero scale maps everything to the canvas centre.
Vec2 ScreenToCanvas(const CanvasViewport& viewport, Vec2 pixel);
/// Canvas units to the window pixel.
Vec2 CanvasToScreen(const CanvasViewport& viewport, Vec2 canvas);

}  // namespace kf

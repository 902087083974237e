#pragma once
// The triangles that show part of a picture: the whole rectangle, a horizontal or vertical cut,
// or a radial sweep from an edge's middle, as progress bars and cooldown dials fill. Pure
// geometry in the picture's local units (y up), with texture coordinates (0,0) at the
// picture's top-left corner.

#include <optional>
#include <vector>

#include "engine/math/vec2.h"
#include "engine/render/draw_list.h"

namespace kf {

struct FillVertex {
  Vec2 position;
  Vec2 uv;
};

/// Three vertices per triangle; empty when nothing is shown. `amount` is clamped to 0..1.
/// Radial sweeps are measured in the rectangle's own square space, so a quarter fill from the
/// bottom always ends at a corner, whatever the aspect.
std::vector<FillVertex> FillTriangles(const Rect& rect, FillMethod method, float amount, int origin, bool clockwise);

/// The part shown by a fill that is still a rectangle (none, horizontal, vertical): where, and
/// which part of the picture (uv, `min` the top-left corner). Nothing for radial fills or when
/// nothing is shown.
struct FillQuad {
  Rect local;
  Rect uv;
};
std::optional<FillQuad> FillRectangle(const Rect& rect, FillMethod method, float amount, int origin);

/// The largest rectangle of `aspect` (width over height) centred in `rect`.
Rect FitAspect(const Rect& rect, float aspect);

}  // namespace kf

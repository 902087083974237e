/*
 * Builds the triangles that show a filled part of a picture. Shapes are laid out in a square from
 * -1 to 1 and mapped to the rectangle and the texture together, so a partial fill crops the
 * picture instead of squeezing it. FillRectangle reads its result back from the vertices of
 * FillTriangles and so depends on their order. FitAspect stands apart and only computes a
 * rectangle.
 */
#include "platform/sdl/fill_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kf {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

/// A point of the unit square [-1, 1]^2 mapped into `rect`, with its texture coordinate.
FillVertex FromSquare(const Rect& rect, Vec2 square) {
  const Vec2 t{(square.x + 1.0f) * 0.5f, (square.y + 1.0f) * 0.5f};
  // Positions grow upwards while v grows downwards, so the square's lower edge gets v = 1.
  return {rect.min + rect.size.Scaled(t), {t.x, 1.0f - t.y}};
}

/// Where the ray from the square's centre at `angle` leaves the square.
Vec2 SquareEdge(float angle) {
  const Vec2 dir{std::cos(angle), std::sin(angle)};
  // Stretches the direction until its larger component is 1. At an eighth of a turn (0.707, 0.707)
  // becomes the corner (1, 1).
  const float reach = 1.0f / std::max(std::abs(dir.x), std::abs(dir.y));
  return dir * reach;
}

void AddQuad(std::vector<FillVertex>& out, const Rect& rect, Vec2 squareMin, Vec2 squareMax) {
  const FillVertex a = FromSquare(rect, squareMin);
  const FillVertex b = FromSquare(rect, {squareMax.x, squareMin.y});
  const FillVertex c = FromSquare(rect, squareMax);
  const FillVertex d = FromSquare(rect, {squareMin.x, squareMax.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

void AddRadial(std::vector<FillVertex>& out, const Rect& rect, float amount, int origin, bool clockwise) {
  // Origins: 0 bottom, 1 right, 2 top, 3 left.
  const float start = -0.25f * kTau + float(std::clamp(origin, 0, 3)) * 0.25f * kTau;
  // Angles grow counter-clockwise with y up, so a clockwise fill runs through them negatively.
  const float direction = clockwise ? -1.0f : 1.0f;
  const float sweep = amount * kTau;
  // Corners sit an eighth of a turn either side of each edge's middle.
  std::vector<float> angles{0.0f};
  // Without a vertex at each corner passed, a triangle would cut straight across it. A sweep of
  // 0.3 turns gives the angles 0, 0.125 and 0.3, hence two triangles. The strict comparison avoids
  // an empty triangle when the sweep ends on a corner.
  for (float corner = 0.125f * kTau; corner < sweep; corner += 0.25f * kTau) angles.push_back(corner);
  angles.push_back(sweep);
  const FillVertex centre = FromSquare(rect, {0, 0});
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    const FillVertex a = FromSquare(rect, SquareEdge(start + direction * angles[i]));
    const FillVertex b = FromSquare(rect, SquareEdge(start + direction * angles[i + 1]));
    out.insert(out.end(), {centre, a, b});
  }
}

}  // namespace

std::vector<FillVertex> FillTriangles(const Rect& rect, FillMethod method, float amount, int origin, bool clockwise) {
  std::vector<FillVertex> out;
  // Without a fill method the amount is ignored and the whole picture shows.
  amount = method == FillMethod::None ? 1.0f : std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.size.x == 0.0f || rect.size.y == 0.0f) return out;
  // The fraction as a coordinate of the square: 0.25 gives -0.5. From the low side that fills -1
  // to -0.5, from the high side 0.5 to 1, a quarter either way.
  const float cut = amount * 2.0f - 1.0f;
  switch (method) {
    case FillMethod::None:
      AddQuad(out, rect, {-1, -1}, {1, 1});
      break;
    case FillMethod::Horizontal:
      if (origin == 1) AddQuad(out, rect, {-cut, -1}, {1, 1});
      else AddQuad(out, rect, {-1, -1}, {cut, 1});
      break;
    case FillMethod::Vertical:
      if (origin == 1) AddQuad(out, rect, {-1, -cut}, {1, 1});
      else AddQuad(out, rect, {-1, -1}, {1, cut});
      break;
    case FillMethod::Radial360:
      // A full turn covers the same area as a plain quad, which needs two triangles where the fan
      // would take five.
      if (amount >= 1.0f) AddQuad(out, rect, {-1, -1}, {1, 1});
      else AddRadial(out, rect, amount, origin, clockwise);
      break;
  }
  return out;
}

std::optional<FillQuad> FillRectangle(const Rect& rect, FillMethod method, float amount, int origin) {
  // Refused by method, because the vertex count below cannot tell: a sweep of 0.2 turns also makes
  // six vertices.
  if (method == FillMethod::Radial360) return std::nullopt;
  const std::vector<FillVertex> quad = FillTriangles(rect, method, amount, origin, true);
  // An empty fill has no vertices and therefore no rectangle.
  if (quad.size() != 6) return std::nullopt;
  // AddQuad's first vertex is the lower-left corner, its third the upper-right.
  const FillVertex& low = quad[0];
  const FillVertex& high = quad[2];
  // The upper corner has the smaller v, so it supplies the top of the texture rectangle and the
  // height stays positive. A horizontal fill of 0.25 from the left gives origin (0, 0) and size
  // (0.25, 1).
  return FillQuad{{low.position, high.position - low.position}, {{low.uv.x, high.uv.y}, {high.uv.x - low.uv.x, low.uv.y - high.uv.y}}};
}

Rect FitAspect(const Rect& rect, float aspect) {
  if (aspect <= 0.0f || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return rect;
  Vec2 size = rect.size;
  // Only the side that is too long shrinks: 200 x 100 becomes 100 x 100 for aspect 1 and 200 x 50
  // for aspect 4, centred in the old rectangle.
  if (size.x / size.y > aspect) size.x = size.y * aspect;
  else size.y = size.x / aspect;
  return {rect.Center() - size * 0.5f, size};
}

}  // namespace kf

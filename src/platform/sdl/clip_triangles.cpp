/*
 * Cuts and splits flat lists of triangles, three vertices each, to suit a filler with limited
 * integer range. ClipTriangles runs each triangle through the four sides of the bounds in turn and
 * fans out what is left. SplitLargeTriangles halves triangles recursively until the estimated
 * product fits. Its depth limit counts on triangles no larger than a frame, so clipping belongs
 * before splitting.
 */
#include "platform/sdl/clip_triangles.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kf {
namespace {

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  const auto mix = [t](float x, float y) { return x + (y - x) * t; };
  // The cast cuts off fractions, so adding 0.5 rounds to the nearest value: halfway from 0 to 255
  // is 127.5 and gives 128.
  const auto channel = [t](Uint8 x, Uint8 y) { return Uint8(std::clamp(float(x) + (float(y) - float(x)) * t + 0.5f, 0.0f, 255.0f)); };
  return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
          {channel(a.color.r, b.color.r), channel(a.color.g, b.color.g), channel(a.color.b, b.color.b), channel(a.color.a, b.color.a)},
          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

/// One edge of the rectangle: the signed distance of a point inside it is positive.
struct Edge {
  int axis;  // 0 x, 1 y
  float limit;
  float sign;  // +1 keeps coordinates above the limit, -1 below
  float Inside(const SDL_Vertex& v) const { return ((axis == 0 ? v.position.x : v.position.y) - limit) * sign; }
};

/// Sutherland-Hodgman against one edge.
void CutPolygon(const std::vector<SDL_Vertex>& in, const Edge& edge, std::vector<SDL_Vertex>& out) {
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const SDL_Vertex& a = in[i];
    // The last vertex pairs with the first, which closes the polygon.
    const SDL_Vertex& b = in[(i + 1) % in.size()];
    const float da = edge.Inside(a), db = edge.Inside(b);
    // A vertex exactly on the edge counts as inside, so a shape that only touches the limit is not
    // cut.
    if (da >= 0.0f) out.push_back(a);
    // The distances lie on different sides here, so their difference is never zero. With da = 3
    // and db = -1 the crossing is at t = 0.75.
    if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(Between(a, b, da / (da - db)));
  }
}

bool Contains(const SDL_FRect& r, const SDL_Vertex& v) {
  return v.position.x >= r.x && v.position.x <= r.x + r.w && v.position.y >= r.y && v.position.y <= r.y + r.h;
}

bool WhollyOutside(const SDL_FRect& r, const SDL_Vertex* t) {
  const auto x = [t](int i) { return t[i].position.x; };
  const auto y = [t](int i) { return t[i].position.y; };
  // True only when all three corners lie beyond the same side. A triangle passing diagonally by a
  // corner of the rectangle gets through and is emptied by the cuts instead.
  return std::max({x(0), x(1), x(2)}) < r.x || std::min({x(0), x(1), x(2)}) > r.x + r.w ||
         std::max({y(0), y(1), y(2)}) < r.y || std::min({y(0), y(1), y(2)}) > r.y + r.h;
}

/// The filler's product, with its one bit of sub-pixel precision (coordinates doubled), kept
/// well under 2^31.
constexpr double kSafeProduct = double(1 << 30);

double FillerProduct(const SDL_Vertex* t, int textureWidth, int textureHeight) {
  const SDL_FPoint a = t[0].position, b = t[1].position, c = t[2].position;
  // The cross product is twice the area. It is taken in double so that measuring a huge triangle
  // cannot itself overflow.
  const double doubledArea = std::abs(double(b.x - a.x) * double(c.y - a.y) - double(c.x - a.x) * double(b.y - a.y));
  double texel = 255.0;  // colours are interpolated the same way
  for (int i = 0; i < 3; ++i)
    texel = std::max({texel, std::abs(double(t[i].tex_coord.x) * textureWidth), std::abs(double(t[i].tex_coord.y) * textureHeight)});
  // Doubling both coordinates makes the area four times as large. Legs of 2000 and 1000 with a
  // largest texel of 512 give 2000000 * 4 * 512 = 4096000000, far over the limit; two halvings
  // bring it to at most 1024000000, which fits.
  return doubledArea * 4.0 * texel;
}

void SplitInto(const SDL_Vertex* t, int textureWidth, int textureHeight, int depth, std::vector<SDL_Vertex>& out) {
  // The depth bounds the recursion; at zero the triangle is passed on at whatever size it has.
  if (depth == 0 || FillerProduct(t, textureWidth, textureHeight) < kSafeProduct) {
    out.insert(out.end(), t, t + 3);
    return;
  }
  const auto length = [t](int i, int j) {
    const float dx = t[i].position.x - t[j].position.x, dy = t[i].position.y - t[j].position.y;
    return dx * dx + dy * dy;
  };
  // Halve across the longest edge: the corner opposite it joins the edge's middle.
  int k = 0;
  // k is the corner where the longest edge starts, so the edge runs from k to k + 1. Squared
  // lengths are enough to compare.
  if (length(1, 2) > length(0, 1) && length(1, 2) >= length(2, 0)) k = 1;
  else if (length(2, 0) > length(0, 1)) k = 2;
  const SDL_Vertex& p = t[k];
  const SDL_Vertex& q = t[(k + 1) % 3];
  const SDL_Vertex& r = t[(k + 2) % 3];
  const SDL_Vertex middle = Between(p, q, 0.5f);
  // Both halves keep the corner order of the whole, so the winding does not change.
  const SDL_Vertex first[3] = {p, middle, r};
  const SDL_Vertex second[3] = {middle, q, r};
  SplitInto(first, textureWidth, textureHeight, depth - 1, out);
  SplitInto(second, textureWidth, textureHeight, depth - 1, out);
}

}  // namespace

void SplitLargeTriangles(std::vector<SDL_Vertex>& triangles, int textureWidth, int textureHeight) {
  bool any = false;
  // One look ahead spares the copy when every triangle already fits, and the list then stays
  // untouched.
  for (size_t i = 0; i + 2 < triangles.size() && !any; i += 3)
    any = FillerProduct(&triangles[i], textureWidth, textureHeight) >= kSafeProduct;
  if (!any) return;
  std::vector<SDL_Vertex> split;
  split.reserve(triangles.size() * 4);
  // Each halving halves the product; 24 levels cover any triangle inside a frame.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) SplitInto(&triangles[i], textureWidth, textureHeight, 24, split);
  triangles.swap(split);
}

void ClipTriangles(std::vector<SDL_Vertex>& triangles, const SDL_FRect& bounds) {
  // Left, right, top and bottom. For a right side at 1080 the sign is -1, so x = 1100 measures -20
  // and is outside.
  const std::array<Edge, 4> edges{{{0, bounds.x, 1.0f}, {0, bounds.x + bounds.w, -1.0f}, {1, bounds.y, 1.0f}, {1, bounds.y + bounds.h, -1.0f}}};
  std::vector<SDL_Vertex> kept;
  kept.reserve(triangles.size());
  std::vector<SDL_Vertex> polygon, cut;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const SDL_Vertex* t = &triangles[i];
    // Copied as it is, so vertices that need no cut pick up no rounding.
    if (Contains(bounds, t[0]) && Contains(bounds, t[1]) && Contains(bounds, t[2])) {
      kept.insert(kept.end(), t, t + 3);
      continue;
    }
    if (WhollyOutside(bounds, t)) continue;
    polygon.assign(t, t + 3);
    for (const Edge& edge : edges) {
      // Each cut works on the result of the one before; the swap reuses both buffers from triangle
      // to triangle.
      CutPolygon(polygon, edge, cut);
      polygon.swap(cut);
      if (polygon.size() < 3) break;
    }
    // The polygon is convex, so a fan from its first vertex covers it: five vertices make three
    // triangles. Writing k + 1 on the left avoids wrapping below zero when the polygon is empty.
    for (size_t k = 1; k + 1 < polygon.size(); ++k) kept.insert(kept.end(), {polygon[0], polygon[k], polygon[k + 1]});
  }
  triangles.swap(kept);
}

}  // namespace kf

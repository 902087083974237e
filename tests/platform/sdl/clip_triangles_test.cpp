// Triangles cut to the frame before the software renderer fills them: what lies inside keeps its
// place, colour and texture coordinates, nothing lies outside, and a turned picture far larger
// than the frame draws instead of crashing.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/image.h"
#include "offscreen_fixture.h"
#include "platform/sdl/clip_triangles.h"

namespace kf {
namespace {

// Checks ClipTriangles and SplitLargeTriangles on plain vertex lists, three vertices to a triangle
// with no shared indices, then draws one huge picture through the offscreen renderer. Both
// functions change the list in place and may cut it in many ways, so the tests don't expect
// particular triangles. They compare what any correct cut keeps: the covered area, the bounds and
// the texture coordinate at each point. TurnedQuad supplies the input and Area does the measuring.
constexpr SDL_FRect kFrame{0, 0, 540, 960};

SDL_Vertex At(float x, float y, float u, float v) { return {{x, y}, {255, 255, 255, 255}, {u, v}}; }

/// A w x h quad turned by `radians` about (cx, cy), texture from its top-left corner.
std::vector<SDL_Vertex> TurnedQuad(float cx, float cy, float w, float h, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  // lx and ly run from 0 to 1 across the quad and serve as texture coordinates too. Taking off a
  // half centres the quad before it is turned: with w = 100, lx = 0 lies 50 left of the centre.
  const auto corner = [&](float lx, float ly) {
    const float x = (lx - 0.5f) * w, y = (ly - 0.5f) * h;
    return At(cx + c * x - s * y, cy + s * x + c * y, lx, ly);
  };
  const SDL_Vertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
  // Both triangles share the diagonal from a to d, which makes six vertices.
  return {a, b, d, a, d, e};
}

// Adds up half the cross product of two sides of each triangle. The sign is dropped, so winding
// doesn't matter, but overlapping triangles count twice. The corners (10, 10), (110, 10) and (10,
// 110) give 100 * 100 / 2 = 5000.
float Area(const std::vector<SDL_Vertex>& t) {
  float area = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3) {
    const SDL_FPoint a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST(ClipTrianglesTest, WhatLiesInsideIsKeptAndWhatLiesOutsideGoes) {
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> triangles;
    float area;
  };
  // The square across the left edge runs from x = -50 to 50, so half of its 100 x 100 remains. The
  // last quad contains the whole frame even when turned, so the frame's own area is left.
  const Case cases[] = {
      {"inside", {At(10, 10, 0, 0), At(110, 10, 1, 0), At(10, 110, 0, 1)}, 5000},
      {"outside", {At(-300, 10, 0, 0), At(-200, 10, 1, 0), At(-300, 110, 0, 1)}, 0},
      {"across the left edge", {At(-50, 0, 0, 0), At(50, 0, 1, 0), At(50, 100, 1, 1), At(-50, 0, 0, 0), At(50, 100, 1, 1), At(-50, 100, 0, 1)}, 5000},
      {"covering the frame", TurnedQuad(270, 480, 1200, 3600, 0.3f), 540 * 960},
  };
  for (const Case& c : cases) {
    std::vector<SDL_Vertex> triangles = c.triangles;
    ClipTriangles(triangles, kFrame);
    // The fixed part of the tolerance is for the case with area 0, where the relative part
    // vanishes.
    EXPECT_NEAR(Area(triangles), c.area, c.area * 1e-3f + 1e-3f) << c.what;
    EXPECT_EQ(triangles.size() % 3, 0u) << c.what;
    for (const SDL_Vertex& v : triangles) {
      EXPECT_GE(v.position.x, -1e-3f) << c.what;
      EXPECT_LE(v.position.x, 540 + 1e-3f) << c.what;
      EXPECT_GE(v.position.y, -1e-3f) << c.what;
      EXPECT_LE(v.position.y, 960 + 1e-3f) << c.what;
    }
  }
}

TEST(ClipTrianglesTest, CutEdgesKeepThePicturesPlace) {
  // The texture coordinate of every new corner is the one the uncut quad had at that point.
  const float w = 1200, h = 3600, radians = 0.3f, c = std::cos(radians), s = std::sin(radians);
  std::vector<SDL_Vertex> triangles = TurnedQuad(270, 480, w, h, radians);
  ClipTriangles(triangles, kFrame);
  // An empty result would pass the loop below without checking anything.
  ASSERT_FALSE(triangles.empty());
  for (const SDL_Vertex& v : triangles) {
    const float dx = v.position.x - 270, dy = v.position.y - 480;
    // Undoes TurnedQuad: turns the offset back by the same angle, divides by the size and adds the
    // half again. The centre (270, 480) gives 0.5, 0.5.
    const float u = (c * dx + s * dy) / w + 0.5f, t = (-s * dx + c * dy) / h + 0.5f;
    EXPECT_NEAR(v.tex_coord.x, u, 1e-3f);
    EXPECT_NEAR(v.tex_coord.y, t, 1e-3f);
  }
}

TEST(ClipTrianglesTest, TrianglesTooLargeForTheirTextureAreSplitWithoutMovingIt) {
  std::vector<SDL_Vertex> triangles = TurnedQuad(270, 480, 1200, 3600, 0.3f);
  // Clipping comes first, so the split is measured on triangles no larger than the frame.
  ClipTriangles(triangles, kFrame);
  const float area = Area(triangles);
  const size_t before = triangles.size();
  SplitLargeTriangles(triangles, 1200, 3600);
  EXPECT_GT(triangles.size(), before) << "a frame-sized triangle on a 3600-texel texture is split";
  // Pieces that overlapped or left gaps would change the total area.
  EXPECT_NEAR(Area(triangles), area, area * 1e-3f);
  std::vector<SDL_Vertex> small = TurnedQuad(270, 480, 100, 100, 0.3f);
  SplitLargeTriangles(small, 100, 100);
  EXPECT_EQ(small.size(), 6u) << "ordinary triangles are left alone";
}

class HugeTurnedPictureTest : public test::OffscreenTest {};

TEST_F(HugeTurnedPictureTest, DrawsWhereSdlsTriangleFillerWouldOverflow) {
  Open();
  Object& huge = world->SceneRoot().CreateChild("huge");
  huge.Transform().sizeDelta = {2400, 7200};
  huge.Transform().localRotation = 17;
  huge.AddComponent<Image>(ImageDef{.picture = "red"});
  const test::Frame frame = Draw();
  ASSERT_TRUE(frame.Valid());
  EXPECT_TRUE(frame.AtCanvas({0, 0}).Near(test::kRed)) << frame.AtCanvas({0, 0});
}

}  // namespace
}  // namespace kf

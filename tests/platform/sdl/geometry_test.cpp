// The pure geometry under the renderer: which part of a picture a fill shows, and where the
// canvas sits in a window of any shape or pixel density.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/fill_geometry.h"
#include "platform/sdl/letterbox.h"

namespace kf {
namespace {

// Checks FillTriangles, FitAspect and Letterbox on plain numbers, without a window or renderer.
// Fills come back as triangle lists, which are judged by area, bounds and the place of each vertex
// and not by how they were cut. This rectangle is centred on the origin, so the sign of a
// coordinate tells its quadrant, and it is twice as wide as high, so mixing up the axes shows. The
// letterbox tests map between pointer points, window pixels and a canvas whose origin is its
// middle.
const Rect kRect{{-100, -50}, {200, 100}};

// Winding doesn't matter because the sign is dropped. Overlapping triangles count twice, so a
// sweep that covers a place again raises the total.
float Area(const std::vector<FillVertex>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

Rect Bounds(const std::vector<FillVertex>& triangles) {
  // The limits start inside out, so the first vertex sets all four. An empty list leaves a large
  // negative size, which fails the comparisons made with it.
  Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const FillVertex& v : triangles) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  return {lo, hi - lo};
}

TEST(FillGeometry, EveryVertexSamplesThePictureWhereItSits) {
  for (FillMethod method : {FillMethod::None, FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
    for (const FillVertex& v : FillTriangles(kRect, method, 0.6f, 1, false)) {
      // On the top edge, y = 50, the second coordinate is 1 - 100 / 100 = 0; on the bottom edge, y
      // = -50, it is 1.
      const Vec2 expected{(v.position.x - kRect.min.x) / kRect.size.x, 1.0f - (v.position.y - kRect.min.y) / kRect.size.y};
      EXPECT_NEAR(v.uv.x, expected.x, 1e-4f);
      EXPECT_NEAR(v.uv.y, expected.y, 1e-4f) << "texture rows run top down while canvas y runs up";
    }
  }
}

TEST(FillGeometry, LinearFillsCutFromTheirOrigin) {
  struct Case {
    FillMethod method;
    int origin;
    Rect shown;
  };
  // An amount of 0.3 shows 60 of the width or 30 of the height. Origin 0 starts at the left or
  // bottom and origin 1 at the right or top, so a horizontal fill from origin 1 begins at 100 - 60
  // = 40.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {{-100, -50}, {60, 100}}},
      {FillMethod::Horizontal, 1, {{40, -50}, {60, 100}}},
      {FillMethod::Vertical, 0, {{-100, -50}, {200, 30}}},
      {FillMethod::Vertical, 1, {{-100, 20}, {200, 30}}},
  };
  for (const Case& c : cases) {
    const auto triangles = FillTriangles(kRect, c.method, 0.3f, c.origin, true);
    const Rect bounds = Bounds(triangles);
    EXPECT_NEAR(bounds.min.x, c.shown.min.x, 1e-3f) << int(c.method) << "/" << c.origin;
    EXPECT_NEAR(bounds.min.y, c.shown.min.y, 1e-3f) << int(c.method) << "/" << c.origin;
    EXPECT_NEAR(bounds.size.x, c.shown.size.x, 1e-3f) << int(c.method) << "/" << c.origin;
    EXPECT_NEAR(bounds.size.y, c.shown.size.y, 1e-3f) << int(c.method) << "/" << c.origin;
  }
}

TEST(FillGeometry, RadialFillsSweepFromTheirOriginInTheirDirection) {
  struct Case {
    int origin;
    bool clockwise;
    Vec2 quadrant;  // the sign of x and y where a quarter fill lies
  };
  // Origins 0 to 3 are the middles of the bottom, right, top and left edges. With y running up, a
  // clockwise quarter from the bottom covers the lower left, and a counter-clockwise one the lower
  // right.
  const Case cases[] = {
      {0, true, {-1, -1}}, {0, false, {1, -1}}, {1, true, {1, -1}}, {2, true, {1, 1}}, {3, true, {-1, 1}}, {3, false, {-1, -1}},
  };
  for (const Case& c : cases) {
    const auto triangles = FillTriangles(kRect, FillMethod::Radial360, 0.25f, c.origin, c.clockwise);
    ASSERT_FALSE(triangles.empty());
    for (const FillVertex& v : triangles) {
      // Multiplying by the quadrant's sign makes every coordinate on the right side positive, so
      // one comparison serves all four quadrants. Vertices on an axis give 0, hence the small
      // tolerance.
      EXPECT_GE(v.position.x * c.quadrant.x, -1e-3f) << "origin " << c.origin << (c.clockwise ? " cw" : " ccw");
      EXPECT_GE(v.position.y * c.quadrant.y, -1e-3f) << "origin " << c.origin << (c.clockwise ? " cw" : " ccw");
    }
  }
}

TEST(FillGeometry, RadialAreaMatchesTheAmountAtCornersAndEdgesWhateverTheAspect) {
  // The sweep follows the rectangle's shape and not true angles: an eighth from the bottom middle
  // reaches the corner, a triangle of 100 * 50 / 2 = 2500, which is 0.125 of 20000. The amounts
  // are all multiples of an eighth, ending at corners or edge middles; between those, area isn't
  // strictly proportional to the amount.
  for (float amount : {0.125f, 0.25f, 0.375f, 0.5f, 0.75f, 0.875f}) {
    EXPECT_NEAR(Area(FillTriangles(kRect, FillMethod::Radial360, amount, 0, true)), amount * 200 * 100, 1.0f) << amount;
  }
}

TEST(FillGeometry, EmptyAndFullFills) {
  EXPECT_TRUE(FillTriangles(kRect, FillMethod::Radial360, 0.0f, 0, true).empty());
  // Amounts below zero show nothing, and the 7.0 further down counts as a full fill.
  EXPECT_TRUE(FillTriangles(kRect, FillMethod::Horizontal, -1.0f, 0, true).empty());
  // A rectangle without width gives no triangles, even with no fill method.
  EXPECT_TRUE(FillTriangles({{0, 0}, {0, 10}}, FillMethod::None, 1.0f, 0, true).empty());
  EXPECT_NEAR(Area(FillTriangles(kRect, FillMethod::Radial360, 1.0f, 2, false)), 200 * 100, 1e-2f);
  EXPECT_NEAR(Area(FillTriangles(kRect, FillMethod::None, 0.0f, 0, true)), 200 * 100, 1e-2f) << "no fill method shows it all";
  EXPECT_NEAR(Area(FillTriangles(kRect, FillMethod::Vertical, 7.0f, 0, true)), 200 * 100, 1e-2f);
}

TEST(FillGeometry, FitAspectCentresTheLargestRectangle) {
  // The aspect is width over height. At 2.0 the full width of 400 allows a height of 200, and the
  // 200 left over is shared as 100 above and below.
  const Rect wide = FitAspect({{0, 0}, {400, 400}}, 2.0f);
  EXPECT_EQ(wide, (Rect{{0, 100}, {400, 200}}));
  const Rect tall = FitAspect({{0, 0}, {400, 400}}, 0.5f);
  EXPECT_EQ(tall, (Rect{{100, 0}, {200, 400}}));
}

TEST(Letterbox, PointerPositionsMapToTheCanvasThroughBarsAndPixelDensity) {
  struct Case {
    Vec2 pixels, points, pointer, canvas;
  };
  // In the 1080 x 960 window the height limits the scale to 960 / 1920 = 0.5. The canvas is then
  // 540 pixels wide between bars of 270, so a pointer at x = 270 is on its left edge, -540. In the
  // high-DPI rows each point is two pixels, so (270, 480) is pixel (540, 960), the middle.
  const Case cases[] = {
      {{540, 960}, {540, 960}, {270, 480}, {0, 0}},
      {{540, 960}, {540, 960}, {0, 0}, {-540, 960}},
      {{1080, 960}, {1080, 960}, {540, 480}, {0, 0}},       // bars left and right
      {{1080, 960}, {1080, 960}, {270, 960}, {-540, -960}},  // the canvas's bottom-left corner
      {{540, 1920}, {540, 1920}, {270, 480}, {0, 960}},       // bars above and below
      {{1080, 1920}, {540, 960}, {270, 480}, {0, 0}},        // high-DPI: points are half pixels
      {{1080, 1920}, {540, 960}, {540, 960}, {540, -960}},
  };
  for (const Case& c : cases) {
    const Letterbox box = Letterbox::Fit({1080, 1920}, c.pixels, c.points);
    const Vec2 canvas = box.PointToCanvas(c.pointer);
    EXPECT_NEAR(canvas.x, c.canvas.x, 0.01f) << c.pixels.x << "x" << c.pixels.y << " at " << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(canvas.y, c.canvas.y, 0.01f) << c.pixels.x << "x" << c.pixels.y << " at " << c.pointer.x << "," << c.pointer.y;
  }
}

TEST(Letterbox, DrawingAndClipsUseTheSamePlacement) {
  const Letterbox box = Letterbox::Fit({1080, 1920}, {1080, 960}, {1080, 960});
  EXPECT_EQ(box.ViewportPixels(), (Rect{{270, 0}, {540, 960}}));
  // The canvas's top-left corner must land on the viewport's own corner, because pixel rows run
  // down while canvas y runs up.
  const Vec2 corner = box.CanvasToPixelMatrix().Apply({-540, 960});
  EXPECT_NEAR(corner.x, 270, 1e-3f);
  EXPECT_NEAR(corner.y, 0, 1e-3f);
  // A canvas rectangle starts at its lowest y and a pixel rectangle at its top row, so the
  // conversion has to swap the edges: canvas y = 960 becomes row 0. At scale 0.5 the size 540 x
  // 960 becomes 270 x 480.
  const Rect clip = box.CanvasRectToPixels({{-540, 0}, {540, 960}});
  EXPECT_EQ(clip, (Rect{{270, 0}, {270, 480}})) << "the canvas's top-left quarter";
}

}  // namespace
}  // namespace kf

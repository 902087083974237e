// The reference canvas for a screen and the letterboxed mapping between window pixels and
// canvas units that drawing and input share.

#include <gtest/gtest.h>

#include "engine/ui/canvas_scaler.h"

namespace kf {
namespace {

// These tests pin how a reference canvas is picked from the screen's aspect and how a window is
// fitted to it. LetterboxViewport yields a scale and a pixel offset, and both mapping functions
// take that one viewport, so drawing and input agree. Window pixels start at the top left with y
// down, canvas units at the centre with y up.
TEST(CanvasScaler, TabletsFromAThreeByFourAspectGetTheWiderCanvas) {
  struct Case {
    Vec2 screen;
    Vec2 expected;
  };
  const Vec2 phone = kPhoneReferenceResolution;
  const Vec2 tablet = kTabletReferenceResolution;
  // The width to height ratio decides: 1536 / 2048 is exactly 0.75 and gets the tablet canvas, one
  // pixel less does not. A zero side falls back to the phone.
  for (const Case& c : {Case{{1080, 1920}, phone}, Case{{720, 1280}, phone}, Case{{1080, 2400}, phone},
                        Case{{1535, 2048}, phone}, Case{{1536, 2048}, tablet}, Case{{1200, 1600}, tablet},
                        Case{{1600, 2560}, phone}, Case{{2048, 1536}, tablet}, Case{{0, 0}, phone},
                        Case{{800, 0}, phone}}) {
    EXPECT_EQ(ReferenceResolutionFor(c.screen), c.expected) << c.screen.x << " x " << c.screen.y;
  }
}

TEST(CanvasScaler, AWindowOfTheCanvasShapeMapsCornerToCorner) {
  const CanvasViewport viewport = LetterboxViewport({540, 960}, kPhoneReferenceResolution);
  EXPECT_FLOAT_EQ(viewport.scale, 0.5f);
  EXPECT_EQ(viewport.offset, (Vec2{0, 0}));
  EXPECT_EQ(ScreenToCanvas(viewport, {0, 0}), (Vec2{-540, 960}));
  EXPECT_EQ(ScreenToCanvas(viewport, {270, 480}), (Vec2{0, 0}));
  EXPECT_EQ(ScreenToCanvas(viewport, {540, 960}), (Vec2{540, -960}));
}

TEST(CanvasScaler, AWiderOrTallerWindowLetterboxesTheCanvasInItsMiddle) {
  // The smaller ratio wins: 960 / 1920 = 0.5 beats 1000 / 1080. The canvas is then 540 pixels
  // wide, which leaves (1000 - 540) / 2 = 230 on either side.
  const CanvasViewport wide = LetterboxViewport({1000, 960}, kPhoneReferenceResolution);
  EXPECT_FLOAT_EQ(wide.scale, 0.5f);
  EXPECT_EQ(wide.offset, (Vec2{230, 0}));
  EXPECT_EQ(wide.SizePixels(), (Vec2{540, 960}));
  EXPECT_EQ(ScreenToCanvas(wide, {230, 0}), (Vec2{-540, 960}));
  EXPECT_LT(ScreenToCanvas(wide, {100, 480}).x, -540.0f) << "the margin lies outside the canvas";

  const CanvasViewport tall = LetterboxViewport({1080, 2400}, kPhoneReferenceResolution);
  EXPECT_FLOAT_EQ(tall.scale, 1.0f);
  EXPECT_EQ(tall.offset, (Vec2{0, 240}));
  EXPECT_EQ(CanvasToScreen(tall, {0, 960}), (Vec2{540, 240}));
}

TEST(CanvasScaler, ScreenAndCanvasMappingsUndoEachOther) {
  const CanvasViewport viewport = LetterboxViewport({1366, 1024}, kTabletReferenceResolution);
  for (Vec2 canvas : {Vec2{0, 0}, Vec2{-800, 1075}, Vec2{123.5f, -456.25f}, Vec2{800, -1075}}) {
    const Vec2 back = ScreenToCanvas(viewport, CanvasToScreen(viewport, canvas));
    EXPECT_NEAR(back.x, canvas.x, 1e-2f);
    EXPECT_NEAR(back.y, canvas.y, 1e-2f);
  }
}

// With a scale of 0 the inverse mapping can't divide by it, so the canvas origin is returned
// instead.
TEST(CanvasScaler, AMinimisedWindowMapsEverythingToTheCentre) {
  const CanvasViewport viewport = LetterboxViewport({0, 0}, kPhoneReferenceResolution);
  EXPECT_EQ(viewport.scale, 0.0f);
  EXPECT_EQ(ScreenToCanvas(viewport, {10, 10}), (Vec2{0, 0}));
}

}  // namespace
}  // namespace kf

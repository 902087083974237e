// The renderer meeting bad assets and long runs: missing or broken pictures and fonts are logged
// once and never stop a frame; caches neither rasterise again for small scale changes nor pile
// up textures for texts that change every frame, and stay under their size cap; what a frame
// keeps from the last one never shows anything stale.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "offscreen_fixture.h"
#include "platform/sdl/sdl_renderer.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Feeds hand-made draw commands straight to a renderer, without a world or widgets. Its pictures
// come from a temporary folder, and results are read from the window's pixels or from the cache
// counters.
class RendererTest : public test::OffscreenWindowTest {
 protected:
  RendererTest() {
    folder.Write("pictures/red.svg", test::SquareSvg("#ff0000"));
    folder.Write("pictures/blue.svg", test::SquareSvg("#0000ff"));
    folder.Write("pictures/bad.svg", "<svg this is not a picture");
    // Without a window the renderer stays null; the base SetUp then fails the test before its body
    // runs.
    if (window) renderer = std::make_unique<SdlRenderer>(window->Renderer(), Assets({folder.Path()}));
  }
  // The renderer draws through the window's SDL renderer, so it goes before the base destructor
  // closes the window.
  ~RendererTest() override { renderer.reset(); }

  static DrawCommand Picture(std::string name, Vec2 centre, Vec2 size) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Picture;
    command.placement.transform = Affine::Compose(centre, 0, {1, 1});
    // A rectangle is its corner and its size. Starting at minus half the size centres it on the
    // transform: 200 x 200 starts at (-100, -100).
    command.placement.localRect = {size * -0.5f, size};
    command.picture.picture = std::move(name);
    return command;
  }
  static DrawCommand Label(std::string text, Vec2 centre, std::string font = "") {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.placement.transform = Affine::Compose(centre, 0, {1, 1});
    command.placement.localRect = {{-400, -60}, {800, 120}};
    command.text.text = std::move(text);
    command.text.font = std::move(font);
    command.text.size = 80;
    return command;
  }
  // Submits the commands in the order given as one frame; later ones cover earlier ones.
  void Draw(std::initializer_list<DrawCommand> commands) {
    DrawList list;
    for (const DrawCommand& command : commands) list.Add(command);
    renderer->Draw(list, window->Fit({1080, 1920}));
  }
  test::Rgba PixelAt(int x, int y) const {
    const SdlPtr<SDL_Surface> pixels = window->ReadPixels();
    // Rows are stepped by the pitch, which may be larger than the width times four bytes.
    const Uint8* p = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  test::TempFolder folder;
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(RendererTest, MissingAndBrokenPicturesAreLoggedOnceWithTheirPathAndDrawNothing) {
  test::LogCapture log;
  // Three frames, so a message repeated on each draw would be counted three times.
  for (int frame = 0; frame < 3; ++frame) Draw({Picture("nope", {-250, 0}, {300, 300}), Picture("bad", {250, 0}, {300, 300})});
  EXPECT_EQ(log.Count("pictures/nope"), 1);
  EXPECT_EQ(log.Count("bad.svg"), 1);
  EXPECT_TRUE(log.Contains("======="));
  EXPECT_TRUE(PixelAt(145, 480).Near(test::kBlack)) << "nothing inside the missing picture";
  // Its left edge is at canvas x -400, pixel 70.
  const test::Rgba edge = PixelAt(71, 480);
#ifdef NDEBUG
  EXPECT_TRUE(edge.Near(test::kBlack)) << edge;
#else
  EXPECT_TRUE(edge.Near({255, 0, 255, 255})) << "debug builds outline what is missing: " << edge;
#endif
}

// On screen the sizes are 100, 107.5 and 200 pixels. The second is near enough to stretch the
// first texture; the third gets its own, and the first stays cached beside it.
TEST_F(RendererTest, APictureIsRasterisedAgainOnlyWhenItsSizeChangesAStep) {
  Draw({Picture("red", {0, 0}, {200, 200})});
  EXPECT_EQ(renderer->Pictures().TextureCount(), 1u);
  Draw({Picture("red", {0, 0}, {215, 215})});
  EXPECT_EQ(renderer->Pictures().TextureCount(), 1u) << "a punch of a few percent reuses the texture";
  Draw({Picture("red", {0, 0}, {400, 400})});
  EXPECT_EQ(renderer->Pictures().TextureCount(), 2u);
  EXPECT_TRUE(PixelAt(270, 480).Near(test::kRed));
}

TEST_F(RendererTest, OffscreenTheWindowDrawsInSoftwareWhateverIsAsked) {
  EXPECT_TRUE(window->IsSoftware());
  std::string error;
  // A second window, opened beside the fixture's, that asks for acceleration and still has to come
  // up in software.
  const std::unique_ptr<SdlWindow> forced =
      SdlWindow::Open({.offscreen = true, .vsync = false, .renderer = SdlRendererChoice::Accelerated}, error);
  ASSERT_TRUE(forced) << error;
  EXPECT_TRUE(forced->IsSoftware());
}

TEST_F(RendererTest, PastItsCapThePictureCacheFreesTheLeastRecentlyDrawn) {
  folder.Write("pictures/green.svg", test::SquareSvg("#00ff00"));
  const Assets assets({folder.Path()});
  // Measures what one picture costs, so the cap below is exactly two pictures whatever a texture
  // takes. All of them are the same size, so they cost the same.
  PictureCache measure(window->Renderer(), assets);
  ASSERT_TRUE(measure.Get("red", {100, 100}));
  const size_t one = measure.RasterisedBytes();
  PictureCache cache(window->Renderer(), assets, 2 * one);
  // Acts as a whole frame that draws one picture. The returned pointer tells whether a later frame
  // got the same texture.
  const auto frame = [&cache](const char* picture) {
    const PictureCache::Texture* texture = cache.Get(picture, {100, 100});
    cache.EndFrame();
    return texture ? texture->texture : nullptr;
  };
  SDL_Texture* red = frame("red");
  frame("blue");
  EXPECT_EQ(frame("red"), red) << "within the cap nothing is freed";
  // A third picture exceeds the cap. The draws so far ran red, blue, red, so blue is the oldest
  // and is freed.
  frame("green");
  EXPECT_EQ(cache.TextureCount(), 2u);
  EXPECT_LE(cache.RasterisedBytes(), 2 * one);
  EXPECT_EQ(frame("red"), red) << "blue went first: it was drawn the longest ago";
}

TEST_F(RendererTest, WhatAFrameKeepsFromTheLastNeverShowsStalePixels) {
  const DrawCommand background = Picture("red", {0, 0}, {1080, 1920});
  std::vector<DrawCommand> still;
  // Twelve small squares that never change, giving each frame a run of commands equal to the last
  // frame's between the background and the moving square.
  for (int i = 0; i < 12; ++i) still.push_back(Picture("red", {-400.0f + float(i) * 10, 800}, {20, 20}));
  const auto frame = [&](const DrawCommand& first, Vec2 moving, bool cover) {
    DrawList list;
    list.Add(first);
    for (const DrawCommand& command : still) list.Add(command);
    list.Add(Picture("blue", moving, {100, 100}));
    if (cover) list.Add(Picture("blue", {0, 0}, {1080, 1920}));
    renderer->Draw(list, window->Fit({1080, 1920}));
  };
  // Repeats an identical frame so that anything kept between frames is in use before something
  // changes. Canvas x -200 is pixel 270 - 100 = 170.
  for (int i = 0; i < 3; ++i) frame(background, {-200, 0}, false);
  EXPECT_TRUE(PixelAt(170, 480).Near(test::kBlue)) << "the square where it stood";
  frame(background, {200, 0}, false);
  EXPECT_TRUE(PixelAt(170, 480).Near(test::kRed)) << "the square moved away";
  EXPECT_TRUE(PixelAt(370, 480).Near(test::kBlue)) << "and shows where it went";
  // Only the first command differs here. Pixel (20, 20) lies away from the small squares and the
  // moving one, so it shows the background alone.
  frame(Picture("blue", {0, 0}, {1080, 1920}), {200, 0}, false);
  EXPECT_TRUE(PixelAt(20, 20).Near(test::kBlue)) << "a changed background is drawn again";
  frame(background, {200, 0}, true);
  EXPECT_TRUE(PixelAt(20, 20).Near(test::kBlue)) << "a cover over the whole canvas hides the rest";
  frame(background, {200, 0}, false);
  EXPECT_TRUE(PixelAt(20, 20).Near(test::kRed)) << "and what it hid is back once it goes";
}

TEST_F(RendererTest, ACountingLabelDoesNotPileUpTextures) {
  // Makes 400 different texts; keeping a texture for each would go far past the limit below.
  for (int frame = 0; frame < 400; ++frame) Draw({Label(std::to_string(frame), {0, 0})});
  EXPECT_LT(renderer->Texts().TextureCount(), 150u);
  // Counts bright pixels along the middle row, which crosses the digits of the centred label.
  const auto bright = [this] {
    int n = 0;
    for (int x = 200; x < 340; ++x) n += PixelAt(x, 480).r > 200;
    return n;
  };
  EXPECT_GT(bright(), 5) << "the last count is drawn";
}

TEST_F(RendererTest, AMissingFontIsLoggedOnceAndTheTextStillShows) {
  test::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) Draw({Label("HELLO", {0, 0}, "nope")});
  EXPECT_EQ(log.Count("Missing font 'nope'"), 1);
  EXPECT_EQ(log.Count("DejaVuSans-Bold.ttf"), 1) << "the display font falls back once, with a log line";
  int bright = 0;
  // Scans the middle row through the text, so a fallback that logged but drew nothing would fail.
  for (int x = 150; x < 390; ++x) bright += PixelAt(x, 480).r > 200;
  EXPECT_GT(bright, 10);
}

}  // namespace
}  // namespace kf

// Turned and scaled pictures copied from their kept shapes look as they do drawn by SDL: the
// same frames drawn with the copies on and off match within the blenders' rounding, for turns,
// mirrors, shears, scales, tints, fades, clips, fills and sub-pixel moves, and for the real
// figures; and the kept shapes stay under their byte cap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_collector.h"
#include "engine/skeleton/gallery.h"
#include "offscreen_fixture.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/shape_cache.h"
#include "support/test_world.h"

namespace kf {
namespace {

// The blenders of upright copies and of triangles round a channel differently by a few steps.
constexpr int kBlendRounding = 6;

class ShapeCacheTest : public test::OffscreenWindowTest {
 protected:
  ShapeCacheTest() {
    // Halves, a stripe and a see-through corner, so a turn, a mirror or a shift shows.
    folder.Write("pictures/flag.svg",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                 "<rect width=\"60\" height=\"80\" fill=\"#e02020\"/><rect x=\"60\" width=\"60\" height=\"80\" fill=\"#2040e0\"/>"
                 "<rect y=\"10\" width=\"120\" height=\"12\" fill=\"#20c040\"/>"
                 "<rect x=\"90\" y=\"55\" width=\"30\" height=\"25\" fill=\"#ffff00\" fill-opacity=\"0.4\"/></svg>");
  }

  /// Draws every frame with the copies on and with them off, and compares the two each time.
  void ExpectTheSameFrames(const Assets& assets, int frames, const std::function<DrawList(int)>& frameAt) {
    SdlRenderer copies(window->Renderer(), assets);
    SdlRenderer triangles(window->Renderer(), assets);
    triangles.SetShapeCopies(false);
    const Letterbox box = window->Fit({1080, 1920});
    // Past a rasterising budget the picture cache stands in near sizes for a frame, as time
    // allows; both draw from full caches.
    for (SdlRenderer* renderer : {&copies, &triangles})
      for (size_t pictures = SIZE_MAX; renderer->Pictures().TextureCount() != pictures;) {
        pictures = renderer->Pictures().TextureCount();
        renderer->Draw(frameAt(0), box);
      }
    for (int frame = 0; frame < frames; ++frame) {
      const DrawList list = frameAt(frame);
      copies.Draw(list, box);
      const SdlPtr<SDL_Surface> copied = window->ReadPixels();
      triangles.Draw(list, box);
      const SdlPtr<SDL_Surface> drawn = window->ReadPixels();
      ASSERT_TRUE(copied && drawn);
      int differing = 0, shown = 0;
      for (int y = 0; y < drawn->h; ++y) {
        const auto* a = static_cast<const Uint8*>(copied->pixels) + y * copied->pitch;
        const auto* b = static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch;
        for (int x = 0; x < drawn->w * 4; x += 4) {
          int most = 0;
          for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(a[x + c]) - int(b[x + c])));
          differing += most > kBlendRounding;
          shown += b[x] != 0x30 || b[x + 1] != 0x30;
        }
      }
      EXPECT_EQ(differing, 0) << "frame " << frame;
      EXPECT_GT(shown, 1000) << "frame " << frame << " draws something";
    }
    EXPECT_GT(copies.Shapes().ShapeCount(), 0u) << "shapes were kept and copied";
  }

  test::TempFolder folder;
};

DrawCommand Background() {
  DrawCommand command;
  command.placement.localRect = {{-540, -960}, {1080, 1920}};
  command.rect.color = Color::Hex(0x303030);
  return command;
}

DrawCommand Flag(const Affine& transform) {
  DrawCommand command;
  command.kind = DrawCommand::Kind::Picture;
  command.placement.transform = transform;
  command.placement.localRect = {{-120, -80}, {240, 160}};
  command.picture.picture = "flag";
  return command;
}

TEST_F(ShapeCacheTest, PicturesCopiedLookAsSdlDrawsThem) {
  struct Case {
    const char* what;
    Affine local;  ///< Around the cell's centre.
    std::function<void(DrawCommand&)> dress = [](DrawCommand&) {};
  };
  const Affine shear = Affine::Compose({}, 0, {1.6f, 0.7f}) * Affine::Compose({}, 25, {1, 1});
  const std::vector<Case> cases = {
      {"upright, a little smaller than rasterised", Affine::Compose({}, 0, {0.93f, 0.93f})},
      {"upright, scaled and cut by a clip", Affine::Compose({}, 0, {0.93f, 0.93f}),
       [](DrawCommand& c) { c.placement.clip = Rect{{-90, -50}, {150, 300}}; }},
      {"upright and faded", Affine::Compose({}, 0, {1.1f, 0.9f}), [](DrawCommand& c) { c.picture.tint.a = 0.6f; }},
      {"an exact quarter turn, whose corners line up", Affine{0, 1, -1, 0, 0, 0}},
      {"a slight turn", Affine::Compose({}, 3, {1, 1})},
      {"a turn", Affine::Compose({}, 33, {1, 1})},
      {"a quarter turn", Affine::Compose({}, 90, {1, 1})},
      {"past a half turn", Affine::Compose({}, 181.5f, {0.8f, 0.8f})},
      {"turned back", Affine::Compose({}, -12, {1.3f, 1.3f})},
      {"mirrored", Affine::Compose({}, 20, {-1, 1})},
      {"upside down mirrored", Affine::Compose({}, -40, {1, -0.9f})},
      {"sheared", shear},
      {"tinted", Affine::Compose({}, 15, {1, 1}), [](DrawCommand& c) { c.picture.tint = Color{1, 0.5f, 0.2f, 1}; }},
      {"faded", Affine::Compose({}, 50, {1, 1}), [](DrawCommand& c) { c.picture.tint.a = 0.45f; }},
      {"clipped", Affine::Compose({}, 28, {1, 1}), [](DrawCommand& c) { c.placement.clip = Rect{{-60, -40}, {100, 300}}; }},
      {"filled part way", Affine::Compose({}, 10, {1, 1}),
       [](DrawCommand& c) {
         c.picture.fill = FillMethod::Horizontal;
         c.picture.fillAmount = 0.6f;
       }},
      {"a turned dial", Affine::Compose({}, 22, {1, 1}),
       [](DrawCommand& c) {
         c.picture.fill = FillMethod::Radial360;
         c.picture.fillAmount = 0.3f;
       }},
  };
  // Each frame moves everything by a fraction of a pixel, so shapes come back on other pixels.
  const float moves[] = {0.0f, 0.37f, 1.81f, 0.0f, 2.55f, 0.37f};
  ExpectTheSameFrames(Assets({folder.Path()}), int(std::size(moves)) * 2, [&](int frame) {
    DrawList list;
    list.Add(Background());
    for (size_t i = 0; i < cases.size(); ++i) {
      const Vec2 cell{-360.0f + 360.0f * float(i % 3), 760.0f - 330.0f * float(i / 3)};
      const float move = moves[size_t(frame) % std::size(moves)];
      DrawCommand command = Flag(Affine::Compose(cell + Vec2{move, -move * 0.6f}, 0, {1, 1}) * cases[i].local);
      cases[i].dress(command);
      if (command.placement.clip) command.placement.clip->min += cell;
      list.Add(std::move(command));
    }
    return list;
  });
}

TEST_F(ShapeCacheTest, TheFiguresLookTheSameCopied) {
  test::TestWorld world;
  world.world().Scenes().Load(RegisterGalleryScene(world.world().Scenes()).front());
  world.Step(2);
  ExpectTheSameFrames(Assets(Assets::DefaultRoots()), 3, [&](int) {
    DrawList list;
    CollectDrawList(world.world(), list);
    return list;
  });
}

TEST_F(ShapeCacheTest, KeptShapesStayUnderTheirByteCap) {
  constexpr size_t kCap = 160 * 1024;
  ShapeCache cache(window->Renderer(), kCap);
  const SdlPtr<SDL_Texture> texture(SDL_CreateTexture(window->Renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 64, 64));
  ASSERT_TRUE(texture);
  const SDL_Rect clip{0, 0, 540, 960};
  for (int turn = 1; turn <= 40; ++turn) {
    const Affine place = Affine::Compose({200, 300}, float(turn) * 7.0f, {20, 20});
    const auto at = [&](Vec2 corner, Vec2 uv) {
      const Vec2 p = place.Apply(corner);
      return SDL_Vertex{{p.x, p.y}, {255, 255, 255, 255}, {uv.x, uv.y}};
    };
    const SDL_Vertex a = at({-1, -1}, {0, 0}), b = at({1, -1}, {1, 0}), c = at({1, 1}, {1, 1}), d = at({-1, 1}, {0, 1});
    const SDL_Vertex quad[] = {a, b, c, a, c, d};
    EXPECT_TRUE(cache.DrawTriangles(texture.get(), quad, clip));
    cache.EndFrame();
    EXPECT_LE(cache.Bytes(), kCap) << "after turn " << turn;
  }
  EXPECT_GT(cache.ShapeCount(), 0u);
}

}  // namespace
}  // namespace kf

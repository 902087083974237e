#pragma once
// An offscreen window and a world to draw, over a folder of test pictures, with the frame read
// back as pixels. The world's canvas is 1080 x 1920 units; in the default 540 x 960 window a
// canvas point (x, y) is the pixel (270 + x / 2, 480 - y / 2).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/picture_sizes.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/sdl_support.h"
#include "platform/temp_folder.h"

namespace kf::test {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  bool Near(Rgba o, int tolerance = 12) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
};
inline std::ostream& operator<<(std::ostream& out, Rgba c) { return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};

/// A frame read back from a PNG, as the screenshot command writes it.
class Frame {
 public:
  explicit Frame(const std::string& png) : surface_(IMG_Load(png.c_str())) {}
  bool Valid() const { return surface_ != nullptr; }
  int Width() const { return surface_ ? surface_->w : 0; }
  int Height() const { return surface_ ? surface_->h : 0; }
  Rgba At(int x, int y) const {
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * surface_->format->BytesPerPixel, surface_->format->BytesPerPixel);
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
  }
  /// The pixel showing canvas point `canvas` in a 540 x 960 window.
  Rgba AtCanvas(Vec2 canvas) const { return At(int(270 + canvas.x / 2), int(480 - canvas.y / 2)); }
  /// Pixels in the rectangle (x0, y0)-(x1, y1) for which `test` holds.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(At(x, y));
    return n;
  }

 private:
  SdlPtr<SDL_Surface> surface_;
};

inline std::string SquareSvg(const char* colour, int width = 100, int height = 100) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\"><rect width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" + colour + "\"/></svg>";
}

class OffscreenTest : public ::testing::Test {
 protected:
  OffscreenTest() {
    folder.Write("pictures/red.svg", SquareSvg("#ff0000"));
    folder.Write("pictures/white.svg", SquareSvg("#ffffff"));
    folder.Write("pictures/wide.svg", SquareSvg("#0000ff", 200, 100));
    folder.Write("pictures/bad.svg", "<svg this is not a picture");
    previousSizes_ = PictureSizes::Install(std::make_shared<AssetPictureSizes>(Assets({folder.Path()})));
  }
  ~OffscreenTest() override { PictureSizes::Install(previousSizes_); }

  /// Opens the window; false (and a test failure) when it cannot.
  void Open(Vec2 windowSize = {540, 960}) {
    SdlPlatformOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.sound = false;
    options.windowSize = windowSize;
    options.assetRoots = {folder.Path()};
    options.events = &events;
    std::string error;
    platform = SdlPlatform::Open(options, error);
    ASSERT_TRUE(platform) << error;
    world = std::make_unique<World>(platform->Services());
  }

  /// Runs a frame, draws it, and reads it back.
  Frame Draw() {
    world->Step();
    platform->Render(*world);
    const std::string png = (folder.Path() / "frame.png").string();
    EXPECT_TRUE(platform->SavePng(png));
    return Frame(png);
  }

  TempFolder folder;
  AppEvents events;
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<World> world;

 private:
  std::shared_ptr<PictureSizes> previousSizes_;
};

/// SDL started by hand around one offscreen window, for the parts below the platform.
class OffscreenWindowTest : public ::testing::Test {
 protected:
  OffscreenWindowTest() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    started_ = SDL_Init(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0;
    std::string error;
    if (started_) window = SdlWindow::Open({.offscreen = true, .vsync = false}, error);
  }
  ~OffscreenWindowTest() override {
    window.reset();
    TTF_Quit();
    SDL_Quit();
    SDL_TLSCleanup();
  }
  void SetUp() override { ASSERT_TRUE(started_ && window) << SDL_GetError(); }

  std::unique_ptr<SdlWindow> window;

 private:
  bool started_ = false;
};

}  // namespace kf::test

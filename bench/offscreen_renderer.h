#pragma once
// SDL, one offscreen window and its software renderer over the build's assets, for the
// benchmarks that draw.

#include <memory>
#include <string>

#include "engine/assets/assets.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"

namespace kf {

/// SDL, one offscreen window and its renderer over the build's assets.
struct OffscreenRenderer {
  OffscreenRenderer() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    std::string error;
    window = SdlWindow::Open({.offscreen = true, .vsync = false}, error);
    if (window) renderer = std::make_unique<SdlRenderer>(window->Renderer(), Assets(Assets::DefaultRoots()));
  }
  ~OffscreenRenderer() {
    renderer.reset();
    window.reset();
    TTF_Quit();
    SDL_Quit();
    SDL_TLSCleanup();
  }
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<SdlRenderer> renderer;
};

}  // namespace kf

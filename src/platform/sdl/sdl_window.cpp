/*
 * Opens a window with a renderer on it, measures it in pixels and in points, and presents frames
 * or reads them back. The window comes first because SDL creates the renderer for it, and an
 * object exists only once both were made. Failures while opening come back as null with a message,
 * while later ones are at most logged.
 */
#include "platform/sdl/sdl_window.h"

#include <cmath>

#include "engine/log/log.h"

namespace kf {
namespace {

// An offscreen window goes straight to software, even when Accelerated was asked for. Only
// Automatic falls back from a failed accelerated attempt, and `vsynced` stays false for software.
SdlPtr<SDL_Renderer> MakeRenderer(SDL_Window* window, const SdlWindowOptions& options, bool& vsynced) {
  vsynced = false;
  const bool vsync = options.vsync;
  if (!options.offscreen && options.renderer != SdlRendererChoice::Software) {
    const Uint32 flags = Uint32(SDL_RENDERER_ACCELERATED) | (vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer, &info);
      // The driver may not honour the vsync request, so the answer is read from the renderer it
      // made.
      vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
      Log::Info(Concat("Drawing with SDL's ", info.name ? info.name : "accelerated", " renderer"));
      return SdlPtr<SDL_Renderer>(renderer);
    }
    // Returning without another SDL call leaves the reason in SDL_GetError for Open to report.
    if (options.renderer == SdlRendererChoice::Accelerated) return nullptr;
    Log::Info(Concat("No accelerated renderer (", SDL_GetError(), "); drawing in software"));
  }
  return SdlPtr<SDL_Renderer>(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, std::string& error) {
  const Uint32 flags = Uint32(SDL_WINDOW_RESIZABLE) | Uint32(SDL_WINDOW_ALLOW_HIGHDPI) |
                      Uint32(options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SdlPtr<SDL_Window> window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             int(std::lround(options.size.x)), int(std::lround(options.size.y)), flags));
  if (!window) {
    error = Concat("cannot open a window: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window.get(), 135, 240);
  bool vsynced = false;
  SdlPtr<SDL_Renderer> renderer = MakeRenderer(window.get(), options, vsynced);
  if (!renderer) {
    error = Concat("cannot draw in the window: ", SDL_GetError());
    return nullptr;
  }
  // SDL's default for fills and lines is no blending, which would make translucent ones overwrite
  // what is below.
  SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
  return std::unique_ptr<SdlWindow>(new SdlWindow(std::move(window), std::move(renderer), vsynced));
}

// Members are destroyed in reverse order of declaration, so the renderer goes before the window it
// draws in; keep `window_` declared first.
SdlWindow::SdlWindow(SdlPtr<SDL_Window> window, SdlPtr<SDL_Renderer> renderer, bool vsync)
    : window_(std::move(window)), renderer_(std::move(renderer)), vsync_(vsync) {}

// At a display scale of 2, a window of 540 by 960 points gives 1080 by 1920 here. If the renderer
// cannot tell, the window's size in points stands in.
Vec2 SdlWindow::OutputPixels() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0) SDL_GetWindowSize(window_.get(), &w, &h);
  return {float(w), float(h)};
}

Vec2 SdlWindow::WindowPoints() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {float(w), float(h)};
}

void SdlWindow::ToggleFullscreen() {
  // The desktop kind of fullscreen keeps the screen's video mode; 0 goes back to a window.
  const Uint32 mode = IsFullscreen() ? 0u : Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(window_.get(), mode) != 0) Log::Info(Concat("Cannot change fullscreen: ", SDL_GetError()));
}

bool SdlWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindow::SetSize(Vec2 points) { SDL_SetWindowSize(window_.get(), int(std::lround(points.x)), int(std::lround(points.y))); }

// A failed query counts as not software.
bool SdlWindow::IsSoftware() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlWindow::Present() { SDL_RenderPresent(renderer_.get()); }

// Call this before Present, after which SDL leaves the back buffer's contents undefined. The
// surface has the output's pixel size, so a high-DPI frame is read whole.
SdlPtr<SDL_Surface> SdlWindow::ReadPixels() const {
  const Vec2 size = OutputPixels();
  SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, int(size.x), int(size.y), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
    Log::Error(Concat("Cannot read the frame back: ", SDL_GetError()));
    return nullptr;
  }
  return surface;
}

}  // namespace kf

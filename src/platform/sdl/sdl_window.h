#pragma once
// The game's window and its SDL renderer: resizable, portrait by default, high-DPI aware, with a
// fullscreen toggle. Offscreen (SDL's offscreen video driver, chosen before SDL starts) it draws
// with the software renderer and needs no display. SDL's video must be initialised first.

#include <memory>
#include <string>

#include "engine/math/vec2.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_renderer_choice.h"
#include "platform/sdl/sdl_support.h"

namespace kf {

struct SdlWindowOptions {
  std::string title = "Keepfall";
  Vec2 size{540.0f, 960.0f};  ///< Window points.
  bool offscreen = false;
  bool vsync = true;
  /// Offscreen windows always draw in software.
  SdlRendererChoice renderer = SdlRendererChoice::Automatic;
};

class SdlWindow {
 public:
  /// Null, with SDL's reason in `error`, when no window or renderer can be made.
  static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, std::string& error);

  SDL_Window* Window() const { return window_.get(); }
  SDL_Renderer* Renderer() const { return renderer_.get(); }

  /// The drawable size: larger than the window size on a high-DPI screen.
  Vec2 OutputPixels() const;
  /// The size pointer positions are reported in.
  Vec2 WindowPoints() const;
  Letterbox Fit(Vec2 referenceResolution) const { return Letterbox::Fit(referenceResolution, OutputPixels(), WindowPoints()); }

  void ToggleFullscreen();
  bool IsFullscreen() const;
  void SetSize(Vec2 points);
  bool IsVsynced() const { return vsync_; }
  /// True when the renderer draws in software.
  bool IsSoftware() const;

  void Present();
  /// What the renderer has drawn since the last Present, as RGBA pixels; null on failure.
  SdlPtr<SDL_Surface> ReadPixels() const;

 private:
  SdlWindow(SdlPtr<SDL_Window> window, SdlPtr<SDL_Renderer> renderer, bool vsync);

  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> renderer_;
  bool vsync_ = false;
};

}  // namespace kf

#pragma once
// The desktop platform in one piece, for the app: SDL started, the window and its renderer, the
// pointer and keys, sound, and the device services the game asks for. This header keeps SDL out
// of the app; everything else in this folder is SDL's own.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/math/vec2.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform_services.h"

namespace kf {

class World;

struct SdlPlatformOptions {
  std::string title = "Keepfall";
  Vec2 windowSize{540.0f, 960.0f};  ///< Window points.
  /// Draws with no display at all: SDL's offscreen video driver and the software renderer.
  bool offscreen = false;
  bool vsync = true;
  /// False plays nothing but keeps time for the game (as with no sound device).
  bool sound = true;
  std::vector<std::filesystem::path> assetRoots = Assets::DefaultRoots();
  /// False leaves the mouse and fingers out of the game (a replay drives the pointer).
  bool pointerInput = true;
  /// Where pause, back and quit are raised; must outlive the platform.
  AppEvents* events = &AppEvents::Global();
};

class SdlPlatform {
 public:
  /// Starts SDL and opens the window; null, with the reason in `error`, when that cannot be done
  /// (on a machine with no display, for one). With no sound device the game plays silently.
  static std::unique_ptr<SdlPlatform> Open(const SdlPlatformOptions& options, std::string& error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// The services a World is made with; they outlive every world made on them.
  PlatformServices& Services();

  /// Handles pending window, key and pointer events; pointer input is queued on `world`'s
  /// router. False once the window has been asked to close.
  bool PumpEvents(World& world);
  /// Draws the world's active tree, letterboxed in the window. Present() shows it.
  void Render(World& world);
  void Present();
  /// Writes what Render drew last as a PNG; false, logged and said in `error`, when it cannot.
  bool SavePng(const std::filesystem::path& file, std::string* error = nullptr);

  /// The drawable size in pixels and the window size in points.
  Vec2 OutputPixels() const;
  Vec2 WindowPoints() const;
  void SetWindowSize(Vec2 points);
  bool IsVsynced() const;

 private:
  struct Parts;
  explicit SdlPlatform(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace kf

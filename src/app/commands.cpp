#include "app/commands.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/command_line.h"
#include "app/scenes.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_controller.h"
#include "core/popup_manager.h"
#include "core/popup_type.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_scaler.h"
#include "platform/null/null_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace kf {
namespace {

constexpr const char* kNoDisplayAdvice =
    "Keepfall needs a display for its window. On a machine without one, run it on a virtual display:\n"
    "  xvfb-run ./keepfall.sh play\n"
    "or step it without a window:\n"
    "  ./keepfall.sh play --headless --frames 600\n";

Vec2 WindowSizeOf(const CommandLine& line) {
  return line.size ? Vec2{float(line.size->width), float(line.size->height)} : Vec2{540.0f, 960.0f};
}

WorldSettings SettingsFor(const SdlPlatform& platform) { return {ReferenceResolutionFor(platform.OutputPixels())}; }

bool SceneHasPopup(World& world, PopupType type) {
  for (const PopupManager* manager : world.SceneRoot().GetComponentsInChildren<PopupManager>(true)) {
    if (manager->Has(type)) return true;
  }
  return false;
}

/// Opens the popup named `name` through the scene's popup manager and lets it spring open.
bool OpenPopupForScreenshot(World& world, const std::string& name) {
  const std::optional<PopupType> type = PopupTypeNamed(name);
  if (!type) {
    std::string known;
    for (std::string_view each : kPopupTypeNames) known += Concat(known.empty() ? "" : ", ", each);
    std::fprintf(stderr, "keepfall: there is no popup type '%s' (known: %s)\n", name.c_str(), known.c_str());
    return false;
  }
  if (!SceneHasPopup(world, *type)) {
    std::fprintf(stderr, "keepfall: the scene '%s' has no popup '%s'\n", world.Scenes().ActiveName().c_str(),
                 name.c_str());
    return false;
  }
  MainController::OpenPopup(*type);
  for (float waited = 0.0f; waited < 2.0f * PopupManager::kScaleSeconds; waited += Clock::kFixedStep) {
    world.Step(Clock::kFixedStep);
  }
  return true;
}

/// Sleeps what is left of a frame at `framesPerSecond`, unless vsync already waited for it.
void WaitForNextFrame(std::chrono::steady_clock::time_point frameStart, int framesPerSecond) {
  if (framesPerSecond <= 0) return;
  const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
  const auto elapsed = std::chrono::steady_clock::now() - frameStart;
  if (elapsed < frame) std::this_thread::sleep_for(frame - elapsed);
}

}  // namespace

int RunHeadless(const CommandLine& line) {
  NullPlatform platform;
  platform.services.isEditor = line.dev;
  World world(platform.services);
  RegisterScenes(world, line);
  const int64_t frames = line.frames.value_or(1);
  for (int64_t i = 0; i < frames; ++i) world.Step(Clock::kFixedStep);
  QuitGame();
  std::printf("%s\n", world.Scenes().ActiveName().c_str());
  return 0;
}

int RunWindowed(const CommandLine& line) {
  SdlPlatformOptions options;
  options.windowSize = WindowSizeOf(line);
  std::string error;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "keepfall: cannot open the window (%s).\n%s", error.c_str(), kNoDisplayAdvice);
    return 1;
  }
  platform->Services().isEditor = line.dev;
  World world(platform->Services(), SettingsFor(*platform));
  RegisterScenes(world, line);

  using SteadyClock = std::chrono::steady_clock;
  auto previous = SteadyClock::now();
  for (int64_t frame = 1;; ++frame) {
    const auto frameStart = SteadyClock::now();
    const bool open = platform->PumpEvents(world);
    world.Step(std::chrono::duration<float>(frameStart - previous).count());
    previous = frameStart;
    platform->Render(world);
    platform->Present();
    if (!open || (line.frames && frame >= *line.frames)) break;
    WaitForNextFrame(frameStart, platform->Services().screen->TargetFrameRate());
  }
  QuitGame();
  return 0;
}

int RunScreenshot(const CommandLine& line) {
  if (line.out.empty()) {
    std::fprintf(stderr, "keepfall: screenshot needs --out FILE.png\n");
    return 2;
  }
  SdlPlatformOptions options;
  options.offscreen = true;
  options.vsync = false;
  options.sound = false;
  options.windowSize = WindowSizeOf(line);
  std::string error;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "keepfall: cannot draw offscreen (%s)\n", error.c_str());
    return 1;
  }
  World world(platform->Services(), SettingsFor(*platform));
  if (!RegisterScenes(world, line, line.scene)) {
    std::fprintf(stderr, "keepfall: there is no scene named '%s'\n", line.scene.c_str());
    return 2;
  }
  // A scene opened directly sees the save and the catalogues as the boot would have read them.
  if (!line.scene.empty()) LoadingScene::LoadResources(LevelConfig::Instance(&world));
  // The scene opens at the end of the first frame; a popup waits for the scene's opening fade.
  constexpr int64_t kSceneSettleFrames = 72;
  const int64_t frames = std::max<int64_t>(line.popup.empty() ? 1 : kSceneSettleFrames, line.frames.value_or(1));
  for (int64_t i = 0; i < frames; ++i) world.Step(Clock::kFixedStep);
  if (!line.popup.empty() && !OpenPopupForScreenshot(world, line.popup)) return 2;
  platform->Render(world);
  if (!platform->SavePng(line.out)) return 1;
  platform->Present();
  std::printf("%s\n", line.out.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace kf

#include "app/commands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/scenes.h"
#include "app/window_loop.h"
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

/// The run's saves, or none with the reason said on stderr.
std::optional<Saves> OpenSavesOrSay(const CommandLine& line) {
  std::string error;
  std::optional<Saves> saves = OpenSaves(line, error);
  if (!saves) std::fprintf(stderr, "keepfall: %s\n", error.c_str());
  return saves;
}

/// A screenshot's folder must exist before any frame is drawn.
std::string OutputProblem(const std::filesystem::path& out) {
  const std::filesystem::path folder = out.parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return "cannot write " + out.string() + ": the folder " + folder.string() + " does not exist";
  if (std::filesystem::is_directory(out, ec)) return "cannot write " + out.string() + ": it is a folder";
  return {};
}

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

}  // namespace

int RunHeadless(const CommandLine& line) {
  const std::optional<Saves> saves = OpenSavesOrSay(line);
  if (!saves) return 1;
  NullPlatform platform;
  platform.services.isEditor = line.dev;
  World world(platform.services);
  RegisterScenes(world, line, *saves);
  const int64_t frames = line.frames.value_or(1);
  for (int64_t i = 0; i < frames; ++i) world.Step(Clock::kFixedStep);
  QuitGame();
  std::printf("%s\n", world.Scenes().ActiveName().c_str());
  return 0;
}

std::unique_ptr<SdlPlatform> OpenGameWindow(const CommandLine& line, SdlPlatformOptions options) {
  options.windowSize = WindowSizeOf(line);
  options.renderer = ParseRendererChoice(line.renderer).value_or(SdlRendererChoice::Automatic);
  std::string error;
  std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(options, error);
  if (!platform) {
    std::fprintf(stderr, "keepfall: cannot open the window (%s).\n%s", error.c_str(), kNoDisplayAdvice);
    return nullptr;
  }
  platform->Services().isEditor = line.dev;
  return platform;
}

int RunWindowed(const CommandLine& line) {
  const std::optional<Saves> saves = OpenSavesOrSay(line);
  if (!saves) return 1;
  std::unique_ptr<SdlPlatform> platform = OpenGameWindow(line);
  if (!platform) return 1;
  World world(platform->Services(), SettingsFor(*platform));
  RegisterScenes(world, line, *saves);

  WindowLoop loop;
  loop.frames = line.frames;
  RunWindowLoop(*platform, world, loop);
  QuitGame();
  return 0;
}

int RunScreenshot(const CommandLine& line) {
  if (line.out.empty()) {
    std::fprintf(stderr, "keepfall: screenshot needs --out FILE.png\n");
    return 2;
  }
  if (const std::string problem = OutputProblem(line.out); !problem.empty()) {
    std::fprintf(stderr, "keepfall: %s\n", problem.c_str());
    return 1;
  }
  const std::optional<Saves> saves = OpenSavesOrSay(line);
  if (!saves) return 1;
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
  if (!RegisterScenes(world, line, *saves, line.scene)) {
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
  if (std::string error; !platform->SavePng(line.out, &error)) {
    std::fprintf(stderr, "keepfall: cannot write %s: %s\n", line.out.c_str(), error.c_str());
    return 1;
  }
  platform->Present();
  std::printf("%s\n", line.out.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace kf

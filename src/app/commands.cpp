/*
 * Carries out a play or screenshot run up to its exit status: open the saves, get a platform
 * (null, windowed or offscreen), build a World on its services, register the scenes, then step it.
 * The play runs open the saves first, so a refused save ends them before a window appears. Saves
 * and platform are declared before the World and so outlive it. Failures are told on stderr;
 * status 2 means the command line asked for something impossible, 1 that the run itself failed.
 */
#include "app/commands.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/scenes.h"
#include "app/window_loop.h"
#include "engine/core/world.h"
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
  // The default is half the 1080 x 1920 canvas on each side, so it keeps the canvas's 9:16 shape.
  return line.size ? Vec2{float(line.size->width), float(line.size->height)} : Vec2{540.0f, 960.0f};
}

// Works from the pixels the opened platform reports, not the size asked for, so the platform must
// be open before the World is built.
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
  // A bare name such as shot.png has an empty parent path and means the current folder, so only a
  // named folder is tested.
  const std::filesystem::path folder = out.parent_path();
  // With an error code the tests return false instead of throwing, so a folder that cannot be
  // examined is reported as missing.
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return "cannot write " + out.string() + ": the folder " + folder.string() + " does not exist";
  if (std::filesystem::is_directory(out, ec)) return "cannot write " + out.string() + ": it is a folder";
  return {};
}

}  // namespace

int RunHeadless(const CommandLine& line) {
  const std::optional<Saves> saves = OpenSavesOrSay(line);
  if (!saves) return 1;
  NullPlatform platform;
  platform.services.isEditor = line.dev;
  World world(platform.services);
  RegisterScenes(world, line, *saves);
  // With --frames 0 the loop does not run and the active name is still printed; RunScreenshot
  // raises 0 to 1 instead.
  const int64_t frames = line.frames.value_or(1);
  for (int64_t i = 0; i < frames; ++i) world.Step(Clock::kFixedStep);
  QuitGame();
  std::printf("%s\n", world.Scenes().ActiveName().c_str());
  return 0;
}

std::unique_ptr<SdlPlatform> OpenGameWindow(const CommandLine& line, SdlPlatformOptions options) {
  // Overwrites any size the caller put in its options; the other options pass through.
  options.windowSize = WindowSizeOf(line);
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
  // An empty scene name passes, so only a name that was given and is not registered ends here.
  if (!RegisterScenes(world, line, *saves, line.scene)) {
    std::fprintf(stderr, "keepfall: there is no scene named '%s'\n", line.scene.c_str());
    return 2;
  }
  // The scene opens at the end of the first frame.
  const int64_t frames = std::max<int64_t>(1, line.frames.value_or(1));
  for (int64_t i = 0; i < frames; ++i) world.Step(Clock::kFixedStep);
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

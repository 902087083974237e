#include "app/commands.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/command_line.h"
#include "app/scenes.h"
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
  return line.size ? Vec2{float(line.size->width), float(line.size->height)} : Vec2{540.0f, 960.0f};
}

WorldSettings SettingsFor(const SdlPlatform& platform) { return {ReferenceResolutionFor(platform.OutputPixels())}; }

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
  options.renderer = ParseRendererChoice(line.renderer).value_or(SdlRendererChoice::Automatic);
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
  // The scene opens at the end of the first frame.
  const int64_t frames = std::max<int64_t>(1, line.frames.value_or(1));
  for (int64_t i = 0; i < frames; ++i) world.Step(Clock::kFixedStep);
  platform->Render(world);
  if (!platform->SavePng(line.out)) return 1;
  platform->Present();
  std::printf("%s\n", line.out.c_str());
  std::fflush(stdout);
  return 0;
}

}  // namespace kf

#pragma once
// The ways the program runs: with a window, headless on the fixed clock, or drawing one
// screenshot offscreen. Each returns the process's exit status.

#include <memory>

#include "platform/sdl/sdl_platform.h"

namespace kf {

struct CommandLine;

/// The game's window at the command line's size; null, having told the player why, when there
/// is no display.
std::unique_ptr<SdlPlatform> OpenGameWindow(const CommandLine& line, SdlPlatformOptions options = {});

/// Opens the window and runs the loop until it is closed (or --frames have run). With no
/// display it says so and suggests a virtual one.
int RunWindowed(const CommandLine& line);
/// Steps --frames fixed frames (1 unless given) and prints the active scene's name.
int RunHeadless(const CommandLine& line);
/// Steps --frames fixed frames with no display and writes the last one to --out as a PNG.
int RunScreenshot(const CommandLine& line);

}  // namespace kf

#pragma once
// The ways the program runs: with a window, headless on the fixed clock, or drawing one
// screenshot offscreen. Each returns the process's exit status.

namespace kf {

struct CommandLine;

/// Opens the window and runs the loop until it is closed (or --frames have run). With no
/// display it says so and suggests a virtual one.
int RunWindowed(const CommandLine& line);
/// Steps --frames fixed frames (1 unless given) and prints the active scene's name.
int RunHeadless(const CommandLine& line);
/// Steps --frames fixed frames with no display and writes the last one to --out as a PNG.
int RunScreenshot(const CommandLine& line);

}  // namespace kf

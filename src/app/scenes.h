#pragma once
// Which scenes the program runs: the game's own, the figure gallery for review, and the demo
// scene. Every way of running (window, headless, screenshot) goes through here, so all three
// show the same scenes.

#include <string>

namespace kf {

class World;
struct CommandLine;

/// Puts the game into `world` (its saves under the command line's data directory, its log
/// there too) and asks for `first` (the boot scene when empty); the switch happens at the end
/// of the next frame. False, having asked for nothing more, when no scene has that name.
bool RegisterScenes(World& world, const CommandLine& line, const std::string& first = "");

/// Tells the game the app is closing, so progress is saved as when it goes to the background.
void QuitGame();

}  // namespace kf

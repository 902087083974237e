#pragma once
// Which scenes the program runs: the game's own, or, while the game registers none, the demo
// scene. Every way of running (window, headless, screenshot) goes through here, so all three
// show the same scenes.

#include <string>

namespace kf {

class World;

/// Registers the scenes and asks for `first` (the first registered scene when empty); the switch
/// happens at the end of the next frame. False, having asked for nothing, when no scene has
/// that name.
bool RegisterScenes(World& world, const std::string& first = "");

}  // namespace kf

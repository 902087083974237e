#pragma once
// The scene "Arena" as content, made by code: the arena ground, the two teams on the field with
// their point badges, the level title, the gold total, home and replay, the upgrade panel (by
// gold and by advert) and Fight; the shared win and lose screens in the arena mode with their
// popups; an input blocker and the full-screen fade.

#include <vector>

#include "modes/arena/arena_level_config.h"

namespace kf {

class Object;

/// The scene builder registered as "Arena": the shipped arena levels.
void BuildArenaScene(Object& root);
/// The scene playing `levels` (in a cycle) instead of the shipped ones.
void BuildArenaSceneOf(Object& root, std::vector<ArenaLevelConfig> levels);

}  // namespace kf

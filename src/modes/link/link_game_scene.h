#pragma once
// The scene "LinkGame" as content, made by code: the background and the fight's stage (the
// king with his squad, the boss, the two doors), the two power bars with their avatars and
// numbers, the board's holder with the templates of a cell, a soldier, a stone and the flying
// sword icon, the finger's catcher, the tutorial hand, Home, Replay and Skip, the shared win and
// lose screens in the link mode with their popups, and the full-screen fade over everything.
// The level records are read here, so a scene shows the files as they stand.

#include <vector>

#include "modes/link/data/cell_game_data.h"

namespace kf {

class Object;
class SceneManager;

/// The scene builder registered as "LinkGame": the shipped records.
void BuildLinkGameScene(Object& root);
/// The scene playing `records` instead.
void BuildLinkGameScene(Object& root, std::vector<CellGameData> records);

/// Registers "LinkGame" and the review scene "LinkGame-Autoplay", in which a finger draws the
/// longest chain by itself, so a screenshot can show any moment of the fight.
void RegisterLinkScenes(SceneManager& scenes);

}  // namespace kf

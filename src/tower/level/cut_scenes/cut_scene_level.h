#pragma once
// What both cut scenes do with the level scene they play in: read their own level record, and
// clear the level's screen (title, corner buttons, top bar) away while they play.

#include <string_view>

#include "tower/data/level_config.h"

namespace kf {

struct GamePlayParts;

/// The level record of a cut scene ("level-config/level-cut-scene"...); a missing or broken file
/// is logged and reads as an empty level.
CastleModeConfig LoadCutSceneLevel(std::string_view asset);

/// Hides the title, the corner buttons and the top bar; with `keepHome` the home button stays.
void HideLevelScreen(const GamePlayParts& parts, bool keepHome = false);

}  // namespace kf

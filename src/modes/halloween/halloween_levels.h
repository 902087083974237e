#pragma once
// Which Halloween level is played: the event counts its levels on past the tenth, and level N
// plays catalogue entry N mod 10, so a finished event replays from its first level.

#include <cstdint>

#include "tower/data/level_config.h"

namespace kf {

/// The record of Halloween level `level` (0-based); a plain default when the catalogue is empty.
CastleModeConfig HalloweenLevelRecord(int32_t level);
/// Every Halloween level has been won once.
bool HalloweenEventComplete(int32_t level);

}  // namespace kf

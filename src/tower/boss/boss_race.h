#pragma once
// Builds the whole race of a boss level under a parent the level scene gives: the track with its
// lanes, finish line and doll, the guards, the runners, the top bar, the count-down and the fade
// cover. The race starts by itself once built and ends through GameController's win or loss.

#include "engine/core/object.h"
#include "tower/boss/minigame_boss.h"
#include "tower/data/level_config.h"

namespace kf {

struct BossRaceOptions {
  int computerRunners = 8;
  int guards = 2;
  /// Chance, in elevenths, that a computer runner is doomed at a green light.
  int doomOdds = 2;
};

/// The race's root object ("boss-race") is the last child of `parent`, covering it.
MinigameBoss& BuildBossRace(Object& parent, const CastleModeConfig& level, const BossRaceOptions& options = {});

}  // namespace kf

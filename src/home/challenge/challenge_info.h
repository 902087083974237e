#pragma once
// What one card of the challenge list shows about a "superhard" or "boss" level: its title, where
// the player stands with it (ahead of them, reached and skipped, paid but not won, won), how many
// castles it has, its reward and its price. Read from the level record and the progress store.

#include <cstdint>
#include <string>
#include <string_view>

#include "tower/data/level_config.h"

namespace kf {

enum class ChallengeState : int32_t {
  Fail = 0,     ///< paid, not yet won
  Pass = 1,     ///< won
  Lock = 2,     ///< still ahead of the player
  Skipped = 3,  ///< reached and skipped, never paid
};

struct ChallengeInfo {
  int32_t level = 0;
  std::string title;
  ChallengeState state = ChallengeState::Lock;
  int32_t nTowers = 0;  ///< castles of a "superhard" level; 0 for a race
  int32_t gold = 0;     ///< the record's reward
  int32_t diamond = 0;
  RequireCondition require;
};

/// Only these level types are listed.
bool IsChallengeLevelType(std::string_view levelType);
/// A premium level's card; every other listed type is the race.
bool IsPremiumLevelType(std::string_view levelType);

/// The card of level `level`, whose record is `record`, as the saved progress stands now.
ChallengeInfo MakeChallengeInfo(int32_t level, const CastleModeConfig& record);

}  // namespace kf

#pragma once
// How long a player takes to win a level along a sequence of drops, in game seconds from the
// moment play begins: a pause to think before each drop, the drag and the hero's action, the
// archers' volleys, the scroll on to each next castle and the hero's walk to a last occupant.
// The numbers follow the level scene's own timings. The ally's countdown of a timed rescue level
// is made from this by the generator and held against it by the level tool, and the autoplay
// proves it in the real scene.

#include <optional>
#include <vector>

#include "tower/data/battle_model.h"
#include "tower/data/level_config.h"

namespace kf {

/// The pause before each drop of a player who knows what to do but does not hurry.
inline constexpr float kPlayerThinkSeconds = 2.0f;

/// Seconds to win `level` by `drops` with `thinkSeconds` before each drop; none when the drops
/// do not win it.
std::optional<float> SecondsToWin(const CastleModeConfig& level, const std::vector<DropPlace>& drops,
                                  float thinkSeconds = kPlayerThinkSeconds, BattleOptions options = {});

/// The ally's countdown for a level a steady player wins in `secondsToWin`: a quarter more and a
/// few seconds to spare, in whole seconds, even.
float RescueCountdownFor(float secondsToWin);

}  // namespace kf

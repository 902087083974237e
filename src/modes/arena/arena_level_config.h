#pragma once
// Arena level records, as the files under assets/arena-config/ spell them, and the arena
// catalogue read from those files. A record holds the price and gain of one upgrade of the arena
// point and the four enemy formations met in a row, one a round. A field missing from a file
// keeps the default below. Play never stops on bad content: a missing or unreadable file, a
// record without four formations, or numbers out of range are named in a designer note and
// mended into a playable record (MakePlayable); the level tool reports the same faults.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class Assets;

/// One enemy formation.
struct ArenaTeamFormConfig {
  int point = 100;          ///< the formation's strength, shown above it
  int nCreeps = 1;          ///< enemy soldiers shown, 0 to kArenaMaxCreeps
  bool isHaveBoss = false;  ///< whether the boss figure takes part
  int bossSkin = 0;         ///< the boss's look, named by this number in decimal
};

inline constexpr int kArenaFormCount = 4;  ///< formations a level is played against, one a round
inline constexpr int kArenaMaxCreeps = 4;
inline constexpr int kArenaBossSkins = 5;  ///< the boss figure's looks "0" to "4"

/// One arena level.
struct ArenaLevelConfig {
  int damagePlus = 15;          ///< arena points one upgrade adds
  int goldUpgradeDamage = 500;  ///< gold one upgrade costs
  std::vector<ArenaTeamFormConfig> enemyTeamForms = std::vector<ArenaTeamFormConfig>(kArenaFormCount);
};

/// The arena levels shipped with the game, played in a cycle.
inline constexpr int kArenaLevelCount = 24;
/// "arena-config/level-0" to "arena-config/level-23".
std::vector<std::string> ArenaLevelAssets();

/// Reads a record from its file's text; on failure `error` says why and the record is the defaults.
ArenaLevelConfig ParseArenaLevel(std::string_view text, std::optional<std::string>& error);
/// The file's text: JSON with 2-space indents and a final newline, keys in a fixed order.
std::string ToFileText(const ArenaLevelConfig& level);

/// What is wrong with a record for play, one readable line each: not exactly four formations,
/// an upgrade that is free or gains nothing, a formation without a positive point, soldiers
/// outside 0 to 4, a boss look that does not exist, a formation with no figure at all.
std::vector<std::string> FindArenaFaults(const ArenaLevelConfig& level);

/// The record with every fault mended (missing formations repeat the last one, extra ones are
/// dropped, numbers out of range take their default or nearest sound value); each mend is
/// logged as a designer note naming `name`.
ArenaLevelConfig MakePlayable(ArenaLevelConfig level, std::string_view name);

/// Every shipped arena level, in play order, each playable: a missing or unreadable file is
/// noted and played as a record of defaults.
std::vector<ArenaLevelConfig> LoadArenaLevels(const Assets& assets);

/// The record for `arenaLevel` levels passed: the levels repeat in a cycle. `levels` not empty.
const ArenaLevelConfig& ArenaLevelFor(const std::vector<ArenaLevelConfig>& levels, int arenaLevel);

}  // namespace kf

#pragma once
// The arena's content for the level tool: the generator that writes the shipped arena levels
// from a seed, and the check of the shipped files. Every level asks for one more upgrade of the
// arena point than the level before (the first asks for none), at a price that rises by 50 gold
// a level, so the gold of a tower level or two, or one advert, pays for each next arena level.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "modes/arena/arena_level_config.h"

namespace kf {

struct ContentKind;

/// The arena point a player holds at arena level `index` after one upgrade a level, starting
/// from the saved default; the last formation of that level never asks for more.
int ArenaPointPlanned(int index);

/// The shipped arena levels made from `seed`: the same seed always gives the same records.
std::vector<ArenaLevelConfig> GenerateArenaLevels(std::uint64_t seed);

/// Writes the records as arena-config/level-N.json under the asset root `root`; false with
/// `error` said when a file cannot be written.
bool WriteArenaLevels(const std::vector<ArenaLevelConfig>& levels, const std::filesystem::path& root,
                      std::string& error);

/// Checks every shipped arena file under `root`, a line per level on `out`; returns how many
/// are missing, unreadable or faulty.
int CheckShippedArenaLevels(const std::filesystem::path& root, std::ostream& out);

/// The arena's entry for "keepfall levels check" and "keepfall levels generate".
ContentKind ArenaContentKind();

}  // namespace kf

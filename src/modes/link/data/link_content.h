#pragma once
// The link levels as content: the generator that makes them from a seed, the check that proves
// each one winnable and sound, and the kind that plugs both into "keepfall levels". No scene here.
//
// Difficulty rises along the levels: boards grow from 4 x 4 to 5 x 6, stones and start cells
// grow in number, and the share of the longest chain the player must find to beat the boss goes
// from about a half to almost all of it. Level 0 is the tutorial: one start cell at the top left
// of an open board, won by the top row alone.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "modes/link/data/cell_game_data.h"
#include "modes/link/data/longest_chain.h"

namespace kf {

struct ContentKind;

/// The link levels made from `seed`, kLinkLevelCount of them in play order.
std::vector<CellGameData> GenerateLinkLevels(std::uint64_t seed);

/// Content faults of one playable record, one readable line each: no start cell, no chain that
/// can win (a tie loses), a boss look that does not exist, and a winning chain worth more than
/// the power display can count before the drain.
std::vector<std::string> FindLinkLevelFaults(const CellGameData& level, const LongestChain& longest);

/// What the check found for one shipped record.
struct LinkLevelFigures {
  std::string name;
  std::optional<CellGameData> level;  ///< none when the file is missing or unplayable
  LongestChain longest;
  std::optional<int> cellsToWin;
  std::vector<std::string> faults;

  /// The share of the longest chain the player must find, 0 to 1.
  double ShareNeeded() const;
};

/// Reads and checks the shipped records under the asset root `assets`.
std::vector<LinkLevelFigures> CheckLinkLevels(const std::filesystem::path& assets);

/// Writes GenerateLinkLevels(seed) under the asset root `assets`; false with `error` said when a
/// file cannot be written.
bool WriteLinkLevels(std::uint64_t seed, const std::filesystem::path& assets, std::string& error);

/// The difficulty by blocks of levels, as docs/levels.md shows it.
void PrintLinkDifficultyTable(const std::vector<LinkLevelFigures>& levels, std::ostream& out);

/// The link levels for "keepfall levels check" and "keepfall levels generate".
ContentKind LinkContentKind();

}  // namespace kf

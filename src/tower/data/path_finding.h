#pragma once
// The designer's quick check that one castle can be cleared: a greedy walk that always takes
// the first floor, bottom up, whose front object leaves the hero with power above 0, and never
// revisits a choice. It ignores archers, locks and goals; LevelSolver gives the exact answer.

#include <optional>
#include <string>
#include <vector>

#include "tower/data/level_config.h"

namespace kf {

class PathFinding {
 public:
  using Path = std::vector<SlotConfig>;

  /// The start node (floor 0, no object, power `playerHealth`) and then one entry per object
  /// taken, in order, each with its `floor` and the hero's power after it (`playerHealth`);
  /// none when the walk stops before every object of the castle is taken. `castle` is copied,
  /// never changed.
  static std::optional<Path> FindPathToWin(const CastleConfig& castle, int playerHealth);

  /// "======NOTE FOR DESIGNER===PATH TO WIN====: " followed by " -> floor" per object taken,
  /// or the CANNOT WIN line.
  static std::string DesignerLine(const std::optional<Path>& path);

  /// Walks the level's first castle with the hero's starting power and logs the designer line.
  /// A level without castles cannot be won.
  static std::optional<Path> CheckLevel(const CastleModeConfig& level);
};

}  // namespace kf

#pragma once
// The exact answer to "can this level be won?": a search over every order of drops under the
// rules of BattleRules, remembering each state it has met. Besides the verdict it gives one
// winning sequence (the one that keeps the hero furthest from death), how many first drops
// can still win, and how often a player dropping at random would win.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tower/data/battle_model.h"
#include "tower/data/level_config.h"

namespace kf {

struct SolveResult {
  bool winnable = false;
  bool race = false;             // a "boss" level: a race, no castle to fight (counts as winnable)
  std::string unsupported;       // set when the level could not be searched at all
  std::vector<DropPlace> drops;  // the best winning sequence; empty when there is none
  int actions = 0;               // drops plus automatic last fights along that sequence
  int firstDrops = 0;            // floors open for the first drop
  int winningFirstDrops = 0;     // first drops after which the level can still be won
  Risk tightest;                 // closest call along the best sequence; none when nothing on it can hurt
  double randomWinChance = 0;    // a player choosing each drop uniformly among the open floors
  std::size_t states = 0;        // distinct states searched
  bool tooLarge = false;         // the search ran out of its state budget: no verdict
};

/// States the search may remember before it gives up on a record as too large to prove (the
/// shipped levels need a few thousand each; a remembered state takes about 120 bytes).
inline constexpr std::size_t kSolverStateBudget = 500'000;

class LevelSolver {
 public:
  explicit LevelSolver(BattleOptions options = {}, std::size_t stateBudget = kSolverStateBudget)
      : options_(options), stateBudget_(stateBudget) {}

  /// Searches every order of drops, within the state budget; a level record is never changed.
  SolveResult Solve(const CastleModeConfig& level) const;

 private:
  BattleOptions options_;
  std::size_t stateBudget_;
};

/// "0:0,0:1,1:0": castle and floor indexes of the level record, in order.
std::string FormatDrops(const std::vector<DropPlace>& drops);
/// The inverse of FormatDrops; none for any malformed text. An empty text is no drops.
std::optional<std::vector<DropPlace>> ParseDrops(std::string_view text);

}  // namespace kf

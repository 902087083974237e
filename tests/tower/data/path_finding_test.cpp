/*
 * Pins the greedy path check: the note it writes for designers, the power it records after each
 * object and the winnable levels it misses. Small castles from the test builders go through
 * FindPathToWin, and DesignerLine turns the optional path into text that is compared character for
 * character. Tests of CheckLevel, which logs that text itself, create a LogCapture first and count
 * the lines.
 */
#include "tower/data/path_finding.h"

#include <gtest/gtest.h>

#include "level_builders.h"
#include "support/test_world.h"
#include "tower/data/solver.h"

namespace kf {
namespace {

using test::Castle;
using test::Floor;

// The equals signs are split differently here than in the winning line, and one space follows the
// colon instead of two, so the two texts cannot share a prefix.
constexpr std::string_view kCannotWin = "======NOTE FOR DESIGNER====PATH TO WIN===: CANNOT WIN";

std::string Line(const CastleConfig& castle, int power) {
  return PathFinding::DesignerLine(PathFinding::FindPathToWin(castle, power));
}

TEST(GreedyCheck, DesignerLines) {
  struct Case {
    const char* name;
    CastleConfig castle;
    int power;
    std::string_view line;
  };
  const Case cases[] = {
      {"no objects", Castle({Floor({}), Floor({})}), 10, kCannotWin},
      {"a tie blocks", Castle({Floor({{"enemy-1", 5}})}), 5, kCannotWin},
      {"strictly more wins", Castle({Floor({{"enemy-1", 5}})}), 6, "======NOTE FOR DESIGNER===PATH TO WIN====:  -> 0"},
      {"floors by order taken", Castle({Floor({{"enemy-1", 1}, {"enemy-1", 1}}), Floor({{"weapon", 1}})}), 3,
       "======NOTE FOR DESIGNER===PATH TO WIN====:  -> 0 -> 0 -> 1"},
      {"bomb of 0 is never taken", Castle({Floor({{"object-boom", 0}}), Floor({{"enemy-1", 1}})}), 9, kCannotWin},
      {"a gap counts as an object", Castle({test::GappedFloor({"enemy-1", 1}, {"enemy-1", 1})}), 10, kCannotWin},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.castle, c.power), c.line) << c.name;
}

TEST(GreedyCheck, PowerAfterEachObject) {
  const CastleConfig castle = Castle({Floor({{"enemy-1", 6}, {"object-boom", 2}, {"object-food", 3}}),
                                      Floor({{"object-pillar", 4}, {"object-treasure", 500}, {"weapon-3", 10}})});
  const std::optional<PathFinding::Path> path = PathFinding::FindPathToWin(castle, 7);
  ASSERT_TRUE(path.has_value());
  std::vector<int> powers;
  // Six objects give seven entries, because the path opens with a starting entry that holds the
  // initial power of 7. DesignerLine leaves that entry out: a single enemy prints one arrow.
  for (const SlotConfig& step : *path) powers.push_back(step.playerHealth);
  // 7 beats 6 -> 13; halved -> 6 (truncated); x3 -> 18; -4 -> 14; chest -> 14; +10 -> 24
  EXPECT_EQ(powers, (std::vector<int>{7, 13, 6, 18, 14, 14, 24}));
  EXPECT_EQ(path->front().floor, 0);
  EXPECT_TRUE(path->front().visited);
}

TEST(GreedyCheck, NeverBacktracksWhereTheExactSolverWins) {
  // Bottom first, the trap leaves 2 and the enemy above can no longer be beaten; the enemy first wins.
  const CastleModeConfig level = test::Level(10, {Castle({Floor({{"object-flax", 8}}), Floor({{"enemy-1", 9}})})});
  // CANNOT WIN from the greedy check is therefore no proof that a level is unwinnable; only the
  // exact search below settles that.
  EXPECT_EQ(Line(level.castles[0], 10), kCannotWin);
  const SolveResult exact = LevelSolver().Solve(level);
  EXPECT_TRUE(exact.winnable);
  EXPECT_EQ(FormatDrops(exact.drops), "0:1");  // with the enemy gone the goal is met; the trap stays
}

TEST(GreedyCheck, KeysAndArchersArePassedWithANote) {
  test::LogCapture log;
  const CastleConfig castle = Castle({Floor({{"object-key", 0}, {"archer-1", 50}})});
  // A power of 3 gets past an archer of 50, so the archer's point plays no part in this check.
  // Each of the two objects logs its own note.
  EXPECT_EQ(Line(castle, 3), "======NOTE FOR DESIGNER===PATH TO WIN====:  -> 0 -> 0");
  EXPECT_EQ(log.Count("=======FindPathToWin: New object is not set in SlotConfig yet!!!"), 2);
}

TEST(GreedyCheck, LeavesTheLevelUntouchedAndRepeats) {
  const CastleModeConfig level =
      test::Level(4, {Castle({Floor({{"enemy-1", 3}, {"enemy-2", 5}}), Floor({{"weapon", 1}})})});
  // The JSON snapshot covers every serialised field, so a change anywhere in them would show.
  const nlohmann::json before = level;
  test::LogCapture log;
  const auto first = PathFinding::CheckLevel(level);
  const auto second = PathFinding::CheckLevel(level);
  EXPECT_EQ(nlohmann::json(level), before);
  EXPECT_EQ(PathFinding::DesignerLine(first), PathFinding::DesignerLine(second));
  EXPECT_EQ(log.Count("======NOTE FOR DESIGNER===PATH TO WIN====:  -> 0 -> 0 -> 1"), 2);
}

TEST(GreedyCheck, ALevelWithoutCastlesCannotBeWon) {
  test::LogCapture log;
  EXPECT_FALSE(PathFinding::CheckLevel(CastleModeConfig{}).has_value());
  EXPECT_TRUE(log.Contains(kCannotWin));
}

}  // namespace
}  // namespace kf

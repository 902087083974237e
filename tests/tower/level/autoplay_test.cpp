// Every shipped tower level is won through the real level scene: the castle levels with the
// winning drops the level tool finds, the boss races by holding on green and lifting on red. A
// timed rescue level is played at a player's pace against the shortest countdown the level tool
// lets through, so the shipped one is surely met.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/main_model.h"
#include "core/game_constant.h"
#include "tower/data/level_config.h"
#include "tower/data/player_pace.h"
#include "tower/data/solver.h"
#include "tower/level/simulator.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

const CastleLevel& Shipped() {
  static const CastleLevel catalogue = CastleLevel::Load(MainModel::GetAssets(), TowerLevelAssets());
  return catalogue;
}

class Autoplay : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { ResetLevelStatics(); }
};

TEST_P(Autoplay, WinsTheShippedLevelWithTheToolsDrops) {
  const int index = GetParam();
  ASSERT_LT(index, Shipped().count());
  const CastleModeConfig& level = Shipped().levels[size_t(index)];
  SimulationOptions options;
  options.level = level;
  options.index = index;
  SolveResult solved;
  if (level.levelType != "boss") {
    solved = LevelSolver().Solve(level);
    ASSERT_TRUE(solved.winnable) << "the level tool finds no winning drops";
    options.drops = solved.drops;
  }
  options.settleSeconds = 1.0f;
  if (level.goal == GameConstant::GOAL_SAVE_ALLY && level.rescueAlly.time != 0) {
    const std::optional<float> pace = SecondsToWin(level, solved.drops);
    ASSERT_TRUE(pace.has_value());
    ASSERT_GE(level.rescueAlly.time, *pace) << "the level tool lets no shorter countdown through";
    options.level.rescueAlly.time = *pace;
    options.settleSeconds = kPlayerThinkSeconds;
  }
  options.catalogue = &Shipped();
  const SimulationReport report = Simulate(options);
  std::ostringstream lines;
  WriteReport(report, lines);
  EXPECT_EQ(report.outcome, SimulationOutcome::Win) << "drops " << FormatDrops(solved.drops) << "\n" << lines.str();
  for (const DropReport& drop : report.drops) EXPECT_TRUE(drop.accepted) << FormatDrops({drop.place}) << "\n" << lines.str();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, Autoplay, ::testing::Range(0, kTowerLevelCount));

}  // namespace
}  // namespace kf::test

// Every shipped Halloween level is won through the real "Halloween" scene with the winning drops
// the level tool finds.

#include <gtest/gtest.h>

#include <sstream>

#include "core/main_model.h"
#include "modes/halloween/halloween_controller.h"
#include "modes/halloween/halloween_simulation.h"
#include "support/game/game_statics.h"
#include "tower/data/level_config.h"
#include "tower/data/solver.h"
#include "tower/level/simulator.h"

namespace kf::test {
namespace {

// Loaded on the first call and kept until the program ends. The tests therefore share one
// catalogue, and the pointer to it in the simulation options stays valid.
const CastleLevel& Shipped() {
  static const CastleLevel catalogue = CastleLevel::Load(MainModel::GetAssets(), HalloweenLevelAssets());
  return catalogue;
}

class HalloweenAutoplay : public ::testing::TestWithParam<int> {
 protected:
  // Playing a level leaves its marks in the game's statics, so they are cleared before the next
  // level's test.
  void TearDown() override {
    ResetGameStatics();
  }
};

TEST_P(HalloweenAutoplay, WinsTheShippedLevelWithTheToolsDrops) {
  const int index = GetParam();
  // The parameters run up to kHalloweenLevelCount - 1, so a matching count is what keeps the index
  // below inside the catalogue.
  ASSERT_EQ(Shipped().count(), kHalloweenLevelCount);
  const CastleModeConfig& level = Shipped().levels[size_t(index)];
  const SolveResult solved = LevelSolver().Solve(level);
  ASSERT_TRUE(solved.winnable) << "the level tool finds no winning drops";
  SimulationOptions options;
  options.level = level;
  options.index = index;
  options.drops = solved.drops;
  options.settleSeconds = 1.0f;
  options.catalogue = &Shipped();
  options.scene = &HalloweenSimulatedScene();
  const SimulationReport report = Simulate(options);
  std::ostringstream lines;
  WriteReport(report, lines);
  EXPECT_EQ(report.outcome, SimulationOutcome::Win) << "drops " << FormatDrops(solved.drops) << "\n" << lines.str();
  // Checked besides the win, so that a level won although the scene turned down one of the
  // solver's drops still fails.
  for (const DropReport& drop : report.drops) EXPECT_TRUE(drop.accepted) << FormatDrops({drop.place}) << "\n" << lines.str();
  EXPECT_EQ(report.castlesWon, level.nCastles());
}

// Range leaves out its upper end, which gives the indices 0 to kHalloweenLevelCount - 1.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, HalloweenAutoplay, ::testing::Range(0, kHalloweenLevelCount));

TEST(HalloweenSimulate, TheCommandPlaysTheNumberedEventLevel) {
  const CastleModeConfig& level = Shipped().levels[2];
  // The solver is given the catalogue entry while the command is given the running level number:
  // 12 wraps round the ten levels to index 2.
  const std::string drops = FormatDrops(LevelSolver().Solve(level).drops);
  std::ostringstream out;
  // Level 12 is the third level of the event, played again.
  EXPECT_EQ(RunHalloweenSimulate({"--level", "12", "--drops", drops, "--settle", "0.5"}, out), 0);
  EXPECT_NE(out.str().find("\"outcome\":\"win\""), std::string::npos) << out.str();
  EXPECT_EQ(MainModel::halloweenLevelPlaying, 12);
  // A plain TEST has no TearDown, so the first run's state, such as the level number 12, is
  // cleared by hand before the second. Drops that cannot be read end the command with 2 instead of
  // 0.
  ResetGameStatics();
  std::ostringstream refused;
  EXPECT_EQ(RunHalloweenSimulate({"--level", "12", "--drops", "nonsense"}, refused), 2);
}

}  // namespace
}  // namespace kf::test

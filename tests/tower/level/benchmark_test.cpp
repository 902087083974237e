// How much faster than real time the simulator plays: the shipped level with the longest winning
// sequence, played with the default settle between drops, once the figures every level shares
// have been read; the best of three runs, so other work on the machine does not decide it.
// Optimised builds without sanitizers must reach a thousand times real time; every build prints
// the ratio.

#include <gtest/gtest.h>

#include <cstdio>
#include <utility>

#include "core/main_model.h"
#include "tower/data/solver.h"
#include "tower/level/simulator.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr bool kTimed = true;
#else
constexpr bool kTimed = false;
#endif

TEST(SimulatorSpeed, PlaysALongLevelAThousandTimesFasterThanRealTime) {
  ResetLevelStatics();
  const CastleLevel shipped = CastleLevel::Load(MainModel::GetAssets(), TowerLevelAssets());
  int longest = -1;
  SolveResult best;
  for (int i = 0; i < shipped.count(); ++i) {
    const CastleModeConfig& level = shipped.levels[size_t(i)];
    if (level.levelType == "boss") continue;
    SolveResult solved = LevelSolver().Solve(level);
    if (solved.winnable && solved.drops.size() > best.drops.size()) {
      best = std::move(solved);
      longest = i;
    }
  }
  ASSERT_GE(longest, 0);
  SimulationOptions warmUp;
  warmUp.level = EasyLevel();
  warmUp.drops = {{0, 0}};
  Simulate(warmUp);

  SimulationOptions options;
  options.level = shipped.levels[size_t(longest)];
  options.index = longest;
  options.drops = best.drops;
  options.catalogue = &shipped;
  SimulationReport report = Simulate(options);
  for (int run = 1; run < 3; ++run) {
    SimulationReport again = Simulate(options);
    if (again.wallSeconds < report.wallSeconds) report = std::move(again);
  }
  const double ratio = report.gameSeconds / report.wallSeconds;
  std::printf("{\"level\":%d,\"drops\":%zu,\"gameSeconds\":%.1f,\"wallSeconds\":%.3f,\"ratio\":%.0f}\n", longest, best.drops.size(),
              report.gameSeconds, report.wallSeconds, ratio);
  EXPECT_EQ(report.outcome, SimulationOutcome::Win);
  if (kTimed) {
    EXPECT_GE(ratio, 1000.0);
  }
  ResetLevelStatics();
}

}  // namespace
}  // namespace kf::test

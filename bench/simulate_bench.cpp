// The level simulator against real time: it plays the shipped level with the most winning drops
// through the real "InGame" scene on the fixed clock, at the game's own pace, and reports how many
// seconds of play one second of this machine simulates once the figures are read.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/main_model.h"
#include "tower/data/level_config.h"
#include "tower/data/solver.h"
#include "tower/level/simulator.h"

namespace kf {
namespace {

struct LongLevel {
  int index = 0;
  SolveResult solved;
};

LongLevel LongestShippedLevel(const CastleLevel& catalogue) {
  LongLevel longest;
  for (int i = 0; i < catalogue.count(); ++i) {
    const CastleModeConfig& level = catalogue.levels[size_t(i)];
    if (level.levelType == "boss") continue;
    SolveResult solved = LevelSolver().Solve(level);
    if (solved.winnable && solved.drops.size() > longest.solved.drops.size()) longest = {i, std::move(solved)};
  }
  return longest;
}

void BM_SimulateLongestLevel(benchmark::State& state) {
  const CastleLevel catalogue = CastleLevel::Load(MainModel::GetAssets(), TowerLevelAssets());
  const LongLevel longest = LongestShippedLevel(catalogue);
  SimulationOptions options;
  options.level = catalogue.levels[size_t(longest.index)];
  options.index = longest.index;
  options.drops = longest.solved.drops;
  options.catalogue = &catalogue;
  options.timeScale = 1.0f;
  // The first run of a process reads the figures; the ratio is for the runs after it.
  Simulate(options);
  double game = 0.0, wall = 0.0;
  for (auto _ : state) {
    const SimulationReport report = Simulate(options);
    if (report.outcome != SimulationOutcome::Win) state.SkipWithError("the longest level was not won");
    game += report.gameSeconds;
    wall += report.wallSeconds;
  }
  state.counters["level"] = longest.index;
  state.counters["drops"] = double(longest.solved.drops.size());
  state.counters["game_s"] = game / double(state.iterations());
  state.counters["x_real_time"] = wall > 0.0 ? game / wall : 0.0;
}
BENCHMARK(BM_SimulateLongestLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kf

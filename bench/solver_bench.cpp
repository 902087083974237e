// The level data's two budgets: proving every shipped level with the exact solver, and reading
// the shipped catalogues the way the boot does.
//   build with -DKEEPFALL_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release, then
//   ./bench/solver_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "tower/data/level_config.h"
#include "tower/data/skin_config.h"
#include "tower/data/solver.h"

namespace {

kf::Assets ShippedAssets() { return kf::Assets({KEEPFALL_SOURCE_ASSET_DIR}); }

// Tower levels come first, then Halloween, then the two cut-scene records, so a single Load puts
// them all in one catalogue. Each Halloween name is moved out of the list the call returns.
std::vector<std::string> EveryLevelFile() {
  std::vector<std::string> names = kf::TowerLevelAssets();
  for (std::string& name : kf::HalloweenLevelAssets()) names.push_back(std::move(name));
  names.emplace_back(kf::kLevelCutSceneAsset);
  names.emplace_back(kf::kLevelCutSceneGirlAsset);
  return names;
}

// The files are read before the timed loop, so the time covers the solver alone.
void SolveEveryShippedLevel(benchmark::State& state) {
  const kf::CastleLevel levels = kf::CastleLevel::Load(ShippedAssets(), EveryLevelFile());
  const kf::LevelSolver solver;
  std::size_t states = 0;
  int winnable = 0;
  for (auto _ : state) {
    // Both totals restart on each pass, so the counters describe one pass however often the
    // benchmark repeats it: with 3 winnable levels, five passes still report 3, not 15.
    states = 0;
    winnable = 0;
    for (const kf::CastleModeConfig& level : levels.levels) {
      const kf::SolveResult result = solver.Solve(level);
      states += result.states;
      winnable += result.winnable ? 1 : 0;
      // Nothing else reads the drops, so this keeps the compiler from discarding the work that
      // finds them.
      benchmark::DoNotOptimize(result.drops.data());
    }
  }
  state.counters["levels"] = static_cast<double>(levels.count());
  state.counters["winnable"] = winnable;
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(SolveEveryShippedLevel)->Unit(benchmark::kMillisecond);

// The asset roots and name lists are prepared once outside the loop; a pass is three loads and the
// freeing of their results.
void LoadShippedCatalogues(benchmark::State& state) {
  const kf::Assets assets = ShippedAssets();
  const std::vector<std::string> tower = kf::TowerLevelAssets();
  const std::vector<std::string> halloween = kf::HalloweenLevelAssets();
  for (auto _ : state) {
    const kf::CastleLevel towerLevels = kf::CastleLevel::Load(assets, tower);
    const kf::CastleLevel halloweenLevels = kf::CastleLevel::Load(assets, halloween);
    const kf::SkinConfig skins = kf::SkinConfig::Load(assets);
    benchmark::DoNotOptimize(towerLevels.levels.data());
    benchmark::DoNotOptimize(halloweenLevels.levels.data());
    benchmark::DoNotOptimize(skins.skins.data());
  }
}
BENCHMARK(LoadShippedCatalogues)->Unit(benchmark::kMillisecond);

}  // namespace

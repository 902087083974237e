// One frame of the link scene at its busiest: the largest shipped board with every soldier in
// the chain (the finger still held on the last cell, the display counting, the king grown),
// stepped and collected into a draw list.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/input/input_router.h"
#include "engine/render/draw_collector.h"
#include "engine/render/draw_list.h"
#include "modes/link/cell.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/data/longest_chain.h"
#include "modes/link/link_game_scene.h"
#include "support/test_world.h"

namespace kf {
namespace {

/// The shipped record with the most cells, and a chain through all of its soldiers.
CellGameData LargestBoardWithAFullChain() {
  std::vector<CellGameData> records = LoadCellGameDatas(MainModel::GetAssets());
  CellGameData level = *std::max_element(records.begin(), records.end(), [](const CellGameData& a, const CellGameData& b) {
    return a.Width() * a.Height() < b.Width() * b.Height();
  });
  // Every square a soldier, the top-left one the start: a snake covers the board.
  for (auto& row : level.matrixCellLevel) std::fill(row.begin(), row.end(), CellEnum::Solider);
  level.matrixCellLevel[0][0] = CellEnum::Start;
  return level;
}

void BM_LinkFrameWithAFullChain(benchmark::State& state) {
  MainModel::ResetForTests();
  const CellGameData level = LargestBoardWithAFullChain();
  test::TestWorld t;
  World& world = t.world();
  world.PersistentRoot().CreateChild("audio").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  world.Scenes().Register(std::string(GameConstant::SCENE_LINK_GAME), [&level](Object& root) { BuildLinkGameScene(root, {level}); });
  MainModel::linkGameLevel = 1;
  world.Scenes().Load(std::string(GameConstant::SCENE_LINK_GAME));
  t.Step(6);
  const CellGameScene* scene = world.FindComponent<CellGameScene>(true);
  const std::vector<int> chain = FindLongestChain(level).cells;
  const auto centre = [&](int cell) { return scene->Cells()[std::size_t(cell)]->GetObject().Transform().WorldPosition(); };
  t.Press(centre(chain.front()));
  for (std::size_t i = 1; i < chain.size(); ++i) t.MoveTo(centre(chain[i]));
  if (int(scene->Chain().size()) != level.GetTotalSoldier()) state.SkipWithError("the chain did not cover the board");
  DrawList list;
  for (auto _ : state) {
    t.Step();
    list.Clear();
    CollectDrawList(world, list);
    benchmark::DoNotOptimize(list);
  }
  state.counters["cells"] = double(scene->Chain().size());
}
BENCHMARK(BM_LinkFrameWithAFullChain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kf

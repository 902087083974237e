// The merge fight under load: one frame of update of a fight on the full board (fifteen level-3
// troops a side, sword men in front and archers behind), with the shipped figures.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/prefs/preference_store.h"
#include "modes/merge/data/merge_records.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_scene.h"
#include "modes/merge/merge_simulator.h"
#include "support/test_world.h"

namespace kf::merge {
namespace {

std::vector<BlockConfig> FullHalf() {
  std::vector<BlockConfig> cells;
  for (int i = 0; i < kHalfCells; ++i) cells.push_back({i < 10 ? "sword-man" : "archer", 3});
  return cells;
}

void BM_FrameOfAFullBoardFight(benchmark::State& state) {
  MainModel::ResetForTests();
  GameController::ResetForTests();
  MergeController::ResetForTests();
  MainModel::SetStore(std::make_shared<PreferenceStore>());
  MainModel::LoadGame();
  const BoardConfig level{GroupsOf(FullHalf()), GroupsOf(FullHalf())};
  MainModel::mergeConfig = {ToJson(level)};
  test::TestWorld t;
  t.world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  t.world().Scenes().Register(std::string(GameConstant::SCENE_MERGE), BuildMergeScene);
  t.world().Scenes().Load(std::string(GameConstant::SCENE_MERGE));
  MergePlayer player(t.world());
  player.Step(8);
  player.TapObject(*t.Find("btn-fight"));
  player.StepSeconds(1.0f);  // every troop on its way
  for (auto _ : state) t.Step();
}
BENCHMARK(BM_FrameOfAFullBoardFight)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kf::merge

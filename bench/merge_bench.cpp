// The merge fight under load, with the shipped figures and pictures: one frame of a fight on the
// full board (fifteen level-3 troops a side, sword men in front and archers behind), its update
// alone and its update plus drawing in a 540 x 960 offscreen window (SDL's software renderer).
// A fight that ends is set up again with the clock stopped, so every timed frame is a fighting one.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "draw_census.h"
#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/draw_collector.h"
#include "engine/render/draw_list.h"
#include "modes/merge/data/merge_records.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_game_play.h"
#include "modes/merge/merge_scene.h"
#include "modes/merge/merge_simulator.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "support/test_world.h"

namespace kf::merge {
namespace {

std::vector<BlockConfig> FullHalf() {
  std::vector<BlockConfig> cells;
  for (int i = 0; i < kHalfCells; ++i) cells.push_back({i < 10 ? "sword-man" : "archer", 3});
  return cells;
}

/// A merge scene on the full board whose fight is under way.
struct FullBoardFight {
  FullBoardFight() {
    MainModel::ResetForTests();
    GameController::ResetForTests();
    MergeController::ResetForTests();
    MainModel::SetStore(std::make_shared<PreferenceStore>());
    MainModel::LoadGame();
    const BoardConfig level{GroupsOf(FullHalf()), GroupsOf(FullHalf())};
    MainModel::mergeConfig = {ToJson(level)};
    world.world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    world.world().Scenes().Register(std::string(GameConstant::SCENE_MERGE), BuildMergeScene);
    Restart();
  }
  void Restart() {
    MainModel::troopPlayerMerge.reset();
    world.world().Scenes().Load(std::string(GameConstant::SCENE_MERGE));
    MergePlayer player(world.world());
    player.Step(8);
    player.TapObject(*world.Find("btn-fight"));
    player.StepSeconds(1.0f);  // every troop on its way
  }
  /// Sets the fight up again once it is decided.
  void KeepFighting(benchmark::State& state) {
    if (!MergeGamePlay::isFinish) return;
    state.PauseTiming();
    Restart();
    state.ResumeTiming();
  }
  test::TestWorld world;
};

void BM_UpdateOfAFullBoardFight(benchmark::State& state) {
  FullBoardFight fight;
  for (auto _ : state) {
    fight.KeepFighting(state);
    fight.world.Step();
  }
}
BENCHMARK(BM_UpdateOfAFullBoardFight)->Unit(benchmark::kMicrosecond);

/// Frames drawn in a 540 x 960 offscreen window; `fighting` keeps a fight going, else the empty
/// board of the same scene is drawn, for comparison.
void DrawFrames(benchmark::State& state, bool fighting) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  {
    std::string error;
    std::unique_ptr<SdlWindow> window = SdlWindow::Open({.offscreen = true, .vsync = false}, error);
    if (!window) {
      state.SkipWithError("no offscreen window");
    } else {
      SdlRenderer renderer(window->Renderer(), Assets(Assets::DefaultRoots()));
      const Letterbox box = window->Fit({1080, 1920});
      FullBoardFight fight;
      if (!fighting) {
        MainModel::mergeConfig = {ToJson(BoardConfig{})};
        fight.world.world().Scenes().Load(std::string(GameConstant::SCENE_MERGE));
        fight.world.Step(8);
      }
      DrawList list;
      for (auto _ : state) {
        if (fighting) fight.KeepFighting(state);
        fight.world.Step();
        list = DrawList{};
        CollectDrawList(fight.world.world(), list);
        renderer.Draw(list, box);
        window->Present();
      }
      DrawCensus::Of(list, box).Report(state);
    }
  }
  TTF_Quit();
  SDL_Quit();
}

void BM_UpdateAndDrawOfAFullBoardFight(benchmark::State& state) { DrawFrames(state, true); }
void BM_UpdateAndDrawOfTheEmptyBoard(benchmark::State& state) { DrawFrames(state, false); }
BENCHMARK(BM_UpdateAndDrawOfTheEmptyBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateAndDrawOfAFullBoardFight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kf::merge

// The skin shop with every hero look: opening it (96 tiles built and their first frame), and a
// frame of the open shop while it scrolls from end to end, the update alone and the update with
// the drawing on SDL's software renderer at 540 x 960. Only the tiles in view dress and draw
// their figure.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/draw_collector.h"
#include "draw_census.h"
#include "engine/ui/scroll_view.h"
#include "home/scene/home_scene.h"
#include "home/scene/main_scene.h"
#include "offscreen_renderer.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "support/game/game_statics.h"
#include "support/test_world.h"

namespace kf {
namespace {

/// The home screen of a fresh player on the headless world, past its opening fade.
struct HomeScreen {
  HomeScreen() {
    test::ResetGameStatics();
    game = std::make_unique<test::TestWorld>();
    World& world = game->world();
    GameOptions options;
    options.store = std::make_shared<PreferenceStore>();
    RegisterGame(world, options);
    world.Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    const std::shared_ptr<ScriptedAdProvider> ads = ScriptedAdProvider::Create();
    InstallServices(world, {ads, ads, {}});
    LoadingScene::LoadResources(LevelConfig::Instance(&world));
    world.Scenes().Load(std::string(GameConstant::SCENE_HOME));
    game->Step(2);
    game->StepSeconds(1.1f);
  }
  ~HomeScreen() {
    game.reset();
    test::ResetGameStatics();
  }
  /// Opens the shop as its button does and runs the frame its tiles start in.
  void OpenShop() {
    game->Find("Home")->GetComponent<MainScene>()->SkinOnClick();
    game->Step();
  }
  void CloseShop() {
    MainController::ClosePopup(PopupType::Skin);
    game->Step();
  }
  ScrollView* Scroll() { return game->Find("PopupSkin")->GetComponentInChildren<ScrollView>(); }

  std::unique_ptr<test::TestWorld> game;
};

void BM_OpenShopWith96Skins(benchmark::State& state) {
  HomeScreen home;
  for (auto _ : state) {
    home.OpenShop();
    state.PauseTiming();
    home.CloseShop();
    state.ResumeTiming();
  }
  state.counters["tiles"] = double(MainModel::skinConfig.skins.size());
}
BENCHMARK(BM_OpenShopWith96Skins)->Unit(benchmark::kMillisecond);

/// Every frame the shop has scrolled on: end to end and back in two seconds.
void ScrollOn(HomeScreen& home, int64_t frame) {
  const float phase = float(frame % 120) / 120.0f;
  home.Scroll()->SetVerticalPosition(0.5f + 0.5f * std::cos(phase * 6.2831853f));
}

void BM_ScrollingShopUpdate(benchmark::State& state) {
  HomeScreen home;
  home.OpenShop();
  int64_t frame = 0;
  for (auto _ : state) {
    ScrollOn(home, frame++);
    home.game->Step();
  }
}
BENCHMARK(BM_ScrollingShopUpdate)->Unit(benchmark::kMillisecond);

/// A frame of the home screen drawn offscreen, with the shop open and scrolling or without it.
void UpdateAndDraw(benchmark::State& state, bool shop) {
  OffscreenRenderer offscreen;
  if (!offscreen.renderer) {
    state.SkipWithError("no offscreen window");
    return;
  }
  HomeScreen home;
  if (shop) home.OpenShop();
  World& world = home.game->world();
  const Letterbox box = offscreen.window->Fit(world.Settings().referenceResolution);
  DrawList list;
  int64_t frame = 0;
  for (auto _ : state) {
    if (shop) ScrollOn(home, frame++);
    home.game->Step();
    list = {};
    CollectDrawList(world, list);
    offscreen.renderer->Draw(list, box);
    offscreen.window->Present();
  }
  DrawCensus::Of(list, box).Report(state);
}

void BM_ScrollingShopUpdateAndDraw(benchmark::State& state) { UpdateAndDraw(state, true); }
BENCHMARK(BM_ScrollingShopUpdateAndDraw)->Unit(benchmark::kMillisecond);

/// The same frame without the shop, for comparison: what the home screen alone costs to draw.
void BM_HomeScreenUpdateAndDraw(benchmark::State& state) { UpdateAndDraw(state, false); }
BENCHMARK(BM_HomeScreenUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kf

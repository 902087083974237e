// Headless replays against real time, through the whole game on the fixed clock as `keepfall
// replay --headless` runs them: the session recorded in the window (boot, the app-open advert,
// levels 0 and 1, its state compared every second), and the scripted journeys of level 15 lost
// and replayed and of the boss race.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "core/utc_clock.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "home/scene/home_scene.h"
#include "journey/replay.h"
#include "journey/session.h"
#include "journey/state_probe.h"
#include "platform/null/null_platform.h"
#include "services/app_open_ad_manager.h"
#include "services/services.h"
#include "services/telemetry.h"
#include "tower/level/in_game_scene.h"

namespace kf {
namespace {

const std::filesystem::path kJourneys = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" / "journeys";

void ResetStatics() {
  MainModel::ResetForTests();
  GameController::ResetForTests();
  MainController::ResetForTests();
  LinkGameController::ResetForTests();
  Telemetry::ResetForTests();
  AppOpenAdManager::ResetForTests();
  ServiceHooks::ResetForTests();
}

/// The whole game, headless, started as a journey's setup says, as `keepfall replay` starts it.
struct JourneyGame {
  explicit JourneyGame(const JourneySetup& setup) : calendar(world, setup.utcTicks.value_or(kDefaultJourneyUtcTicks)) {
    RestoreSave(*store, setup.save);
    Rng().Seed(setup.seed.value_or(Random::kDefaultSeed));
    GameOptions options;
    options.store = store;
    RegisterGame(world, options);
    ServicesSettings services;
    // Analytics and attribution write their lines as in the game: the journeys expect some.
    services.dataDirectory = std::filesystem::temp_directory_path() / "keepfall-replay-bench";
    std::filesystem::create_directories(services.dataDirectory);
    services.ads.available = setup.ads;
    InstallDesktopServices(world, services);
    world.Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    world.Scenes().Register(std::string(GameConstant::SCENE_GAME), BuildInGameScene);
    ApplyTuning(setup);
  }
  ~JourneyGame() { AppEvents::Global().onPause(); }

  /// The game's statics are fresh before any of its objects is made.
  const bool reset = (ResetStatics(), true);
  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
  NullPlatform platform;
  World world{platform.services};
  GameClockCalendar calendar;
};

/// Replays `journey` once from a fresh start; the seconds of game time it covered, or a negative
/// number when it failed.
double ReplayOnce(const Journey& journey) {
  JourneyGame game(journey.setup);
  World& world = game.world;
  JourneyReplay replay(journey, world, AppEvents::Global());
  while (replay.RunDue()) world.Step(Clock::kFixedStep);
  return replay.Failure() ? -1.0 : double(world.Time().frameCount) * Clock::kFixedStep;
}

void BM_Replay(benchmark::State& state, const char* name) {
  Log::SetStderrEnabled(false);
  const ParsedJourney parsed = LoadJourney(kJourneys / name);
  if (!parsed.Ok()) return state.SkipWithError(FormatErrors(kJourneys / name, parsed.errors).c_str());
  // The first run of a process reads the figures and the catalogues; the ratio is for the runs after it.
  if (ReplayOnce(parsed.journey) < 0.0) return state.SkipWithError("the recording parted from its replay");
  double game = 0.0, wall = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double seconds = ReplayOnce(parsed.journey);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds < 0.0) return state.SkipWithError("the recording parted from its replay");
    game += seconds;
  }
  state.counters["game_s"] = game / double(state.iterations());
  state.counters["x_real_time"] = wall > 0.0 ? game / wall : 0.0;
}
/// One state line's reading, in level 0 of the first session: what a recording and a replay pay
/// once a second.
void BM_ReadGameState(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  JourneyGame game(JourneySetup{});
  for (int frame = 0; frame < 60 * 10; ++frame) game.world.Step(Clock::kFixedStep);
  if (game.world.Scenes().ActiveName() != "InGame") return state.SkipWithError("the first level did not open");
  for (auto _ : state) benchmark::DoNotOptimize(ReadGameState(game.world));
}
BENCHMARK(BM_ReadGameState)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_Replay, recorded_in_window, "recorded_in_window.journey")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Replay, lose_and_replay, "lose_and_replay.journey")->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_Replay, boss_race, "boss_race.journey")->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kf

// What a frame of the real game costs on the weakest renderer it ships: each scene is stepped on
// the fixed clock and drawn into a 540 x 960 offscreen window by SDL's software renderer, and
// the update (World::Step) and the draw (collecting the draw list, drawing it, presenting) are
// timed apart, frame by frame. Every run reports p50 and p99 of both and of their sum, in ms,
// over its frames; `--renderer accelerated` (after the benchmark flags) draws through the GPU
// where a display offers one. The scenes: nothing at all, the largest tower level played by the
// solver's drops (and its first second, from the frame that opens it), a boss race played by its
// lights, the win screen with its spinning bonus arrow, the home screen, and the figure gallery.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/skeleton/gallery.h"
#include "engine/ui/canvas_scaler.h"
#include "home/scene/home_scene.h"
#include "platform/sdl/sdl_platform.h"
#include "services/services.h"
#include "tower/data/level_config.h"
#include "tower/data/solver.h"
#include "tower/level/in_game_scene.h"
#include "tower/level/simulator.h"

namespace kf {
namespace {

constexpr int kMeasuredFrames = 1000;
/// With `--shots DIR`, each scene is also saved as DIR/<scene>-<frame>.png at these frames, to
/// compare what the renderer draws before and after a change.
constexpr int kShotFrames[] = {120, 600};

SdlRendererChoice g_renderer = SdlRendererChoice::Software;
std::string g_shotDir;

using Milliseconds = std::chrono::duration<double, std::milli>;

struct FrameTimes {
  std::vector<double> update, draw, total;
  bool Full() const { return int(total.size()) >= kMeasuredFrames; }
};

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

/// The offscreen window, and a meter that times the frames stepped on it.
class FrameMeter {
 public:
  explicit FrameMeter(std::string name) : name_(std::move(name)) {
    SdlPlatformOptions options;
    options.offscreen = g_renderer != SdlRendererChoice::Accelerated;
    options.vsync = false;
    options.sound = false;
    options.renderer = g_renderer;
    std::string error;
    platform_ = SdlPlatform::Open(options, error);
    if (!platform_) error_ = error;
  }

  const std::string& Error() const { return error_; }
  PlatformServices& Services() { return platform_->Services(); }
  WorldSettings Settings() const { return {ReferenceResolutionFor(platform_->OutputPixels())}; }

  /// Draws `world` as it stands after a step that ended just now; the step's time is from the
  /// end of the previous draw.
  void AfterStep(World& world) {
    const auto stepped = Clock::now();
    platform_->Render(world);
    platform_->Present();
    const auto drawn = Clock::now();
    if (measuring_ && !times_.Full()) {
      times_.update.push_back(Milliseconds(stepped - lastDrawn_).count());
      times_.draw.push_back(Milliseconds(drawn - stepped).count());
      times_.total.push_back(times_.update.back() + times_.draw.back());
      SaveShot(world);
    }
    lastDrawn_ = Clock::now();
  }
  void Step(World& world) {
    world.Step(kf::Clock::kFixedStep);
    AfterStep(world);
  }
  void StartMeasuring() {
    measuring_ = true;
    times_ = {};
    lastDrawn_ = Clock::now();
  }
  const FrameTimes& Times() const { return times_; }

 private:
  using Clock = std::chrono::steady_clock;
  void SaveShot(World& world) {
    const int frame = int(times_.total.size());
    if (g_shotDir.empty() || std::find(std::begin(kShotFrames), std::end(kShotFrames), frame) == std::end(kShotFrames)) return;
    platform_->Render(world);
    platform_->SavePng(g_shotDir + "/" + name_ + "-" + std::to_string(frame) + ".png");
  }
  std::string name_;
  std::unique_ptr<SdlPlatform> platform_;
  std::string error_;
  FrameTimes times_;
  bool measuring_ = false;
  Clock::time_point lastDrawn_;
};

void Report(benchmark::State& state, const FrameTimes& times) {
  state.SetIterationTime(std::max(1e-9, [&] {
    double sum = 0.0;
    for (double t : times.total) sum += t;
    return sum / 1000.0;
  }()));
  state.counters["frames"] = double(times.total.size());
  state.counters["update_p50"] = Percentile(times.update, 0.50);
  state.counters["update_p99"] = Percentile(times.update, 0.99);
  state.counters["draw_p50"] = Percentile(times.draw, 0.50);
  state.counters["draw_p99"] = Percentile(times.draw, 0.99);
  state.counters["frame_p50"] = Percentile(times.total, 0.50);
  state.counters["frame_p99"] = Percentile(times.total, 0.99);
}

/// Runs `scene` (which steps through the meter and starts measuring when its frames begin) once
/// per iteration in a fresh meter.
void MeasureScene(benchmark::State& state, const std::string& name, const std::function<void(FrameMeter&)>& scene) {
  Log::SetStderrEnabled(false);
  for (auto _ : state) {
    FrameMeter meter(name);
    if (!meter.Error().empty()) {
      state.SkipWithError(meter.Error().c_str());
      break;
    }
    scene(meter);
    if (meter.Times().total.empty()) {
      state.SkipWithError("the scene drew no frames");
      break;
    }
    Report(state, meter.Times());
  }
  Log::SetStderrEnabled(true);
}

const CastleLevel& Catalogue() {
  static const CastleLevel catalogue = CastleLevel::Load(MainModel::GetAssets(), TowerLevelAssets());
  return catalogue;
}

int FloorCount(const CastleModeConfig& level) {
  int floors = 0;
  for (const CastleConfig& castle : level.castles) floors += int(castle.floors.size());
  return floors;
}

int LargestLevel() {
  int largest = 0;
  for (int i = 0; i < Catalogue().count(); ++i)
    if (FloorCount(Catalogue().levels[size_t(i)]) > FloorCount(Catalogue().levels[size_t(largest)])) largest = i;
  return largest;
}

int FirstBossLevel() {
  for (int i = 0; i < Catalogue().count(); ++i)
    if (Catalogue().levels[size_t(i)].levelType == GameConstant::LEVEL_TYPE_BOSS) return i;
  return 0;
}

/// A level of the catalogue in the real "InGame" scene, with the finger of the simulator.
struct LevelRun {
  LevelRun(FrameMeter& meter, int index) {
    options.level = Catalogue().levels[size_t(index)];
    options.index = index;
    options.catalogue = &Catalogue();
    options.timeScale = 1.0f;
    PrepareSimulatedProgress(options);
    world = std::make_unique<World>(meter.Services(), meter.Settings());
    world->PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    world->Scenes().Register(std::string(GameConstant::SCENE_GAME), BuildInGameScene);
    world->Scenes().Load(std::string(GameConstant::SCENE_GAME));
    player = std::make_unique<LevelPlayer>(*world);
    player->SetAfterFrame([this, &meter] { meter.AfterStep(*world); });
    player->Step();
  }
  ~LevelRun() {
    player.reset();
    world.reset();
  }
  /// Plays the level's solution; false when it was not won.
  bool PlayTheDrops(FrameMeter& meter) {
    for (const DropPlace& place : LevelSolver().Solve(options.level).drops) {
      if (meter.Times().Full()) return true;
      if (!player->WaitUntilReady(30.0f) || player->Decided()) break;
      player->StepSeconds(0.5f);
      player->Drop(place);
    }
    player->WaitUntilReady(30.0f);
    return player->Outcome() == SimulationOutcome::Win;
  }
  SimulationOptions options;
  std::unique_ptr<World> world;
  std::unique_ptr<LevelPlayer> player;
};

void BM_EmptyScene(benchmark::State& state) {
  MeasureScene(state, "EmptyScene", [](FrameMeter& meter) {
    World world(meter.Services(), meter.Settings());
    meter.StartMeasuring();
    for (int i = 0; i < kMeasuredFrames; ++i) meter.Step(world);
  });
}

void BM_LargestLevel(benchmark::State& state) {
  MeasureScene(state, "LargestLevel", [&](FrameMeter& meter) {
    LevelRun run(meter, LargestLevel());
    meter.StartMeasuring();
    if (!run.PlayTheDrops(meter) && !meter.Times().Full()) state.SkipWithError("the largest level was not won");
  });
}

void BM_WinScreen(benchmark::State& state) {
  MeasureScene(state, "WinScreen", [&](FrameMeter& meter) {
    LevelRun run(meter, LargestLevel());
    if (!run.PlayTheDrops(meter)) {
      state.SkipWithError("the largest level was not won");
      return;
    }
    // The screen fades in after the last blow; its arrow swings from then on.
    run.player->StepSeconds(3.0f);
    meter.StartMeasuring();
    run.player->Step(kMeasuredFrames);
  });
}

/// The first second of the largest level from the frame that opens it: the opening frames build
/// the scene and rasterise its pictures; the frames after them must not wait for any.
void BM_LevelStart(benchmark::State& state) {
  MeasureScene(state, "LevelStart", [&](FrameMeter& meter) {
    meter.StartMeasuring();
    LevelRun run(meter, LargestLevel());
    run.player->Step(59);
    const std::vector<double>& frames = meter.Times().total;
    for (size_t i = 0; i < 3 && i < frames.size(); ++i) state.counters["opening_frame_" + std::to_string(i)] = frames[i];
    state.counters["frame_max_after_opening"] = frames.size() > 3 ? *std::max_element(frames.begin() + 3, frames.end()) : 0.0;
  });
}

void BM_BossRace(benchmark::State& state) {
  MeasureScene(state, "BossRace", [&](FrameMeter& meter) {
    LevelRun run(meter, FirstBossLevel());
    meter.StartMeasuring();
    run.player->PlayRaceByTheLights(float(run.options.level.countTime) + 20.0f);
  });
}

/// Boots the whole game (from "Loading", on the save of a player past the first levels, who
/// lands at home) and measures the home screen.
void BM_HomeScreen(benchmark::State& state) {
  MeasureScene(state, "HomeScreen", [](FrameMeter& meter) {
    World world(meter.Services(), meter.Settings());
    GameOptions options;
    options.store = std::make_shared<PreferenceStore>();
    options.store->SetInt(std::string(GameConstant::PLAYER_PREF_LEVEL), 30);
    RegisterGame(world, options);
    ServicesSettings services;
    services.ads = DesktopAdSettings::ForRun(true, false);
    InstallDesktopServices(world, services);
    world.Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    for (int i = 0; i < 900 && world.Scenes().ActiveName() != GameConstant::SCENE_HOME; ++i) meter.Step(world);
    for (int i = 0; i < 90; ++i) meter.Step(world);
    meter.StartMeasuring();
    for (int i = 0; i < kMeasuredFrames; ++i) meter.Step(world);
  });
}

void BM_Gallery(benchmark::State& state) {
  MeasureScene(state, "Gallery", [](FrameMeter& meter) {
    World world(meter.Services(), meter.Settings());
    const std::vector<std::string> galleries = RegisterGalleryScene(world.Scenes());
    world.Scenes().Load(galleries.front());
    meter.Step(world);
    meter.StartMeasuring();
    for (int i = 0; i < kMeasuredFrames; ++i) meter.Step(world);
  });
}

BENCHMARK(BM_EmptyScene)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestLevel)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelStart)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BossRace)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Gallery)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kf

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--renderer") == 0 && std::strcmp(argv[i + 1], "accelerated") == 0)
      kf::g_renderer = kf::SdlRendererChoice::Accelerated;
    if (std::strcmp(argv[i], "--shots") == 0) kf::g_shotDir = argv[i + 1];
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

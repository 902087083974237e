// Remote tuning's parse, the one frame it costs on the main thread: every tuning key read and
// stored, the 256 slot keys read (40 of them moving a level), and the tower catalogue rebuilt
// from the shipped level files. Goal: within one 60 Hz frame, under 16 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/level_config.h"
#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "services/remote_config.h"
#include "services/scripted_remote_config.h"
#include "support/test_world.h"

namespace {

std::string Document() {
  std::string document = R"({"LEVEL_SHOW_WATCH_AD_SWORD": 4, "LEVEL_SHOW_RATING": "6,12,20", "USE_BOSS_TAP": true)";
  for (int slot = 0; slot < 40; ++slot) document += kf::Concat(", \"LEVEL_TEST_", slot, "\": \"", 100 + slot, "\"");
  return document + "}";
}

void BM_RemoteTuningParse(benchmark::State& state) {
  kf::Log::SetStderrEnabled(false);
  auto assets = std::make_shared<const kf::Assets>(kf::Assets::DefaultRoots());
  kf::MainModel::SetAssets(assets);
  kf::test::TestWorld game;
  kf::LevelConfig& files = game.world().PersistentRoot().CreateChild("LevelConfig").AddComponent<kf::LevelConfig>();
  files.FillFrom(*assets);
  const std::vector<std::string> ownFiles = files.levels;
  auto service = std::make_shared<kf::ScriptedRemoteConfig>();
  service->document = Document();
  kf::RemoteConfig& remote = game.world().PersistentRoot().CreateChild("RemoteConfig").AddComponent<kf::RemoteConfig>(service);
  service->Fetch(std::chrono::seconds(0), {});
  service->Activate({});
  service->Poll();
  for (auto _ : state) {
    state.PauseTiming();
    files.levels = ownFiles;
    state.ResumeTiming();
    remote.Parse();
    benchmark::DoNotOptimize(kf::MainModel::levelConfig.count());
  }
  state.SetLabel(kf::Concat(files.levels.size(), " tower levels"));
  kf::MainModel::ResetForTests();
  kf::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_RemoteTuningParse)->Unit(benchmark::kMillisecond);

}  // namespace

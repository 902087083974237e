// Boot's preparation of the run: reading saved progress, the tower, Halloween and merge level
// files and the skin catalogue, as the boot scene does in its first frame. Over the shipped
// catalogue when it is there, else over 265 generated level files. Goal: under 15 ms.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGeneratedLevels = 265;

/// A scratch folder for the save file (and the generated levels when none are shipped).
struct Scratch {
  Scratch() : root(fs::temp_directory_path() / kf::Concat("keepfall-boot-bench-", ::getpid())) {
    fs::remove_all(root);
    fs::create_directories(root / "level-config");
  }
  ~Scratch() { fs::remove_all(root); }
  fs::path root;
};

std::string GeneratedLevel(int index) {
  std::string floors;
  for (int floor = 0; floor < 4; ++floor) {
    if (!floors.empty()) floors += ", ";
    floors += kf::Concat(R"({"slot1": {"type": "enemy-1", "point": )", index + floor, R"(}, "slot2": {"type": "object-food", "point": 2}, "slot3": {"type": "archer-2", "point": )", 3 * floor + 1, "}}");
  }
  return kf::Concat(R"({"levelType": "normal", "goal": "Kill enemies", "player": {"point": 10}, "gold": 100, "diamond": 1, "castles": [{"floors": [)",
                    floors, "]}, {\"floors\": [", floors, "]}]}");
}

/// The asset roots to read: the build's own when they hold a tower catalogue, else generated files.
std::shared_ptr<const kf::Assets> CatalogueAssets(const Scratch& scratch, std::string& what) {
  auto shipped = std::make_shared<const kf::Assets>(kf::Assets::DefaultRoots());
  if (shipped->Exists("level-config/level-0")) {
    what = "shipped catalogue";
    return shipped;
  }
  for (int i = 0; i < kGeneratedLevels; ++i)
    std::ofstream(scratch.root / kf::Concat("level-config/level-", i, ".json")) << GeneratedLevel(i);
  what = kf::Concat(kGeneratedLevels, " generated levels");
  return std::make_shared<const kf::Assets>(std::vector<fs::path>{scratch.root});
}

/// A save of a player some way into the game, on disk.
void WriteSave(const fs::path& file) {
  kf::PreferenceStore store(file);
  store.SetInt("map-level", 57);
  store.SetInt("user-coin", 12345);
  store.SetString("unlock-skins", "0,3,5,8,12,20,31");
  store.SetString("levels_challenge_paid", "15,30,45");
  store.SetString("time-day-playing", "638700000000000000");
  store.Save();
}

void BM_LoadResources(benchmark::State& state) {
  kf::Log::SetStderrEnabled(false);
  Scratch scratch;
  std::string what;
  auto assets = CatalogueAssets(scratch, what);
  const fs::path saveFile = scratch.root / "progress.sqlite";
  WriteSave(saveFile);
  kf::MainModel::SetAssets(assets);
  kf::LevelConfig files;
  files.FillFrom(*assets);
  for (auto _ : state) {
    // Opening the save is part of every boot, so each round opens it afresh.
    kf::MainModel::SetStore(std::make_shared<kf::PreferenceStore>(saveFile));
    kf::LoadingScene::LoadResources(files);
    benchmark::DoNotOptimize(kf::MainModel::levelConfig.count());
  }
  state.SetLabel(kf::Concat(what, ", ", files.levels.size(), " tower levels"));
  kf::MainModel::ResetForTests();
  kf::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LoadResources)->Unit(benchmark::kMillisecond);

/// The tower catalogue alone, the bulk of the work.
void BM_LoadTowerCatalogue(benchmark::State& state) {
  kf::Log::SetStderrEnabled(false);
  Scratch scratch;
  std::string what;
  auto assets = CatalogueAssets(scratch, what);
  kf::MainModel::SetAssets(assets);
  kf::LevelConfig files;
  files.FillFrom(*assets);
  for (auto _ : state) {
    kf::MainModel::LoadLevelConfig(files.levels);
    benchmark::DoNotOptimize(kf::MainModel::levelConfig.count());
  }
  state.SetLabel(what);
  kf::MainModel::ResetForTests();
  kf::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LoadTowerCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

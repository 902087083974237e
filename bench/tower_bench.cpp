// The tower battle under load, with the shipped figures: building the largest shipped castle set
// (the frame that builds it and the frame that starts it), and one frame of a busy fight in
// which every archer of the castle is shooting at the hero.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "support/test_world.h"
#include "tower/actors/archer_enemy.h"
#include "tower/battle_prefabs.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/data/level_config.h"
#include "tower/enemy_pool.h"

namespace kf {
namespace {

/// The shipped level with the most floors, then the most occupants.
CastleModeConfig LargestShippedLevel() {
  const CastleLevel catalogue = CastleLevel::Load(Assets(Assets::DefaultRoots()), TowerLevelAssets());
  const auto size = [](const CastleModeConfig& level) {
    int floors = 0, occupants = 0;
    for (const CastleConfig& castle : level.castles)
      for (const FloorConfig& floor : castle.floors) {
        ++floors;
        for (int s = 0; s < FloorConfig::nSlots; ++s) occupants += floor.Slot(s).isEmpty() ? 0 : 1;
      }
    return std::pair{floors, occupants};
  };
  return *std::max_element(catalogue.levels.begin(), catalogue.levels.end(),
                           [&](const CastleModeConfig& a, const CastleModeConfig& b) { return size(a) < size(b); });
}

/// The scene a level plays in: audio, the templates, the hero in its castle.
struct Battle {
  explicit Battle(test::TestWorld& t) {
    MainModel::ResetForTests();
    GameController::ResetForTests();
    MainModel::level = 10;
    t.root().CreateChild("audio").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    game = &t.root().CreateChild("game");
    templates = BuildBattleTemplates(t.root());
    Castle& start = BuildStartingCastle(*game, templates, {-300.0f, -700.0f});
    hero = &BuildHero(start, *game);
    EnemyPool::Instance().Init();
  }
  /// Copies and builds one castle per record, as the level scene does, under `parent`.
  std::vector<Castle*> Build(const CastleModeConfig& level, Object& parent) const {
    std::vector<Castle*> castles;
    float x = -300.0f;
    for (const CastleConfig& config : level.castles) {
      Object& copy = parent.GetWorld().Instantiate(*templates.castle, parent);
      copy.SetActive(true);
      Castle& castle = *copy.GetComponent<Castle>();
      castle.SetPosition({x += 600.0f, -700.0f});
      EnemyPool::Instance().AddCastle(castle);
      castle.OnBuild(config);
      castles.push_back(&castle);
    }
    return castles;
  }

  Object* game = nullptr;
  BattleTemplates templates;
  BluePlayer* hero = nullptr;
};

void BM_BuildLargestShippedCastleSet(benchmark::State& state) {
  test::TestWorld t;
  Battle battle(t);
  const CastleModeConfig level = LargestShippedLevel();
  t.Step();
  for (auto _ : state) {
    Object& set = battle.game->CreateChild("castles");
    battle.Build(level, set);
    t.Step();  // every floor, place and occupant starts
    state.PauseTiming();
    set.Destroy();
    EnemyPool::Instance().Init();
    t.Step();
    state.ResumeTiming();
  }
  state.counters["floors"] = 0;
  for (const CastleConfig& castle : level.castles) state.counters["floors"] += castle.nFloors();
}
BENCHMARK(BM_BuildLargestShippedCastleSet)->Unit(benchmark::kMicrosecond);

void BM_FrameOfAVolleyOfTwelveArchers(benchmark::State& state) {
  test::TestWorld t;
  Battle battle(t);
  CastleConfig castle;
  for (int f = 0; f < 4; ++f) {
    FloorConfig floor;
    for (int s = 0; s < FloorConfig::nSlots; ++s)
      floor.Slot(s) = SlotConfig{.type = "archer-" + std::to_string(s + 1), .point = 1};
    castle.floors.push_back(floor);
  }
  CastleModeConfig level;
  level.castles = {castle};
  std::vector<ArcherEnemy*> archers = battle.Build(level, *battle.game).front()->GetArcherEnemis();
  t.Step();
  int frame = 0;
  for (auto _ : state) {
    // A new volley every 1.5 s, so every frame has every archer somewhere in its shot.
    if (frame++ % 90 == 0)
      for (ArcherEnemy* archer : archers) archer->StartSequence(archer->DoAction(*battle.hero));
    t.world().Step();
  }
  state.counters["archers"] = double(archers.size());
}
BENCHMARK(BM_FrameOfAVolleyOfTwelveArchers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kf

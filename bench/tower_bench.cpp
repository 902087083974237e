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
#include "tower/castle_run.h"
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
    startingCastle = Ref<Castle>(start);
    hero = &BuildHero(start, *game);
    EnemyPool::Instance().Init();
  }
  /// Builds one castle per record under `parent` through the level scene's own castle run.
  std::vector<Castle*> Build(const CastleModeConfig& level, Object& parent) const {
    CastleRun& run = parent.AddComponent<CastleRun>(CastleRunParts{.game = Ref<Object>(parent),
                                                                   .castleTemplate = templates.castle,
                                                                   .beanTemplate = templates.bean,
                                                                   .startingCastle = startingCastle,
                                                                   .camera = Ref<Object>(parent)});
    run.Build(level, BattleContext{});
    return run.Remaining();
  }

  Object* game = nullptr;
  BattleTemplates templates;
  BluePlayer* hero = nullptr;
  Ref<Castle> startingCastle;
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
  std::vector<ArcherEnemy*> archers = battle.Build(level, *battle.game).front()->GetArcherEnemies();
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

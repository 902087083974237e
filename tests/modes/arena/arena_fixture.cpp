/*
 * Sets up a world in which the arena can be loaded, played and read back by name. SetUp clears the
 * statics, seeds the random numbers and registers the arena and a bare home scene; Open then
 * stores the level list and loads the arena, whose builder reads that list. Fight, Shown and
 * TextOf work on the scene once it is up. TearDown clears the statics again, which lets a test
 * restart halfway through.
 */
#include "arena_fixture.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/ui/text.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_scene_builder.h"
#include "services/app_open_ad_manager.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "services/telemetry.h"
#include "support/game/game_statics.h"

namespace kf::test {

ArenaLevelConfig Formations(std::vector<int> points, int damagePlus, int price) {
  ArenaLevelConfig level;
  level.damagePlus = damagePlus;
  level.goldUpgradeDamage = price;
  level.enemyTeamForms.clear();
  // Points {1, 2, 3, 4} give four formations of one creep each, with the boss in the one of 4. An
  // empty list skips back(), which needs an element.
  for (const int point : points) level.enemyTeamForms.push_back({.point = point, .nCreeps = 1});
  if (!level.enemyTeamForms.empty()) level.enemyTeamForms.back().isHaveBoss = true;
  return level;
}

void ResetArenaStatics() {
  ResetGameStatics();
  Rng().Seed(7);
}

void ArenaSceneTest::SetUp() {
  ResetArenaStatics();
  arenaScenesBuilt = 0;
  world = std::make_unique<TestWorld>();
  World& w = world->world();
  w.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  // The builder reads `levels` each time it runs, so a reload plays the list last given to Open.
  w.Scenes().Register(std::string(GameConstant::SCENE_ARENA), [this](Object& root) {
    ++arenaScenesBuilt;
    BuildArenaSceneOf(root, levels);
  });
  w.Scenes().Register(std::string(GameConstant::SCENE_HOME), [](Object& root) { root.CreateChild("Home"); });
  player = std::make_unique<ArenaPlayer>(w);
}

void ArenaSceneTest::TearDown() {
  // The player was built on the world, so it goes first; the statics are reset last because a
  // closing scene may still write to them.
  player.reset();
  world.reset();
  ResetArenaStatics();
}

void ArenaSceneTest::InstallAds() {
  ads = ScriptedAdProvider::Create();
  InstallServices(world->world(), {ads, ads, {}});
  world->Step();
}

void ArenaSceneTest::Open(std::vector<ArenaLevelConfig> played) {
  levels = std::move(played);
  world->world().Scenes().Load(std::string(GameConstant::SCENE_ARENA));
  world->Step(2);  // the switch at the end of the first frame, the scene's start in the second
}

void ArenaSceneTest::Fight() {
  ASSERT_TRUE(Tap("btn-fight"));
  ASSERT_TRUE(player->PlayUntilEndScreen(60.0f)) << "the arena never came to an end";
}

bool ArenaSceneTest::Shown(std::string_view name) {
  const Object* object = Find(name);
  return object && object->ActiveInHierarchy();
}

std::string ArenaSceneTest::TextOf(std::string_view name) {
  const Object* object = Find(name);
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

}  // namespace kf::test

/*
 * Drives the level and home scenes on a headless world, so a test can win a level, open the
 * collection and read what the player would see. SetUp registers a builder for each scene and
 * fills the static MainModel; WinLevel and OpenCollection then load a scene by name, step the
 * world and assert that they arrived. Progress lives in MainModel and so carries over from one
 * scene to the next, while the lookup helpers search the world again at each call. The statics are
 * reset on both sides of a test because they would otherwise reach the next one.
 */
#include "collection_fixture.h"

#include "core/audio_manager.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "home/collection/boss_girl_collection.h"
#include "home/collection/item_boss.h"
#include "home/scene/home_scene.h"
#include "services/services.h"
#include "support/game/game_statics.h"
#include "tower/data/level_config.h"
#include "tower/level/in_game_scene.h"
#include "tower/level/meters/process_unlock_boss_girl.h"

namespace kf::test {
namespace {

/// One castle of one floor whose last place holds an enemy the hero of power 10 beats.
CastleModeConfig OneEnemyLevel() {
  CastleModeConfig level;
  level.player.point = 10;
  FloorConfig floor;
  floor.Slot(2).type = "enemy-1";
  floor.Slot(2).point = 3;
  // One castle of one floor, so the single drop at {0, 0} in WinLevel clears the whole level.
  level.castles.push_back(CastleConfig{{floor}});
  return level;
}

}  // namespace

void CollectionTest::SetUp() {
  ResetGameStatics();
  Rng().Seed(7);
  ads->appOpenFills = false;
  world = std::make_unique<TestWorld>();
  World& w = world->world();
  w.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  // The builder runs at each load of the scene. The popups come second because they are added to
  // the root that BuildInGameScene has filled.
  w.Scenes().Register(std::string(GameConstant::SCENE_GAME), [](Object& root) {
    BuildInGameScene(root);
    AddBossGirlPopupsToLevel(root);
  });
  w.Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
  InstallServices(w, {ads, ads, {analytics, nullptr, nullptr}});
  world->Step();
  player = std::make_unique<LevelPlayer>(w);
  // Twenty equal levels, indices 0 to 19, so a test may win level 5, 7, 10 or 12 and meet the same
  // fight.
  MainModel::levelConfig = CastleLevel(std::vector<CastleModeConfig>(20, OneEnemyLevel()));
}

void CollectionTest::TearDown() {
  // The player was built on this world, so it goes before the world does.
  player.reset();
  world.reset();
  ResetGameStatics();
}

void CollectionTest::WinLevel(int level) {
  MainModel::level = level;
  MainModel::SetLevelPlaying(level);
  // A fresh player for each win, as one test may win several levels in a row.
  player = std::make_unique<LevelPlayer>(world->world());
  world->world().Scenes().Load(std::string(GameConstant::SCENE_GAME));
  world->Step();
  // A failed ASSERT returns from this helper only; the calling test carries on with the failure
  // recorded.
  ASSERT_TRUE(player->WaitUntilReady(15.0f));
  ASSERT_TRUE(player->Drop({0, 0}));
  ASSERT_TRUE(WaitUntilShown("screen-win", 8.0f));
  world->Step();
}

void CollectionTest::OpenCollection() {
  world->world().Scenes().Load(std::string(GameConstant::SCENE_HOME));
  world->Step(2);
  world->StepSeconds(1.1f);
  Object* button = Find("btn-collection-boss");
  ASSERT_NE(button, nullptr);
  TapOn(*button);
  world->StepSeconds(0.3f);
  ASSERT_TRUE(Shown("PopupCollectionBoss"));
}

bool CollectionTest::Shown(std::string_view name) {
  Object* object = Find(name);
  return object && object->ActiveInHierarchy();
}

void CollectionTest::TapOn(const Object& object) { world->Tap(WorldBounds(object).Center()); }

std::string CollectionTest::TextIn(const Object& object, std::string_view path) {
  // An empty path means the object itself. A missing object or one without a Text gives an empty
  // string, so the caller's comparison fails instead of crashing.
  const Object* found = path.empty() ? &object : object.Find(path);
  const Text* text = found ? found->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

bool CollectionTest::WaitUntilShown(std::string_view name, float seconds) {
  // Counts 60 steps to a second: 8 seconds give 481 rounds. The check comes before the step, so an
  // object already shown costs no time.
  for (int frames = int(seconds * 60.0f) + 1; frames > 0; --frames) {
    if (Shown(name)) return true;
    world->Step();
  }
  return Shown(name);
}

bool CollectionTest::PopupOpen(PopupType type) {
  for (const PopupManager* manager : world->root().GetComponentsInChildren<PopupManager>(true))
    if (manager->IsOpen(type)) return true;
  return false;
}

// Call it only while the level scene with its meter is loaded, since neither lookup is checked.
ProcessUnlockBossGirl& CollectionTest::Meter() {
  return *Find("unlock-boss-girl")->GetComponent<ProcessUnlockBossGirl>();
}

std::vector<ItemBoss*> CollectionTest::Frames() {
  std::vector<ItemBoss*> frames;
  // A frame being destroyed can still be found in the tree; leaving it out keeps the count right
  // after the popup rebuilds its frames.
  for (ItemBoss* frame : world->root().GetComponentsInChildren<ItemBoss>(true))
    if (!frame->GetObject().IsDestroying()) frames.push_back(frame);
  return frames;
}

}  // namespace kf::test

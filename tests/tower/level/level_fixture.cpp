/*
 * Builds level records in memory and drives the level scene frame by frame for the tests. Floor,
 * Level and EasyLevel make the records, SetCatalogue stores them with the progress in MainModel's
 * statics, and Open loads the scene by name, which runs the builder that SetUp registered. From
 * there the LevelPlayer makes the drops, while the lookup helpers read the widgets by name. World
 * and statics share a lifetime: the statics are reset before the world is made and again after it
 * is gone.
 */
#include "level_fixture.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "engine/random/random.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "services/app_open_ad_manager.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "services/telemetry.h"
#include "support/game/game_statics.h"
#include "tower/cut_scene_controller.h"
#include "modes/arena/arena_controller.h"
#include "tower/level/game_play_scene.h"
#include "tower/level/in_game_scene.h"
#include "tower/tap_battle_controller.h"

namespace kf::test {

FloorConfig Floor(std::vector<Occupant> occupants, std::string locked, bool specialKey) {
  FloorConfig floor;
  floor.locked = std::move(locked);
  floor.specialKey = specialKey;
  // An occupant's index is its slot number, so an empty one is skipped but still uses up its
  // place. Occupants past nSlots are dropped silently.
  for (size_t i = 0; i < occupants.size() && i < size_t(FloorConfig::nSlots); ++i) {
    if (occupants[i].type.empty()) continue;
    SlotConfig& slot = floor.Slot(int(i));
    slot.type = occupants[i].type;
    slot.point = occupants[i].point;
  }
  return floor;
}

CastleModeConfig Level(int power, std::vector<std::vector<FloorConfig>> castles, std::string levelType, std::string goal) {
  CastleModeConfig level;
  level.player.point = power;
  level.levelType = std::move(levelType);
  level.goal = std::move(goal);
  for (auto& floors : castles) level.castles.push_back(CastleConfig{std::move(floors)});
  return level;
}

CastleModeConfig EasyLevel(std::string levelType) {
  // The two empty places put the enemy in slot 2, with 3 points against the hero's 10.
  return Level(10, {{Floor({{}, {}, {"enemy-1", 3}})}}, std::move(levelType));
}

void ResetLevelStatics() {
  ResetGameStatics();
  // A fixed seed makes each test draw the same random sequence, whichever tests ran before it.
  Rng().Seed(7);
}

void LevelSceneTest::SetUp() {
  ResetLevelStatics();
  levelScenesBuilt = 0;
  world = std::make_unique<TestWorld>();
  World& w = world->world();
  w.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  // The count goes up on each build, so a test can tell a reloaded scene from one that stayed
  // open.
  w.Scenes().Register(std::string(GameConstant::SCENE_GAME), [this](Object& root) {
    ++levelScenesBuilt;
    BuildInGameScene(root);
  });
  w.Scenes().Register(std::string(GameConstant::SCENE_HOME), [](Object& root) { root.CreateChild("Home"); });
  player = std::make_unique<LevelPlayer>(w);
}

void LevelSceneTest::TearDown() {
  // The player was built on this world, so it goes first.
  player.reset();
  world.reset();
  ResetLevelStatics();
}

void LevelSceneTest::InstallAds() {
  ads = ScriptedAdProvider::Create();
  InstallServices(world->world(), {ads, ads, {}});
  world->Step();
}

bool LevelSceneTest::WaitUntilShown(std::string_view name, float seconds) {
  // Counts 60 steps to the second: 0.5 gives int(30) + 1 = 31 steps. The name is checked before
  // each step and once after the last, so something already shown costs no frame.
  for (int frames = int(seconds * 60.0f) + 1; frames > 0; --frames) {
    if (Shown(name)) return true;
    world->Step();
  }
  return Shown(name);
}

void LevelSceneTest::SetCatalogue(std::vector<CastleModeConfig> levels, int saved, int playing) {
  MainModel::levelConfig = CastleLevel(std::move(levels));
  MainModel::level = saved;
  MainModel::SetLevelPlaying(playing);
}

void LevelSceneTest::Open() {
  world->world().Scenes().Load(std::string(GameConstant::SCENE_GAME));
  world->Step();
}

void LevelSceneTest::OpenAndWaitForPlay() {
  Open();
  // A fatal assertion leaves only this helper; the calling test goes on unless it checks for the
  // failure itself.
  ASSERT_TRUE(player->WaitUntilReady(15.0f)) << "the level never let the hero be picked up";
}

void LevelSceneTest::Play(const std::vector<DropPlace>& drops) {
  for (const DropPlace& drop : drops) {
    ASSERT_TRUE(player->WaitUntilReady(15.0f));
    // The level can be won or lost before the list runs out, and the remaining drops are then left
    // unplayed.
    if (player->Decided()) return;
    player->StepSeconds(1.0f);
    player->Drop(drop);
  }
  // The result is ignored on purpose of the last drop: it may have ended the level.
  player->WaitUntilReady(15.0f);
}

// Needs an open level scene, since the pointer is not checked.
GamePlayScene& LevelSceneTest::scene() const { return *player->Scene(); }

void LevelSceneTest::TapOn(const Object& object) { world->Tap(WorldBounds(object).Center()); }

void LevelSceneTest::TapOn(std::string_view name) {
  Object* object = Find(name);
  ASSERT_NE(object, nullptr) << name;
  TapOn(*object);
}

bool LevelSceneTest::Shown(std::string_view name) {
  Object* object = Find(name);
  return object && object->ActiveInHierarchy();
}

std::string LevelSceneTest::TextOf(std::string_view name) {
  Object* object = Find(name);
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  // A missing object, an object without Text and an empty text all give the empty string.
  return text ? text->GetText() : std::string();
}

std::string LevelSceneTest::TextIn(const Object& object, std::string_view path) {
  const Object* found = object.Find(path);
  const Text* text = found ? found->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

}  // namespace kf::test

/*
 * Runs the real Halloween scene in a test world on levels made up by the test. SetUp resets the
 * statics, loads an empty save, registers the scenes and starts recording the popups that are
 * asked for. A test then calls SetEvent, opens the scene, plays drops through the level player,
 * and reads the result by object name. SetEvent writes to the static model, so it must come after
 * any Restart, which wipes that model, and before the scene is opened.
 */
#include "halloween_fixture.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/popup_type.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "modes/halloween/halloween_controller.h"
#include "modes/halloween/halloween_game_play.h"
#include "modes/halloween/halloween_scene.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "support/game/game_statics.h"

namespace kf::test {

// `castles` counts castles of one floor each, with an enemy of 3 in slot 2. EventLevel(7, 2) is
// thus two castles with one enemy apiece, both weaker than the hero's 10.
CastleModeConfig EventLevel(int gold, int castles, std::string goal) {
  CastleModeConfig level;
  level.player.point = 10;
  level.gold = gold;
  level.goal = std::move(goal);
  for (int c = 0; c < castles; ++c) {
    FloorConfig floor;
    floor.Slot(2).type = "enemy-1";
    floor.Slot(2).point = 3;
    level.castles.push_back(CastleConfig{{floor}});
  }
  return level;
}

CastleModeConfig LosingEventLevel() {
  CastleModeConfig level = EventLevel(50);
  // Raises the only enemy from 3 to 500, far above the hero's 10. The front() calls rely on
  // EventLevel making one castle by default.
  level.castles.front().floors.front().Slot(2).point = 500;
  return level;
}

void HalloweenSceneTest::SetUp() {
  ResetGameStatics();
  Rng().Seed(7);
  scenesBuilt = 0;
  popupsOpened.clear();
  store = std::make_shared<PreferenceStore>();
  // The store must be in place before LoadGame reads from it; a new one for each SetUp keeps one
  // test's progress out of the next.
  MainModel::SetStore(store);
  MainModel::LoadGame();
  world = std::make_unique<TestWorld>();
  World& w = world->world();
  w.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  w.Scenes().Register(std::string(GameConstant::SCENE_HALLOWEEN), [this](Object& root) {
    ++scenesBuilt;
    BuildHalloweenScene(root);
  });
  w.Scenes().Register(std::string(GameConstant::SCENE_HOME), [](Object& root) { root.CreateChild("Home"); });
  // The event is static and outlives the fixture, while the handler captures `this`; the
  // connection therefore has to be dropped in TearDown.
  connections += GameController::openPopupEvent.Subscribe([this](PopupType type) { popupsOpened.push_back(type); });
  player = std::make_unique<LevelPlayer>(w);
}

void HalloweenSceneTest::TearDown() {
  // Disconnecting first keeps popups raised while the world closes out of the record. The player
  // follows before the world it was built on.
  connections.Clear();
  player.reset();
  world.reset();
  ResetGameStatics();
}

void HalloweenSceneTest::InstallAds() {
  ads = ScriptedAdProvider::Create();
  InstallServices(world->world(), {ads, ads, {}});
  world->Step();
}

void HalloweenSceneTest::SetEvent(std::vector<CastleModeConfig> levels, int won, int playing) {
  MainModel::halloweenLevelConfig = CastleLevel(std::move(levels));
  MainModel::halloweenLevel = won;
  MainModel::SetHalloweenLevelPlaying(playing);
}

void HalloweenSceneTest::Open() {
  world->world().Scenes().Load(std::string(GameConstant::SCENE_HALLOWEEN));
  // The scene is built at the end of the first frame and starts in the second.
  world->Step(2);
}

void HalloweenSceneTest::OpenAndWaitForPlay() {
  Open();
  ASSERT_TRUE(player->WaitUntilReady(15.0f)) << "the level never let the hero be picked up";
  // Every event level opens on the weapon choice; these tests play on without a video.
  player->DeclineWeaponChoice();
}

void HalloweenSceneTest::PlayAndSettle(const std::vector<DropPlace>& drops, float settleSeconds) {
  for (const DropPlace& drop : drops) {
    ASSERT_TRUE(player->WaitUntilReady(15.0f));
    // The level may be decided before the list runs out; the drops left over are then not played.
    if (player->Decided()) break;
    player->StepSeconds(1.0f);
    player->Drop(drop);
  }
  player->WaitUntilReady(15.0f);
  world->StepSeconds(settleSeconds);
}

// Looked up on every call, because a reload replaces the component and a kept pointer would
// dangle.
HalloweenGamePlay* HalloweenSceneTest::scene() const { return world->world().FindComponent<HalloweenGamePlay>(true); }

bool HalloweenSceneTest::Shown(std::string_view name) {
  Object* object = world->Find(name);
  return object && object->ActiveInHierarchy();
}

std::string HalloweenSceneTest::TextOf(std::string_view name) {
  Object* object = world->Find(name);
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

// A missing holder, object or Text gives an empty string, just as an empty label does, so a check
// for "" does not prove that the label exists.
std::string HalloweenSceneTest::TextIn(std::string_view holder, std::string_view path) {
  Object* parent = world->Find(holder);
  const Object* object = parent ? parent->Find(path) : nullptr;
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text ? text->GetText() : std::string();
}

void HalloweenSceneTest::TapOn(std::string_view path, std::string_view holder) {
  Object* parent = holder.empty() ? nullptr : world->Find(holder);
  Object* object = parent ? parent->Find(path) : world->Find(path);
  ASSERT_NE(object, nullptr) << path;
  ASSERT_TRUE(object->ActiveInHierarchy()) << path;
  // The tap is a position, the centre of the object's bounds, and not a call on the object; hence
  // the check that it is active first.
  world->Tap(WorldBounds(*object).Center());
}

}  // namespace kf::test

/*
 * Supplies link boards and a finger-driven link scene in a headless world. SetUp registers a scene
 * builder that reads `records_` only when the scene loads, so Open stores the records and the
 * level counter before loading. Gestures turn a row and column into a world position and keep it
 * in `finger_`, which lets Lift release at the last point touched.
 */
#include "link_fixture.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "engine/core/object.h"
#include "engine/random/random.h"
#include "engine/ui/widget_placement.h"
#include "modes/link/cell.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/link_game_scene.h"
#include "services/app_open_ad_manager.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "services/telemetry.h"
#include "support/game/game_statics.h"

namespace kf::test {

// Values are cast unchecked and rows may differ in length, so faulty boards can be built too.
CellGameData Board(int heroPower, int enemyTotalPower, std::vector<std::vector<int>> rows, int skinEnemy) {
  CellGameData record;
  record.heroPower = heroPower;
  record.enemyTotalPower = enemyTotalPower;
  record.skinEnemy = skinEnemy;
  for (const std::vector<int>& row : rows) {
    std::vector<CellEnum>& cells = record.matrixCellLevel.emplace_back();
    for (const int value : row) cells.push_back(CellEnum(value));
  }
  return record;
}

void ResetLinkStatics() {
  ResetGameStatics();
  // A fixed seed makes random choices repeat from test to test.
  Rng().Seed(7);
}

void LinkSceneTest::SetUp() {
  ResetLinkStatics();
  linkScenesBuilt = 0;
  world = std::make_unique<TestWorld>();
  World& w = world->world();
  w.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  // Runs on every load of the scene, so a replay gets the same records and raises the count again.
  w.Scenes().Register(std::string(GameConstant::SCENE_LINK_GAME), [this](Object& root) {
    ++linkScenesBuilt;
    BuildLinkGameScene(root, records_);
  });
  w.Scenes().Register(std::string(GameConstant::SCENE_HOME), [](Object& root) { root.CreateChild("Home"); });
}

void LinkSceneTest::TearDown() {
  // The world goes first, while the adverts and statics its objects may use still exist.
  world.reset();
  ads.reset();
  ResetLinkStatics();
}

// Needs the world from SetUp, and must be called again after Restart, which drops the provider.
void LinkSceneTest::InstallAds() {
  ads = ScriptedAdProvider::Create();
  InstallServices(world->world(), {ads, ads, {}});
  world->Step();
}

void LinkSceneTest::Open(std::vector<CellGameData> records, int level) {
  records_ = std::move(records);
  MainModel::linkGameLevel = level;
  world->world().Scenes().Load(std::string(GameConstant::SCENE_LINK_GAME));
  world->Step(6);
}

// Searches anew on each call, because a reload replaces the scene object. The check only records a
// failure before the pointer is used, so call this only while the link scene is open.
CellGameScene& LinkSceneTest::scene() const {
  CellGameScene* found = world->world().FindComponent<CellGameScene>(true);
  EXPECT_NE(found, nullptr);
  return *found;
}

Cell& LinkSceneTest::CellAt(int row, int column) const {
  Cell* cell = scene().CellAt(row, column);
  EXPECT_NE(cell, nullptr) << row << "," << column;
  return *cell;
}

Vec2 LinkSceneTest::CentreOf(int row, int column) const {
  return CellAt(row, column).GetObject().Transform().WorldPosition();
}

void LinkSceneTest::PressOn(int row, int column) {
  finger_ = CentreOf(row, column);
  world->Press(finger_);
}

void LinkSceneTest::MoveOnto(int row, int column) {
  finger_ = CentreOf(row, column);
  world->MoveTo(finger_);
}

// Waits before every cell but the first: three cells at 0.25 seconds take half a second. The
// finger stays down until Lift.
void LinkSceneTest::Draw(std::initializer_list<std::pair<int, int>> cells, float secondsApart) {
  bool first = true;
  for (const auto& [row, column] : cells) {
    if (first) {
      PressOn(row, column);
      first = false;
    } else {
      world->StepSeconds(secondsApart);
      MoveOnto(row, column);
    }
  }
}

void LinkSceneTest::Lift() { world->Release(finger_); }

bool LinkSceneTest::RunToVerdict(float seconds) {
  for (int frames = int(seconds * 60.0f); frames > 0 && !scene().GameOver(); --frames) world->Step();
  // Asks once more after the loop, so a verdict reached on the last frame counts.
  return scene().GameOver();
}

bool Shown(TestWorld& world, std::string_view name) {
  const Object* object = world.Find(name);
  return object && object->ActiveInHierarchy();
}

void TapOn(TestWorld& world, std::string_view name) {
  // Only existence is checked here; whether the object is visible is for the caller to ask through
  // Shown.
  const Object* object = world.Find(name);
  ASSERT_NE(object, nullptr) << name;
  world.Tap(WorldBounds(*object).Center());
}

// The member hides the free function of the same name, so the call needs its namespace.
bool LinkSceneTest::Shown(std::string_view name) { return test::Shown(*world, name); }

std::string LinkSceneTest::ActiveScene() const { return world->world().Scenes().ActiveName(); }

void LinkSceneTest::TapOn(std::string_view name) { test::TapOn(*world, name); }

}  // namespace kf::test

// The event as a player meets it: from the home screen's Halloween button into the first event
// level on the night background, a win leading to the next level, and the progress kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio_manager.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "home/scene/home_scene.h"
#include "modes/halloween/halloween_controller.h"
#include "modes/halloween/halloween_scene.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "support/game/game_statics.h"
#include "support/test_world.h"
#include "tower/data/solver.h"
#include "tower/level/simulator.h"

namespace kf::test {
namespace {

// Plays one continuous run through the registered home and Halloween scenes, with taps aimed at
// the widgets' own bounds. Progress lives in MainModel's statics, so SetUp and TearDown reset them
// around the run, while `store` stands in for the device's saved preferences. The level is won
// with the solver's own drops, so the test needs no hand-written solution. Tap, TextIn and WaitFor
// look objects up by name on each call, because a scene load replaces the objects.
class HalloweenJourney : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    ads->appOpenFills = false;
    GameOptions options;
    options.store = store;
    RegisterGame(world(), options);
    world().Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    world().Scenes().Register(std::string(GameConstant::SCENE_HALLOWEEN), BuildHalloweenScene);
    InstallServices(world(), {ads, ads, {}});
  }
  void TearDown() override {
    // The world goes before the statics are reset, so nothing still living in it sees them change.
    game.reset();
    ResetGameStatics();
  }

  World& world() { return game->world(); }
  /// Taps `path` below the object named `holder`, or the object named `path` when none is given.
  void Tap(std::string_view holder, std::string_view path) {
    // An empty holder leaves the parent null, and so does a holder that isn't found; both search
    // the whole world for `path`.
    Object* parent = holder.empty() ? nullptr : game->Find(holder);
    Object* object = parent ? parent->Find(path) : game->Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path;
    game->Tap(WorldBounds(*object).Center());
  }
  // A missing holder, object or Text gives an empty string, so the caller's comparison fails
  // instead of crashing.
  std::string TextIn(std::string_view holder, std::string_view path) {
    Object* parent = game->Find(holder);
    const Object* object = parent ? parent->Find(path) : nullptr;
    const Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->GetText() : std::string();
  }
  bool WaitFor(std::string_view holder, std::string_view path, float seconds) {
    // Counts frames at 60 a second, so 20 seconds give up to 1200 looks. The holder is searched
    // for again each time, since it may appear during the wait.
    for (int frames = int(seconds * 60.0f); frames > 0; --frames) {
      Object* parent = game->Find(holder);
      const Object* object = parent ? parent->Find(path) : nullptr;
      if (object && object->ActiveInHierarchy()) return true;
      game->Step();
    }
    return false;
  }

  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
  std::shared_ptr<ScriptedAdProvider> ads = ScriptedAdProvider::Create();
  std::unique_ptr<TestWorld> game = std::make_unique<TestWorld>();
};

TEST_F(HalloweenJourney, HomeOpensTheFirstEventLevelAtNightAndAWinLeadsToTheNext) {
  world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  LoadingScene::LoadResources(LevelConfig::Instance(&world()));
  world().Scenes().Load(std::string(GameConstant::SCENE_HOME));
  game->Step(2);
  game->StepSeconds(1.1f);
  Tap({}, "btn-halloween");
  game->StepSeconds(1.5f);
  ASSERT_EQ(world().Scenes().ActiveName(), "Halloween");

  const CastleModeConfig& first = MainModel::halloweenLevelConfig.levels.at(0);
  // A level without a goal text shows the default, as in "Level 1 - Kill enemies".
  EXPECT_EQ(TextIn("Halloween", "hud/text-level"), Concat("Level 1 - ", first.goal.empty() ? "Kill enemies" : first.goal));
  const Object* night = game->Find("Halloween")->Find("background-layer/bg");
  ASSERT_NE(night, nullptr);
  EXPECT_EQ(night->GetComponent<Image>()->Picture(), "bgs/bg-5");

  LevelPlayer player(world());
  // The drops are played in the solver's order, each only once the player reports ready, because
  // every drop changes the tower the next one meets.
  for (const DropPlace& drop : LevelSolver().Solve(first).drops) {
    ASSERT_TRUE(player.WaitUntilReady(20.0f));
    player.StepSeconds(0.5f);
    ASSERT_TRUE(player.Drop(drop));
  }
  ASSERT_TRUE(WaitFor("screen-win", "btn-next", 20.0f)) << "the win screen offers the next level";
  Tap("screen-win", "btn-next");
  game->StepSeconds(2.0f);
  EXPECT_EQ(world().Scenes().ActiveName(), "Halloween");
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the goal text open.
  EXPECT_EQ(TextIn("Halloween", "hud/text-level").rfind("Level 2 - ", 0), 0u) << TextIn("Halloween", "hud/text-level");

  // The pause event comes before the counter is cleared, while the won progress is still there to
  // be saved.
  AppEvents::Global().onPause();
  // Zeroing the counter means the 1 expected below can come only from LoadGame. The counter starts
  // at 0, so 1 stands for "Level 2".
  MainModel::halloweenLevel = 0;
  MainModel::LoadGame();
  EXPECT_EQ(MainModel::halloweenLevel, 1) << "the won level is kept across a restart";
}

}  // namespace
}  // namespace kf::test

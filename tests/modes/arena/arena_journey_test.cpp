// A player's way into the arena, end to end on the headless world with the shipped content: a
// save at the level that unlocks the arena boots to the home screen, the Arena button opens the
// arena, an upgrade bought with gold wins the first arena level, Next opens the second, and the
// app is closed. Opened again, the arena point and level are those the session saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena_fixture.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/utc_clock.h"
#include "engine/prefs/preference_store.h"
#include "home/scene/home_scene.h"
#include "modes/arena/arena_scene_builder.h"
#include "support/test_world.h"
#include "tower/level/in_game_scene.h"

namespace kf::test {
namespace {

class ArenaJourneyTest : public ::testing::Test {
 protected:
  ArenaJourneyTest() { Reset(); }
  ~ArenaJourneyTest() override {
    player.reset();
    game.reset();
    Reset();
  }

  static void Reset() {
    ResetArenaStatics();
    UtcClock::ResetForTests();
  }

  void Launch() {
    game = std::make_unique<TestWorld>();
    GameOptions options;
    options.store = store;
    RegisterGame(game->world(), options);
    SceneManager& scenes = game->world().Scenes();
    scenes.Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    scenes.Register(std::string(GameConstant::SCENE_GAME), BuildInGameScene);
    scenes.Register(std::string(GameConstant::SCENE_ARENA), BuildArenaScene);
    player = std::make_unique<ArenaPlayer>(game->world());
  }

  std::string Scene() { return game->world().Scenes().ActiveName(); }

  bool StepUntilScene(std::string_view scene, float seconds) {
    for (int frame = 0; frame < int(seconds * 60.0f) && Scene() != scene; ++frame) game->Step();
    return Scene() == scene;
  }

  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
  std::unique_ptr<TestWorld> game;
  std::unique_ptr<ArenaPlayer> player;
};

TEST_F(ArenaJourneyTest, FromTheHomeScreenThroughTwoArenaLevelsAndBack) {
  store->SetInt("map-level", int32_t(TuningValues{}.levelUnlockFeatureArena));
  store->SetInt("user-coin", 400);
  Launch();
  ASSERT_TRUE(StepUntilScene("Home", 10.0f));
  game->StepSeconds(1.1f);  // the home screen's opening fade

  ASSERT_TRUE(player->Tap("btn-arena"));
  ASSERT_TRUE(StepUntilScene("Arena", 3.0f));
  game->Step(2);
  ASSERT_NE(player->Scene(), nullptr);
  EXPECT_EQ(player->Scene()->CurrentConfig().goldUpgradeDamage, 300) << "the first shipped arena level";

  EXPECT_EQ(player->BuyUpgrades(2), 1) << "400 gold pays for one upgrade of 300";
  ASSERT_TRUE(player->Tap("btn-fight"));
  ASSERT_TRUE(player->PlayUntilEndScreen(60.0f));
  EXPECT_EQ(player->Scene()->Outcome(), ArenaOutcome::Won);
  EXPECT_EQ(MainModel::arenaLevel, 1);
  EXPECT_EQ(MainModel::totalGold, 200);

  game->StepSeconds(6.0f);
  // The win screen's free-skin meter is full at this level: the player closes its offer first.
  ASSERT_TRUE(player->Tap("button-close"));
  game->StepSeconds(1.0f);
  ASSERT_TRUE(player->Tap("btn-next"));
  game->StepSeconds(1.5f);
  ASSERT_EQ(Scene(), "Arena");
  EXPECT_EQ(player->Scene()->CurrentConfig().goldUpgradeDamage, 350) << "the second shipped arena level";
  EXPECT_EQ(player->Scene()->MyPoint(), 25);

  player.reset();
  game.reset();  // the window closes; the scene saves on its way out
  Reset();
  Launch();
  ASSERT_TRUE(StepUntilScene("Home", 10.0f));
  EXPECT_EQ(MainModel::arenaPoint, 25);
  EXPECT_EQ(MainModel::arenaLevel, 1);
  EXPECT_EQ(MainModel::totalGold, 200);
}

}  // namespace
}  // namespace kf::test

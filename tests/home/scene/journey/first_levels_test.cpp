// A new player's first session, end to end on the headless world: a fresh save boots straight
// into the first level, the first two levels are won with the winning drops the level tool
// finds, played with the finger, and the app is closed. Opened again, it lands on the home
// screen with the progress, gold and skin the session saved.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "core/string_extensions.h"
#include "core/utc_clock.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/scene/home_scene.h"
#include "services/app_open_ad_manager.h"
#include "services/telemetry.h"
#include "support/game/game_statics.h"
#include "support/test_world.h"
#include "tower/data/solver.h"
#include "tower/level/in_game_scene.h"
#include "tower/level/simulator.h"

namespace kf {
namespace {

class FirstLevelsTest : public ::testing::Test {
 protected:
  FirstLevelsTest() { test::ResetGameStatics(); }
  ~FirstLevelsTest() override {
    game.reset();
    test::ResetGameStatics();
  }

  void Launch() {
    game = std::make_unique<test::TestWorld>();
    GameOptions options;
    options.store = store;
    RegisterGame(game->world(), options);
    // The scenes above the core, as the app registers them.
    game->world().Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
    game->world().Scenes().Register(std::string(GameConstant::SCENE_GAME), BuildInGameScene);
  }

  std::string Scene() { return game->world().Scenes().ActiveName(); }

  /// Steps until `scene` is the active one; false after `seconds`.
  bool StepUntilScene(std::string_view scene, float seconds) {
    for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
      if (Scene() == scene) return true;
      game->Step();
    }
    return Scene() == scene;
  }

  /// Steps until the level scene has reopened on `level`; false after ten seconds.
  bool StepUntilLevel(int32_t level) {
    const Ref<Object> scene(game->world().SceneRoot());
    for (int frame = 0; frame < 600; ++frame) {
      game->Step();
      if (!scene && Scene() == "InGame") return MainModel::levelPlaying == level;
    }
    return false;
  }

  /// Plays the level being played with the level tool's winning drops.
  void WinLevel() {
    const CastleModeConfig* level = MainModel::LevelRecord(MainModel::levelPlaying);
    ASSERT_NE(level, nullptr);
    const SolveResult solved = LevelSolver().Solve(*level);
    ASSERT_TRUE(solved.winnable) << MainModel::levelPlaying;
    LevelPlayer player(game->world());
    for (const DropPlace& drop : solved.drops) {
      ASSERT_TRUE(player.WaitUntilReady(30.0f)) << "drop " << FormatDrops({drop});
      ASSERT_TRUE(player.Drop(drop)) << "drop " << FormatDrops({drop});
    }
    for (int frame = 0; frame < 60 * 30 && !player.Decided(); ++frame) player.Step();
    ASSERT_EQ(player.Outcome(), SimulationOutcome::Win);
  }

  /// Takes the win screen's bonus, which the first levels point at with the hand: it pays out
  /// and goes on to the next level.
  void TakeTheBonus() {
    Object* bonus = nullptr;
    for (int frame = 0; frame < 60 * 10; ++frame) {
      bonus = game->Find("btn-bonus-gold");
      if (bonus && bonus->ActiveInHierarchy() && bonus->GetComponent<Button>()->IsInteractable()) break;
      game->Step();
    }
    ASSERT_TRUE(bonus && bonus->ActiveInHierarchy());
    const RectTransform& at = bonus->Transform();
    game->Tap(at.LocalToWorld(at.LocalRect().Center()));
  }

  /// The last of the first levels offers the free special skin over the win screen: no thanks.
  void DeclineTheFreeSkinOffer() {
    Object* offer = nullptr;
    for (int frame = 0; frame < 60 * 5 && !(offer && offer->ActiveInHierarchy()); ++frame) {
      game->Step();
      offer = game->Find("PopupFreeSkinMeme");
    }
    ASSERT_TRUE(offer && offer->ActiveInHierarchy());
    game->StepSeconds(0.4f);
    const RectTransform& close = offer->Find("content/btn-close")->Transform();
    game->Tap(close.LocalToWorld(close.LocalRect().Center()));
    game->StepSeconds(0.4f);
  }

  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
  std::unique_ptr<test::TestWorld> game;
};

TEST_F(FirstLevelsTest, AFreshPlayerWinsTheFirstTwoLevelsAndComesBackHome) {
  Launch();
  ASSERT_TRUE(StepUntilScene("InGame", 10.0f));
  EXPECT_EQ(MainModel::levelPlaying, 0);

  WinLevel();
  TakeTheBonus();
  ASSERT_TRUE(StepUntilLevel(1));
  WinLevel();
  DeclineTheFreeSkinOffer();
  TakeTheBonus();
  ASSERT_TRUE(StepUntilLevel(2));

  const int32_t level = MainModel::level;
  const int32_t gold = MainModel::totalGold;
  const std::string skin = MainModel::usedSkin;
  EXPECT_EQ(level, 2);
  EXPECT_GT(gold, 0);

  game.reset();  // the window closes mid-level; the scene saves on its way out
  test::ResetGameStatics();
  Launch();
  ASSERT_TRUE(StepUntilScene("Home", 10.0f));
  game->StepSeconds(1.1f);
  EXPECT_EQ(MainModel::level, level);
  EXPECT_EQ(MainModel::totalGold, gold);
  EXPECT_EQ(MainModel::usedSkin, skin);
  EXPECT_EQ(game->Find("btn-start")->Find("level")->GetComponent<Text>()->GetText(), "LEVEL 3");
  EXPECT_EQ(game->Find("box-money")->Find("gold/text")->GetComponent<Text>()->GetText(),
            StringExtensions::FormatBigNumber(std::to_string(gold)));
}

}  // namespace
}  // namespace kf

// The level scene from its first frame to its hand-over: the entrance and the camera sweep, the
// level's buttons, the tutorial, the bean camera, the ways a decided level leaves the scene, the
// no-internet pause, the sword upgrade and the designer's check.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/world.h"
#include "engine/render/draw_collector.h"
#include "engine/render/draw_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "services/scripted_ad_provider.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/floor_node.h"
#include "tower/castle_run.h"
#include "tower/level/game_play_scene.h"
#include "tower/level/tutorial_hand.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

/// Six plain levels of one easy castle; the test swaps in what it needs.
std::vector<CastleModeConfig> EasyCatalogue() { return std::vector<CastleModeConfig>(6, EasyLevel()); }

/// A hero of 5 against an enemy of 10: the one drop loses.
CastleModeConfig LosingLevel(std::string levelType = "normal") {
  return Level(5, {{Floor({{}, {}, {"enemy-1", 10}})}}, std::move(levelType));
}

// In order, 10 beats 3 and grows to 13, then beats 4. A second castle is what brings in the camera
// sweep.
CastleModeConfig TwoCastles() {
  return Level(10, {{Floor({{}, {}, {"enemy-1", 3}})}, {Floor({{}, {}, {"enemy-1", 4}})}});
}

class GamePlaySceneTest : public LevelSceneTest {};

TEST_F(GamePlaySceneTest, OneEnemyCastleSkipsTheSweepAndWinningItWinsTheLevel) {
  struct Case {
    CastleModeConfig level;
    float playBy;  // the entrance fade, plus the sweep out and back when there is more than one castle
  };
  for (const Case& c : {Case{EasyLevel(), 2.0f}, Case{TwoCastles(), 5.0f}}) {
    Restart();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    levels[3] = c.level;
    SetCatalogue(levels, 3, 3);
    Open();
    // The start of play is pinned between two moments: with one castle not yet at 1.8 s but by 2.2
    // s, with two castles not yet at 4.8 s but by 5.2 s.
    world->StepSeconds(c.playBy - 0.2f);
    EXPECT_FALSE(scene().PlayStarted()) << c.level.nCastles() << " castles";
    world->StepSeconds(0.4f);
    EXPECT_TRUE(scene().PlayStarted()) << c.level.nCastles() << " castles";
  }
  Restart();
  SetCatalogue(EasyCatalogue(), 3, 3);
  OpenAndWaitForPlay();
  ASSERT_TRUE(player->Drop({0, 0}));
  ASSERT_TRUE(WaitUntilShown("screen-win", 6.0f));
  world->Step();
  EXPECT_EQ(player->Outcome(), SimulationOutcome::Win);
  EXPECT_EQ(scene().Run()->CastlesWon(), 1);
  EXPECT_FALSE(Shown("InGame")) << "the level hides behind its win screen";
  EXPECT_EQ(MainModel::level, 4) << "the frontier level moves on";
}

TEST_F(GamePlaySceneTest, AChallengePlayGoesHomeWithoutEndScreens) {
  for (const bool win : {true, false}) {
    Restart();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    levels[3] = win ? EasyLevel("superhard") : LosingLevel("superhard");
    // Progress is saved at 5 while 3 is played, so this is a past level replayed as a challenge.
    SetCatalogue(levels, 5, 3);
    GameController::PlayLevelChallenge(3);
    OpenAndWaitForPlay();
    EXPECT_FALSE(Shown("btn-skip"));
    player->Drop({0, 0});
    world->StepSeconds(4.0f);
    EXPECT_EQ(ActiveScene(), "Home") << (win ? "won" : "lost");
    EXPECT_EQ(MainModel::IsChallengePassed(3), win);
    EXPECT_EQ(GameController::challengeResult, win ? ChallengeResult::Win : ChallengeResult::Lose);
  }
}

TEST_F(GamePlaySceneTest, ThreeKeysOpenTheTreasureChestsInsteadOfTheWinScreen) {
  // 2 keys is the case just below the limit, with the same level and the same drop, so the number
  // of keys alone decides the screen.
  for (const int keys : {2, 3}) {
    Restart();
    MainModel::keyCount = keys;
    SetCatalogue(EasyCatalogue(), 3, 3);
    OpenAndWaitForPlay();
    player->Drop({0, 0});
    world->StepSeconds(3.0f);
    EXPECT_EQ(Shown("popup-treasure"), keys == 3) << keys << " keys";
    EXPECT_EQ(Shown("screen-win"), keys < 3) << keys << " keys";
  }
}

TEST_F(GamePlaySceneTest, TheTutorialLevelsHideTheLevelButtonsAndShowTheHand) {
  // 0 and 1 are the tutorial levels; 3 is there for contrast, with the buttons shown and no hand.
  for (const int level : {0, 1, 3}) {
    Restart();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    levels[0] = Level(10, {{Floor({{}, {}, {"enemy-1", 3}}), Floor({{}, {}, {"enemy-1", 6}})}});
    // The castles must be taken in order: 10 cannot beat 12, but 10 + 5 = 15 can.
    levels[1] = Level(10, {{Floor({{}, {}, {"enemy-1", 5}})}, {Floor({{}, {}, {"enemy-2", 12}})}});
    SetCatalogue(levels, level, level);
    OpenAndWaitForPlay();
    const bool tutorial = level < 2;
    for (const char* button : {"btn-home", "btn-skip", "btn-replay"}) EXPECT_EQ(Shown(button), !tutorial) << button << " on level " << level;
    EXPECT_EQ(Shown("tutorial-hand"), tutorial) << "level " << level;
    EXPECT_EQ(Shown("tutorial-caption"), level == 0) << "level " << level;
  }
  // The last pass left level 3 open, where the caption is hidden; Find still reaches it and its
  // text.
  EXPECT_EQ(TextIn(*Find("tutorial-caption"), "text"), "Drag the hero onto a weaker enemy");
}

/// Where the command is drawn, in world units; a text by its line, about 0.6 of its size a
/// character, not the whole width of its box.
Rect DrawnBounds(const DrawCommand& command) {
  const Rect box = TransformedBounds(command.placement.transform, command.placement.localRect);
  if (command.kind != DrawCommand::Kind::Text) return box;
  // For "13" at size 50 the estimate is 0.6 x 50 x 2 = 60 units, cut to the box's width if that is
  // smaller, and the result is centred in the box.
  const float width = std::min(box.size.x, 0.6f * command.text.size * float(command.text.text.size()));
  return {{box.Center().x - width * 0.5f, box.min.y}, {width, box.size.y}};
}

bool Overlap(const Rect& a, const Rect& b) {
  // Strict comparisons: rectangles that only share an edge do not overlap.
  return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

// Follows one tutorial through three stages: the first drop takes the hero to 13, then 180 frames
// are examined while the hand shows the second drop, then two refused drops must leave the hand's
// starting point unchanged.
TEST_F(GamePlaySceneTest, TheHandFollowsTheTutorialDropByDropClearOfTheHerosNumber) {
  std::vector<CastleModeConfig> levels = EasyCatalogue();
  levels[0] = Level(10, {{Floor({{}, {}, {"enemy-1", 3}}), Floor({{}, {}, {"enemy-1", 6}})}});
  SetCatalogue(levels, 0, 0);
  OpenAndWaitForPlay();
  const Object& secondFloor = scene().Run()->BuiltFloor(0, 1)->GetObject();
  ASSERT_TRUE(player->Drop({0, 0}));
  ASSERT_TRUE(player->WaitUntilReady(10.0f));
  ASSERT_TRUE(WaitUntilShown("tutorial-hand", 1.0f)) << "the hand comes back once the hero has acted";
  // The text is also the key by which the hero's number is picked out of the draw list below, so
  // it has to be 13 exactly.
  ASSERT_EQ(player->Hero()->label()->GetText(), "13");
  const Object& hand = *Find("tutorial-hand");
  float closest = 1e9f;
  int framesDrawn = 0;
  for (int frame = 0; frame < 180; ++frame, world->Step()) {
    closest = std::min(closest, Vec2::Distance(hand.Transform().WorldPosition(), hand.GetComponent<TutorialHand>()->DropPoint()));
    // Collected afresh for each frame, so the hand and the number are compared at the same moment.
    DrawList list;
    CollectDrawList(world->world(), list);
    std::optional<Rect> drawnHand, number;
    for (const DrawCommand& command : list.Commands()) {
      if (command.kind == DrawCommand::Kind::Picture && command.picture.picture == "ui/hand-pointer") drawnHand = DrawnBounds(command);
      if (command.kind == DrawCommand::Kind::Text && command.text.text == "13") number = DrawnBounds(command);
    }
    // The number must be found on each frame, while a frame without the hand is skipped; the count
    // of drawn frames further down keeps the overlap check from passing merely because no hand was
    // seen.
    ASSERT_TRUE(number.has_value()) << "frame " << frame;
    if (!drawnHand) continue;
    ++framesDrawn;
    EXPECT_FALSE(Overlap(*drawnHand, *number)) << "the hand covers the hero's number on frame " << frame;
  }
  EXPECT_GT(framesDrawn, 120);
  EXPECT_LT(closest, 2.0f) << "the hand drags all the way";
  const TutorialHand& tutorial = *hand.GetComponent<TutorialHand>();
  EXPECT_TRUE(WorldBounds(secondFloor).Contains(tutorial.DropPoint())) << "it now drags to the second floor";
  const Vec2 dragFrom = tutorial.DragPoint();
  // Twice, because a hand that shifts a little with each refusal would drift further the second
  // time.
  for (int refused = 0; refused < 2; ++refused) {
    EXPECT_FALSE(player->DragHeroTo(secondFloor.Transform().WorldPosition() + Vec2{0.0f, 700.0f})) << "a drop in the sky";
    ASSERT_TRUE(player->WaitUntilReady(5.0f));
    world->StepSeconds(0.5f);
  }
  EXPECT_FLOAT_EQ(tutorial.DragPoint().x, dragFrom.x) << "a refused drop brings the hand back where it was";
  EXPECT_FLOAT_EQ(tutorial.DragPoint().y, dragFrom.y);
}

TEST_F(GamePlaySceneTest, BeanLevelsScrollHalfAStepFirstAndAWholeStepAfter) {
  std::vector<CastleModeConfig> levels = EasyCatalogue();
  // Power 1 against the hero's 10, so no drop can lose and the test is about the scrolling alone.
  const FloorConfig weak = Floor({{}, {}, {"enemy-1", 1}});
  levels[3] = Level(10, {{weak}, {weak}, {weak}}, "bean");
  SetCatalogue(levels, 3, 3);
  OpenAndWaitForPlay();
  const Object& world_ = *Find("background");
  const float d = scene().Run()->ScrollDistance();
  ASSERT_GT(d, 0.0f);
  EXPECT_FLOAT_EQ(world_.Transform().anchoredPosition.y, 0.0f) << "the sweep came back";
  float before = world_.Transform().anchoredPosition.y;
  // The second step is longer by d / 2 + 30. With d = 400 the scrolls are 185 and 415, together
  // 600 or 1.5 x d, the two 15s cancelling out.
  for (const float step : {d / 2.0f - 15.0f, d + 15.0f}) {
    // The number of castles won is also the index of the next one to attack.
    const int castle = scene().Run()->CastlesWon();
    ASSERT_TRUE(player->Drop({castle, 0}));
    ASSERT_TRUE(player->WaitUntilReady(10.0f));
    // The background's y falls as the level scrolls, hence the old value minus the new one; before
    // is then renewed, so each step is measured on its own.
    EXPECT_NEAR(before - world_.Transform().anchoredPosition.y, step, 0.5f) << "scroll " << scene().Run()->BeanScrolls();
    before = world_.Transform().anchoredPosition.y;
  }
}

TEST_F(GamePlaySceneTest, ReplayShowsAnInterstitialOnlyFromItsLevelOn) {
  for (const int level : {4, 5}) {
    Restart();
    InstallAds();
    SetCatalogue(EasyCatalogue(), level, level);
    OpenAndWaitForPlay();
    TapOn("btn-replay");
    EXPECT_EQ(ads->interstitialsShown.size(), level >= 5 ? 1u : 0u) << "level " << level;
    world->StepSeconds(2.5f);
    EXPECT_EQ(levelScenesBuilt, 2) << "the level reopens after its fade";
  }
}

TEST_F(GamePlaySceneTest, ALostLevelLeavesByTheLoseScreenTheTryAgainPanelOrAReplay) {
  enum class Route { LoseScreen, TryAgain, Replay };
  struct Case {
    const char* levelType;
    bool skipLoseScreen;
    Route route;
  };
  // A plain lost level goes to the lose screen, a superhard one to the try-again panel, and with
  // isSkipLoseScreen set the level reopens by itself.
  for (const Case& c : {Case{"normal", false, Route::LoseScreen}, Case{"superhard", false, Route::TryAgain},
                        Case{"normal", true, Route::Replay}}) {
    Restart();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    levels[3] = LosingLevel(c.levelType);
    SetCatalogue(levels, 3, 3);
    MainModel::PayLevelChallenge(3);
    MainModel::tuning.isSkipLoseScreen = c.skipLoseScreen;
    OpenAndWaitForPlay();
    player->Drop({0, 0});
    world->StepSeconds(2.0f);
    EXPECT_EQ(player->Outcome(), SimulationOutcome::Lose);
    EXPECT_EQ(Shown("screen-lose"), c.route == Route::LoseScreen) << c.levelType;
    EXPECT_EQ(Shown("popup-try-again"), c.route == Route::TryAgain) << c.levelType;
    if (c.route == Route::TryAgain) {
      EXPECT_FALSE(scene().LockClickButton()) << "the level's buttons work again";
    }
    // With the 2 s before, this leaves time for a replay to fade and rebuild the scene; the other
    // two routes must still be at one build.
    world->StepSeconds(2.5f);
    EXPECT_EQ(levelScenesBuilt, c.route == Route::Replay ? 2 : 1) << c.levelType;
  }
}

TEST_F(GamePlaySceneTest, ATimedRescueIsWonByAQuickPlayerAndLostWhenTheAllysTimeRunsOut) {
  // An enemy in the first castle; in the second one more, with the ally behind it, whom the hero
  // then frees by itself.
  CastleModeConfig timed =
      Level(10, {{Floor({{}, {}, {"enemy-1", 3}})}, {Floor({{}, {"enemy-1", 2}, {"ally", 0}})}}, "normal", "Save ally");
  // With 8 s for the ally, two drops after 1 s of thought each fit in, while two of 5 s make 10 s:
  // the first castle is won and the time runs out before the second drop.
  timed.rescueAlly.time = 8.0f;
  struct Case {
    float thinkSeconds;  // before each drop
    SimulationOutcome outcome;
  };
  for (const Case& c : {Case{1.0f, SimulationOutcome::Win}, Case{5.0f, SimulationOutcome::Lose}}) {
    Restart();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    levels[3] = timed;
    SetCatalogue(levels, 3, 3);
    OpenAndWaitForPlay();
    ASSERT_TRUE(Shown("rescue-timer"));
    const Slider& bar = *Find("rescue-timer")->GetComponent<Slider>();
    for (const DropPlace drop : {DropPlace{0, 0}, DropPlace{1, 0}}) {
      ASSERT_TRUE(player->WaitUntilReady(15.0f));
      // The time can run out during the wait as well as during the thinking, so Decided is asked
      // after both.
      if (player->Decided()) break;
      player->StepSeconds(c.thinkSeconds);
      if (!player->Decided()) {
        EXPECT_GT(bar.Value(), 0.0f) << "the countdown runs while the player thinks";
      }
      player->Drop(drop);
    }
    player->WaitUntilReady(15.0f);
    EXPECT_EQ(player->Outcome(), c.outcome) << "thinking " << c.thinkSeconds << " s a drop";
    world->StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 0.0f) << "a decided level empties the bar";
    EXPECT_EQ(Shown("screen-lose"), c.outcome == SimulationOutcome::Lose);
    EXPECT_EQ(scene().Run()->CastlesWon(), c.outcome == SimulationOutcome::Win ? 2 : 1);
  }
  // Each pass takes away one of the two conditions: time 0 with the rescue goal, then 8 s with
  // another goal. Waiting 12 s outlasts the 8 s, so a countdown running unseen would decide the
  // level.
  for (const float time : {0.0f, 8.0f}) {
    Restart();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    levels[3] = timed;
    levels[3].rescueAlly.time = time;
    if (time > 0.0f) levels[3].goal = "Kill enemies";
    SetCatalogue(levels, 3, 3);
    OpenAndWaitForPlay();
    EXPECT_FALSE(Shown("rescue-timer")) << "only a rescue against time shows the bar";
    world->StepSeconds(12.0f);
    EXPECT_FALSE(player->Decided()) << "and only it is lost by waiting";
  }
}

// The try-again panel is a lost challenge's lose screen: the back key answers it with its Home.
TEST_F(GamePlaySceneTest, TheBackKeyClosesTheTopPopupElseLeavesAsTheScreensHomeButton) {
  struct Case {
    const char* name;
    const char* levelType;  // empty: the level is not lost
    bool goesHome;
  };
  for (const Case& c : {Case{"playing", "", true}, Case{"lose screen", "normal", true}, Case{"try-again popup", "superhard", true}}) {
    Restart();
    InstallAds();
    std::vector<CastleModeConfig> levels = EasyCatalogue();
    if (*c.levelType) levels[5] = LosingLevel(c.levelType);
    SetCatalogue(levels, 5, 5);
    MainModel::PayLevelChallenge(5);
    OpenAndWaitForPlay();
    if (*c.levelType) {
      player->Drop({0, 0});
      world->StepSeconds(2.0f);
    }
    // Noted before the back key, because afterwards the panel should be gone and could not tell
    // which case this was.
    const bool popupOpen = Shown("popup-try-again");

    AppEvents::Global().onBack();
    world->StepSeconds(2.5f);
    EXPECT_EQ(ActiveScene(), c.goesHome ? "Home" : "InGame") << c.name;
    if (popupOpen) {
      EXPECT_FALSE(Shown("popup-try-again")) << c.name;
    }
  }
}

TEST_F(GamePlaySceneTest, WithoutANetworkTheLevelPausesUntilItComesBack) {
  SetCatalogue(EasyCatalogue(), 3, 3);
  OpenAndWaitForPlay();
  world->platform().network.reachable = false;
  // A single step each way, so the change must take effect on the frame that sees it. The world is
  // still stepped while timeScale is 0, and that is how the return of the network gets noticed.
  world->Step();
  EXPECT_EQ(world->world().Time().timeScale, 0.0f);
  EXPECT_TRUE(Shown("no-internet"));
  world->platform().network.reachable = true;
  world->Step();
  EXPECT_EQ(world->world().Time().timeScale, 1.0f);
  EXPECT_FALSE(Shown("no-internet"));
}

TEST_F(GamePlaySceneTest, TheSwordUpgradeDoublesThePowerAndTheButtonLeaves) {
  world->platform().services.isEditor = true;  // the rewarded upgrade is granted at once
  SetCatalogue(EasyCatalogue(), 5, 5);
  OpenAndWaitForPlay();
  Object& button = *Find("upgrade-sword");
  // The button's place before it slides in, remembered so that the end of the test can compare its
  // return with it.
  const float hidden = button.Transform().anchoredPosition.x;
  world->StepSeconds(2.0f);
  ASSERT_GT(button.Transform().anchoredPosition.x, 0.0f) << "the button slides in 3 s after the level shows";
  // Read before the tap, since the expected value is twice the power at that moment and not a
  // fixed number.
  const int32_t power = player->Hero()->power();
  TapOn(*Find("upgrade-sword")->Find("bt"));
  // Four seconds cover the icon's flight, the new power and the button's way out.
  world->StepSeconds(4.0f);
  EXPECT_EQ(player->Hero()->power(), 2 * power);
  EXPECT_EQ(player->Hero()->figure().WornSkin(), "character-base");
  EXPECT_FLOAT_EQ(button.Transform().anchoredPosition.x, hidden);
  EXPECT_TRUE(player->Ready()) << "the icon's flight gave the input back";
}

TEST_F(GamePlaySceneTest, ProgressIsSavedWhenTheAppPausesAndWhenTheLevelIsLeft) {
  SetCatalogue(EasyCatalogue(), 3, 3);
  OpenAndWaitForPlay();
  MainModel::totalGold = 77;
  AppEvents::Global().onPause();
  EXPECT_EQ(MainModel::Store().GetInt("user-coin"), 77);
  // A second value, different from the 77 already stored, so that 88 in the store shows leaving
  // the level saves as well.
  MainModel::totalGold = 88;
  TapOn("btn-home");
  world->StepSeconds(2.5f);
  ASSERT_EQ(ActiveScene(), "Home");
  EXPECT_EQ(MainModel::Store().GetInt("user-coin"), 88);
}

TEST_F(GamePlaySceneTest, DevelopmentRunsLogTheDesignersPathToWin) {
  world->platform().services.isEditor = true;
  SetCatalogue(EasyCatalogue(), 3, 3);
  // The capture and the editor flag both come before Open, as the path is logged while the scene
  // starts.
  LogCapture log;
  Open();
  world->Step();
  EXPECT_TRUE(log.Contains("======NOTE FOR DESIGNER===PATH TO WIN====:  -> 0"));
  ASSERT_TRUE(scene().PathToWin().has_value());
}

TEST_F(GamePlaySceneTest, ASkinTriedForOneLevelIsWornInTheNextLevelOnly) {
  SetCatalogue(EasyCatalogue(), 4, 4);
  // Skin 3 is the worn one and stays in usedSkin throughout; 12 is on trial and reaches the hero
  // alone.
  MainModel::usedSkin = "3";
  MainModel::AddTriedSkin("12");
  Open();
  world->Step();
  EXPECT_EQ(BluePlayer::LevelHero(world->world())->skin(), "12");
  EXPECT_FALSE(MainModel::isTryingSkin) << "the trial is spent on this level";
  EXPECT_EQ(MainModel::usedSkin, "3");

  // No Restart between the two openings, so the second sees the model as the first left it.
  Open();  // the level again, as replay or next would open it
  world->Step();
  EXPECT_EQ(BluePlayer::LevelHero(world->world())->skin(), "3") << "the next level has the worn skin back";
}

}  // namespace
}  // namespace kf::test

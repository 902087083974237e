// The Halloween event's scene and end screens: where they depart from the tower level.

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/prefs/preference_store.h"
#include "halloween_fixture.h"
#include "modes/halloween/halloween_game_play.h"
#include "services/scripted_ad_provider.h"
#include "tower/castle_run.h"

namespace kf::test {
namespace {

/// Ten event levels told apart by their gold.
std::vector<CastleModeConfig> EventCatalogue() {
  std::vector<CastleModeConfig> levels;
  // Gold of 100 to 109 marks the entries: a level that pays 102 is entry 2.
  for (int i = 0; i < 10; ++i) levels.push_back(EventLevel(100 + i));
  return levels;
}

/// A tower catalogue whose every level is of `type`, with two castles and an ally to save.
void SetTowerCatalogue(const char* type, int towerLevel) {
  // Type, gold, goal and castle count all differ from those of the event levels, so anything taken
  // from the tower by mistake shows up in the checks. Twenty entries cover the tower levels the
  // tests use, the highest being 8.
  std::vector<CastleModeConfig> tower;
  for (int i = 0; i < 20; ++i) {
    CastleModeConfig level = EventLevel(7, 2, "Save ally");
    level.levelType = type;
    tower.push_back(level);
  }
  MainModel::levelConfig = CastleLevel(std::move(tower));
  MainModel::level = towerLevel;
  MainModel::SetLevelPlaying(towerLevel);
}

// Tells whether the popup was asked for at least once since SetUp, not how often, in what order or
// whether it is still open.
bool Opened(const std::vector<PopupType>& popups, PopupType type) {
  return std::find(popups.begin(), popups.end(), type) != popups.end();
}

using HalloweenScene = HalloweenSceneTest;

TEST_F(HalloweenScene, PlaysTheEventLevelModTenTitledByItsOwnNumberAndGoal) {
  struct Case {
    int playing;
    int entry;
    const char* title;
    bool complete;
  };
  // Level 12 wraps to entry 12 mod 10 = 2 and so has gold 102, yet its title counts on to 13.
  // Level 9 is the last of the first round, so the event is not yet complete there.
  for (const Case& c : {Case{0, 0, "Level 1 - Kill enemies", false}, Case{12, 2, "Level 13 - Kill enemies", true},
                        Case{9, 9, "Level 10 - Kill enemies", false}}) {
    Restart();
    SetEvent(EventCatalogue(), c.playing, c.playing);
    Open();
    ASSERT_NE(scene(), nullptr);
    EXPECT_EQ(scene()->Level().gold, 100 + c.entry) << c.playing;
    EXPECT_EQ(TextOf("text-level"), c.title);
    EXPECT_EQ(Shown("event-complete"), c.complete) << "after the tenth level the event says it is complete";
    EXPECT_TRUE(MainModel::isHalloween);
  }
  // The last case's scene is still open here; loading another one is what ends it, and the two
  // frames cover the switch.
  world->world().Scenes().Load(std::string(GameConstant::SCENE_HOME));
  world->Step(2);
  EXPECT_FALSE(MainModel::isHalloween) << "only while the scene exists";
}

TEST_F(HalloweenScene, NeverTakesTheTypeTitleOrTutorialOfTheTowerLevelAtItsIndex) {
  // The tower stands at its tutorial level 0, and every tower level is a bonus level.
  SetTowerCatalogue("bonus", 0);
  SetEvent(EventCatalogue(), 0, 0);
  OpenAndWaitForPlay();
  EXPECT_EQ(scene()->Context().levelType, "normal");
  EXPECT_FALSE(scene()->Context().tutorial);
  EXPECT_EQ(TextOf("text-level"), "Level 1 - Kill enemies");
  // Event levels have one castle and this tower's levels have two, so the count tells which
  // catalogue was built.
  EXPECT_EQ(scene()->Run()->BuiltCastleCount(), 1) << "the event's castles, not the tower's";
  for (const char* button : {"btn-home", "btn-skip", "btn-replay"}) EXPECT_TRUE(Shown(button)) << button;
  EXPECT_FALSE(Opened(popupsOpened, PopupType::LevelBonus));
  EXPECT_TRUE(Opened(popupsOpened, PopupType::ChooseWeapon)) << "the weapon choice opens on the first event level too";
}

TEST_F(HalloweenScene, ASingleCastleSkipsTheSweepAndOffersTheWeaponsAsTheFadeEnds) {
  // The same level is opened with one castle and with three, and the popup record is read at two
  // moments. After 2.2 seconds the weapon choice must be open for the single castle only; after
  // 5.7 seconds in all it must be open for both.
  for (const int castles : {1, 3}) {
    Restart();
    std::vector<CastleModeConfig> levels = EventCatalogue();
    levels[4] = EventLevel(50, castles);
    SetEvent(levels, 4, 4);
    Open();
    world->StepSeconds(2.2f);
    EXPECT_EQ(Opened(popupsOpened, PopupType::ChooseWeapon), castles == 1) << castles << " castles";
    world->StepSeconds(3.5f);
    EXPECT_TRUE(Opened(popupsOpened, PopupType::ChooseWeapon)) << castles << " castles";
    EXPECT_TRUE(Shown("top-menu"));
  }
}

TEST_F(HalloweenScene, OnlyAWinOfTheNewestLevelMovesTheEventOn) {
  struct Case {
    int won;
    int playing;
    bool win;
    int wonAfter;
  };
  // Winning level 3 with 3 won moves the count to 4. Winning it again with 5 won leaves 5, neither
  // adding one nor falling back to 4. Losing it leaves 3.
  for (const Case& c : {Case{3, 3, true, 4}, Case{5, 3, true, 5}, Case{3, 3, false, 3}}) {
    Restart();
    SetTowerCatalogue("bonus", 6);
    std::vector<CastleModeConfig> levels = EventCatalogue();
    // Only the entry being played is swapped, and the single drop below then meets 500 instead of
    // 3, which decides the level the other way.
    if (!c.win) levels[size_t(c.playing)] = LosingEventLevel();
    SetEvent(levels, c.won, c.playing);
    const int32_t gold = MainModel::totalGold;
    OpenAndWaitForPlay();
    PlayAndSettle({{0, 0}});
    ASSERT_EQ(player->Outcome(), c.win ? SimulationOutcome::Win : SimulationOutcome::Lose);
    EXPECT_EQ(MainModel::halloweenLevel, c.wonAfter) << "won " << c.won << " playing " << c.playing;
    EXPECT_EQ(MainModel::level, 6) << "the tower's progress stays";
    const char* screen = c.win ? "screen-win" : "screen-lose";
    ASSERT_TRUE(Shown(screen));
    EXPECT_EQ(TextIn(screen, "text-level"), Concat("Level ", c.playing + 1)) << "the end screen names the level the title did";
    if (c.win) {
      // A lower bound, since a win may pay more on top: for level 3 at least 103 must be added.
      EXPECT_GE(MainModel::totalGold, gold + 100 + c.playing) << "the event level's gold is paid";
    }
  }
}

TEST_F(HalloweenScene, TheLoseScreenOffersHomeEvenWhileTheTowerIsAtItsTutorial) {
  // The tower stands at its tutorial, on a challenge level.
  SetTowerCatalogue("superhard", 0);
  std::vector<CastleModeConfig> levels = EventCatalogue();
  // The event stands at 0 as well, so the scene plays the entry replaced here and the first drop
  // loses.
  levels[0] = LosingEventLevel();
  SetEvent(levels, 0, 0);
  OpenAndWaitForPlay();
  PlayAndSettle({{0, 0}});
  ASSERT_TRUE(Shown("screen-lose"));
  const Object* home = world->Find("screen-lose")->Find("btn-home");
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->ActiveInHierarchy());
  EXPECT_FALSE(Opened(popupsOpened, PopupType::TryAgain)) << "an event level is never the tower's challenge";
}

TEST_F(HalloweenScene, TheWinScreensNextPlaysTheFollowingLevelAndTheProgressIsSaved) {
  SetEvent(EventCatalogue(), 2, 2);
  // The tower level on which a rating is asked for: the event's win screen never asks.
  MainModel::tuning.levelsShowRating = {std::to_string(MainModel::level)};
  OpenAndWaitForPlay();
  PlayAndSettle({{0, 0}});
  ASSERT_TRUE(Shown("screen-win"));
  for (const char* gone : {"btn-arena", "btn-link", "btn-select-mode", "level-milestone", "free-skin-progress", "piggy"})
    EXPECT_FALSE(Shown(gone)) << gone;
  EXPECT_FALSE(Opened(popupsOpened, PopupType::RateUs));
  // The button comes up some time after the screen, so this polls frame by frame, for up to 600
  // frames, and stops as soon as it shows. The lambda gives ASSERT_TRUE one value to check.
  ASSERT_TRUE([&] {
    for (int frames = 600; frames > 0 && !Shown("btn-next"); --frames) world->Step();
    return Shown("btn-next");
  }());
  TapOn("btn-next", "screen-win");
  world->StepSeconds(2.0f);
  // One build for Open and one for the level after. Winning level 2 makes 3 the next to play,
  // titled "Level 4" as titles count from one.
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_EQ(MainModel::halloweenLevelPlaying, 3);
  EXPECT_EQ(TextOf("text-level"), "Level 4 - Kill enemies");
  EXPECT_EQ(store->GetInt(std::string(GameConstant::PLAYER_PREF_HALLOWEEN_LEVEL), 0), 3) << "saved when the scene left";
  // Clearing the static first proves that the 3 read afterwards comes out of the store.
  MainModel::halloweenLevel = 0;
  MainModel::LoadGame();
  EXPECT_EQ(MainModel::halloweenLevel, 3) << "a restart keeps it";
}

TEST_F(HalloweenScene, ATowerChallengePlayedBeforeLeavesTheEventsWinItsOwn) {
  SetTowerCatalogue("superhard", 8);
  // Leaves a tower challenge behind in GameController before the event level is played. The
  // event's win must raise its own count from 1 to 2 and must not turn the challenge's result into
  // a win.
  GameController::PlayLevelChallenge(8);
  SetEvent(EventCatalogue(), 1, 1);
  OpenAndWaitForPlay();
  PlayAndSettle({{0, 0}});
  ASSERT_EQ(player->Outcome(), SimulationOutcome::Win);
  EXPECT_TRUE(Shown("screen-win"));
  EXPECT_EQ(MainModel::halloweenLevel, 2);
  EXPECT_EQ(GameController::challengeResult, ChallengeResult::Lose) << "the tower's challenge is not passed by the event";
}

TEST_F(HalloweenScene, FullKeysOpenTheTreasureBeforeTheWinScreen) {
  SetEvent(EventCatalogue(), 0, 0);
  // Filling the keys before the scene opens means the level need not yield any. The win is then
  // already decided while its screen is still held back, so the outcome is checked apart from what
  // is shown.
  MainModel::SetKeyCount(GameConstant::MAX_KEY_COUNT);
  OpenAndWaitForPlay();
  PlayAndSettle({{0, 0}});
  ASSERT_EQ(player->Outcome(), SimulationOutcome::Win);
  EXPECT_TRUE(Opened(popupsOpened, PopupType::Treasure));
  EXPECT_FALSE(Shown("screen-win")) << "the win screen waits for the chests";
}

TEST_F(HalloweenScene, ASkipPassesTheLevelAndReloadsOnTheNext) {
  enum class From { SceneButton, LoseScreen };
  for (const From from : {From::SceneButton, From::LoseScreen}) {
    Restart();
    // Restart has just made a new world, and the services are installed on a world, so this has to
    // be done again for each round.
    InstallAds();
    std::vector<CastleModeConfig> levels = EventCatalogue();
    // The level has to be one that can be lost, or the second round would never reach the lose
    // screen. The first round skips before any drop is made.
    levels[5] = LosingEventLevel();
    SetEvent(levels, 5, 5);
    OpenAndWaitForPlay();
    if (from == From::LoseScreen) {
      PlayAndSettle({{0, 0}});
      ASSERT_TRUE(Shown("screen-lose"));
    }
    if (from == From::LoseScreen) {
      // Both the scene and the lose screen have a btn-skip, so the holder decides which one is
      // tapped.
      TapOn("btn-skip", "screen-lose");
    } else {
      TapOn("hud/btn-skip", "Halloween");
    }
    ASSERT_TRUE(ads->VideoOnScreen());
    EXPECT_EQ(ads->rewardedShown.back(), GameConstant::ADS_SKIP_HALLOWEEN_LEVEL);
    ads->FinishVideo(true);
    world->StepSeconds(3.0f);
    // Skipping counts as passing: 5 won becomes 6, and the reload plays level 6 under the title
    // "Level 7".
    EXPECT_EQ(MainModel::halloweenLevel, 6);
    EXPECT_EQ(scenesBuilt, 2) << "the scene reloads once";
    EXPECT_EQ(TextOf("text-level"), "Level 7 - Kill enemies");
  }
}

TEST_F(HalloweenScene, ReplayShowsItsInterstitialEveryTimeAndReloadsTheSameLevel) {
  InstallAds();
  SetEvent(EventCatalogue(), 1, 1);
  OpenAndWaitForPlay();
  TapOn("btn-replay");
  ASSERT_EQ(ads->interstitialsShown.size(), 1u);
  EXPECT_EQ(ads->interstitialsShown.front(), GameConstant::ADS_REPLAY_LEVEL);
  world->StepSeconds(2.5f);
  // The second build is the reload. Both the level being played and the number won stay at 1,
  // since a replay is neither a win nor a skip.
  EXPECT_EQ(scenesBuilt, 2);
  EXPECT_EQ(MainModel::halloweenLevelPlaying, 1);
  EXPECT_EQ(MainModel::halloweenLevel, 1);
}

}  // namespace
}  // namespace kf::test

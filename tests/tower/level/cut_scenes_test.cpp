/*
 * Plays the tower's two cut scenes through a real level scene: the opening on level 0, and the
 * boss girl's scene on level 11, which follows a "cutscene" level 10. The helpers first write
 * MainModel's static state, then open the level, and the tests step the world until something is
 * on screen or the level scene has been built again. The boss-girl tests follow one path: the
 * offer, an answer, a kick or a fight, the ambush armed, the level replayed. Tests that loop over
 * cases call Restart before setting up each one, because MainModel is shared between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/skeleton/skeleton_animation.h"
#include "level_fixture.h"
#include "tower/blue_player.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/cut_scene_controller.h"
#include "tower/floor_node.h"
#include "tower/level/cut_scenes/cut_scene.h"
#include "tower/level/cut_scenes/cut_scene_girl.h"
#include "tower/level/cut_scenes/object_boss_girl.h"
#include "tower/level/game_play_scene.h"

namespace kf::test {
namespace {

/// The boss girl's offer opens 1 + 0.6 + 0.2 + 3 s into her scene, then her blow.
constexpr float kOfferAfter = 4.8f;

class CutScenesTest : public LevelSceneTest {
 protected:
  /// Level 0 of a fresh game, with the opening scene's switch as given.
  void FreshGame(bool useCutScene) {
    MainModel::tuning.useCutScene = useCutScene;
    SetCatalogue({EasyLevel(), EasyLevel()}, 0, 0);
  }

  /// The level after a "cutscene" level, the boss girl `skin` waiting to fight there.
  void BossGirlLevel(int skin) {
    world->platform().services.isEditor = true;  // the fight's video is granted at once
    MainModel::tuning.useCutSceneBossGirl = true;
    std::vector<CastleModeConfig> levels(12, EasyLevel());
    // Index 10 is the level just before the one played, 11, so the boss girl's scene follows from
    // it.
    levels[10] = EasyLevel("cutscene");
    // Two floors, so her ambush has a tower to smash when the level plays again.
    levels[11] = Level(10, {{Floor({{}, {}, {"enemy-1", 3}}), Floor({{}, {}, {"enemy-1", 4}})}});
    SetCatalogue(std::move(levels), 11, 11);
    // Both values are what a win on level 10 leaves behind, written by hand here so that a test
    // need not play that level first.
    MainModel::isPlayLevelBossGirl = true;
    MainModel::skinBossGirl = skin;
  }

  /// Opens the level and runs its first frame, where a cut scene takes over.
  void OpenScene() {
    Open();
    world->Step(2);
  }

  CutSceneGirl* GirlScene() {
    // Null both when the canvas was never built and when it is hidden, so a test can take null as
    // the scene not playing.
    Object* canvas = Find("cut-scene-girl");
    return canvas && canvas->ActiveInHierarchy() ? canvas->GetComponent<CutSceneGirl>() : nullptr;
  }

  /// Steps until the offer is on screen; the seconds it took.
  float WaitForOffer() {
    // The time grows by 1/60 s a step and stops at about 15 s if the offer never comes; an offer
    // already up gives 0.
    float waited = 0.0f;
    for (; waited < 15.0f && !Shown("popup-level-cut-scene"); waited += 1.0f / 60.0f) world->Step();
    return waited;
  }

  /// Steps until the level scene has been built `times` in all.
  bool WaitForBuilds(int times, float seconds) {
    // levelScenesBuilt counts the first opening too, so waiting for 2 means waiting for one
    // replay. A count already reached returns at once.
    for (int frames = int(seconds * 60.0f); frames > 0 && levelScenesBuilt < times; --frames) world->Step();
    return levelScenesBuilt >= times;
  }

  // The state left behind once her scene is over, whichever way it ended: the scene will not start
  // again, level 11 is marked for the ambush, and the attack flag is down.
  void ExpectAmbushArmed() const {
    EXPECT_FALSE(MainModel::isPlayLevelBossGirl);
    EXPECT_TRUE(MainModel::showCutSceneBossGirl);
    EXPECT_EQ(MainModel::levelShowKickBossGirl, 11);
    EXPECT_FALSE(CutSceneController::isAttackLevelCutScene);
  }
};

// ---- The opening scene -----------------------------------------------------------------------

TEST_F(CutScenesTest, WithTheSwitchOffLevelZeroNeverShowsTheOpeningAndTheHeroStands) {
  // A stored showCutScene must make no difference while the switch is off, so both values are
  // tried, each from a restart.
  for (const bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched before the switch went off" : "never watched");
    Restart();
    FreshGame(false);
    MainModel::showCutScene = watched;
    OpenAndWaitForPlay();
    EXPECT_FALSE(Shown("cut-scene"));
    EXPECT_NE(player->Hero()->figure().Current(), "nga_2") << "the hero must not lie waiting for a fall";
    EXPECT_EQ(levelScenesBuilt, 1);
  }
}

TEST_F(CutScenesTest, AFreshGameOpensOnTheMeteorRainThenPlaysLevelZero) {
  FreshGame(true);
  OpenScene();
  ASSERT_TRUE(Shown("cut-scene"));
  EXPECT_TRUE(Shown("game")) << "the scene plays in the level's own world";
  EXPECT_FALSE(scene().PlayStarted());
  const CutScene& opening = *Find("cut-scene")->GetComponent<CutScene>();
  // Falling() is polled each frame for up to 30 s, and the ASSERT below then separates a fall from
  // a time-out.
  for (int frames = 30 * 60; frames > 0 && !opening.Falling(); --frames) world->Step();
  EXPECT_TRUE(Shown("witch-boss"));
  ASSERT_TRUE(opening.Falling()) << "the eleventh meteor knocks the hero down";
  EXPECT_FALSE(MainModel::showCutScene) << "watched only once the picture has closed";
  ASSERT_TRUE(WaitForBuilds(2, 20.0f)) << "the scene ends by playing level 0 again";
  EXPECT_TRUE(MainModel::showCutScene);
  EXPECT_FALSE(Shown("cut-scene"));
  ASSERT_TRUE(player->WaitUntilReady(10.0f)) << "the hero falls into level 0 and play begins";
  EXPECT_TRUE(player->Drop({0, 0})) << "the fallen-in hero can be dragged";
}

// ---- Into the boss-girl scene -----------------------------------------------------------------

TEST_F(CutScenesTest, ClearingACutSceneLevelRunsTheHeroToTheBossGirlAndHerFightComesNext) {
  MainModel::tuning.useCutSceneBossGirl = true;
  // Here the cutscene level itself is played, at index 10, and index 11 is the plain level whose
  // place her fight takes.
  std::vector<CastleModeConfig> levels(12, EasyLevel());
  levels[10] = EasyLevel("cutscene");
  SetCatalogue(std::move(levels), 10, 10);
  OpenAndWaitForPlay();
  const Object* girl = Find("game")->Find("boss-girl(Clone)");
  EXPECT_TRUE(girl && girl->ActiveInHierarchy()) << "she stands after the extra castle";
  ASSERT_TRUE(player->Drop({0, 0}));
  ASSERT_TRUE(WaitUntilShown("screen-win", 15.0f));
  // GetSkinCollectionBossGirl is asked after the win and must name the same boss girl the win
  // saved; collectionBoss keeps its skins as strings, hence the conversion below.
  const int skin = MainModel::GetSkinCollectionBossGirl();
  EXPECT_TRUE(MainModel::isPlayLevelBossGirl);
  EXPECT_EQ(MainModel::skinBossGirl, skin);
  EXPECT_NE(std::find(MainModel::collectionBoss.begin(), MainModel::collectionBoss.end(), std::to_string(skin)),
            MainModel::collectionBoss.end());
  MainModel::SetLevelPlaying(11);
  OpenScene();
  ASSERT_NE(GirlScene(), nullptr);
  EXPECT_EQ(GirlScene()->BossGirl()->skin(), skin);
}

TEST_F(CutScenesTest, TheWinScreenFillsTheBossGirlsMeterOnlyWhileOneIsBeingWon) {
  struct Case {
    const char* name;
    int level;
    bool allUnlocked;
    int raised;
  };
  // The two cases expecting 0 differ from the first in one thing each: the level number, or every
  // boss girl being unlocked.
  for (const Case& c : {Case{"a later level", 3, false, 1}, Case{"the first level", 0, false, 0},
                        Case{"every boss girl unlocked", 3, true, 0}}) {
    SCOPED_TRACE(c.name);
    Restart();
    SetCatalogue(std::vector<CastleModeConfig>(6, EasyLevel()), c.level, c.level);
    if (c.allUnlocked)
      for (const int skin : GameConstant::COLLECT_BOSS_GIRL) MainModel::AddUnlockCollectionBoss(skin);
    int raised = 0;
    ConnectionSet counted;
    // The lambda holds raised by reference; counted is declared after it, so it is destroyed first
    // at the end of each pass.
    counted += CutSceneController::onLoadAnimProcessCollectionGirl.Subscribe([&raised] { ++raised; });
    OpenAndWaitForPlay();
    ASSERT_TRUE(player->Drop({0, 0}));
    ASSERT_TRUE(WaitUntilShown("screen-win", 8.0f));
    world->StepSeconds(1.0f);
    EXPECT_EQ(raised, c.raised);
  }
}

// ---- No blank level ------------------------------------------------------------------------------

TEST_F(CutScenesTest, ABossGirlSaveThatCannotPlayFallsBackToThePlainLevel) {
  struct Case {
    const char* name;
    int skin;
    std::vector<int> unlocked;
    bool scene;
  };
  const std::vector<int> all(GameConstant::COLLECT_BOSS_GIRL.begin(), GameConstant::COLLECT_BOSS_GIRL.end());
  // Only the first case gets a scene, with the skin GetSkinCollectionBossGirl names. A skin
  // already unlocked gives none even when others are left, as in the second case, where only 3 is
  // unlocked.
  for (const Case& c : {Case{"only the flag saved: the next boss girl fights", 0, {}, true},
                        Case{"her skin already unlocked", 3, {3}, false},
                        Case{"no boss girl left to unlock", 0, all, false},
                        Case{"a skin that is no boss girl, none left", 42, all, false}}) {
    SCOPED_TRACE(c.name);
    Restart();
    BossGirlLevel(c.skin);
    for (const int skin : c.unlocked) MainModel::AddUnlockCollectionBoss(skin);
    // Capturing starts before the level opens, because the refusal is logged during its first
    // frames.
    LogCapture log;
    OpenScene();
    if (c.scene) {
      ASSERT_NE(GirlScene(), nullptr);
      EXPECT_EQ(GirlScene()->BossGirl()->skin(), MainModel::GetSkinCollectionBossGirl());
      EXPECT_GT(WaitForOffer(), 0.0f);
      continue;
    }
    EXPECT_EQ(GirlScene(), nullptr);
    EXPECT_TRUE(log.Contains("the boss-girl scene cannot play"));
    EXPECT_FALSE(MainModel::isPlayLevelBossGirl) << "the same save must not try again";
    EXPECT_TRUE(player->WaitUntilReady(15.0f)) << "the level itself plays";
  }
}

// ---- The boss-girl scene -------------------------------------------------------------------------

TEST_F(CutScenesTest, EachFigureSetWearsItsSkinAndLandsItsBlowAtItsShare) {
  struct Case {
    int skin;
    const char* figure;
    const char* worn;
    float share;
  };
  // The offer is due 4.8 + 0.6125 = 5.4125 s in for skin 1 and 4.8 + 0.58 = 5.38 s in for skin 8.
  // The skin number is not always the name worn: 8 wears "2" on the second figure.
  for (const Case& c : {Case{1, "boss-girl", "1", 0.6125f}, Case{8, "boss-girl-2", "2", 0.58f}}) {
    SCOPED_TRACE(c.skin);
    Restart();
    BossGirlLevel(c.skin);
    OpenScene();
    ASSERT_NE(GirlScene(), nullptr);
    ObjectBossGirl& girl = *GirlScene()->BossGirl();
    // The shares differ by 0.0325 s, less than the three frames (0.05 s) allowed on the timing
    // below, so the exact value is compared here.
    EXPECT_FLOAT_EQ(girl.BlowShare(), c.share);
    // The attack lasts a second; the offer opens at its blow.
    EXPECT_NEAR(WaitForOffer(), kOfferAfter + c.share, 3.0f / 60.0f);
    EXPECT_EQ(girl.Skeleton()->FigureName(), c.figure);
    EXPECT_EQ(girl.Skeleton()->GetObject().GetComponent<UpdateSkinGirl>()->SkinName(), c.worn);
    EXPECT_EQ(girl.Skeleton()->TimeScale(), 0.0f) << "both figures freeze on the offer";
  }
}

TEST_F(CutScenesTest, DecliningTheBackKeyAndTheCountdownRunningOutAllKickTheHeroOnce) {
  enum class Answer { NoThanks, BackKey, WaitOut };
  for (const Answer answer : {Answer::NoThanks, Answer::BackKey, Answer::WaitOut}) {
    SCOPED_TRACE(answer == Answer::NoThanks ? "no thanks" : answer == Answer::BackKey ? "the back key" : "the countdown runs out");
    Restart();
    BossGirlLevel(4);
    int kicks = 0;
    ConnectionSet counted;
    counted += CutSceneController::onKickHero.Subscribe([&kicks] { ++kicks; });
    OpenScene();
    WaitForOffer();
    world->StepSeconds(0.5f);  // grown to its size, the offer takes taps
    if (answer == Answer::NoThanks) TapOn("btn-no-thanks");
    if (answer == Answer::BackKey) AppEvents::Global().onBack();
    EXPECT_EQ(kicks, answer == Answer::WaitOut ? 0 : 1) << "an answer kicks at once";
    // The whole countdown plus a second passes in every case, so a timer still running after an
    // answer would show up as a second kick.
    world->StepSeconds(MainModel::tuning.timeWatchAdDefense + 1.0f);
    EXPECT_EQ(kicks, 1);
    EXPECT_FALSE(Shown("popup-level-cut-scene"));
    EXPECT_FALSE(Shown("blood-mask"));
    ExpectAmbushArmed();
    EXPECT_TRUE(MainModel::IsCollectionBossGirl(4)) << "declined, she stays to be unlocked";
    ASSERT_TRUE(WaitForBuilds(2, 5.0f)) << "the level is played again";
    ASSERT_TRUE(player->WaitUntilReady(15.0f)) << "after her ambush the level plays";
    EXPECT_TRUE(player->Drop({0, 0})) << "and the hero can be dragged";
  }
}

TEST_F(CutScenesTest, AcceptingUnlocksTheBossGirlWhateverTheFightsOutcome) {
  struct Case {
    const char* name;
    std::vector<int> floors;  ///< her castle's floors the hero is dropped on, in turn
    bool won;
  };
  // Her guards: 40, an archer of 6 and 120 on floor 1; +50, 90 and 280 on floor 2; the hero has 60.
  for (const Case& c : {Case{"lost to the guard of 120", {1, 1, 1}, false},
                        Case{"her castle cleared", {2, 2, 1, 1, 1, 2}, true}}) {
    SCOPED_TRACE(c.name);
    Restart();
    BossGirlLevel(5);
    // Puts her in the collection list first, so that accepting the fight has an entry to remove.
    MainModel::AddCollectionBoss(5);
    OpenScene();
    WaitForOffer();
    TapOn("btn-fight");
    world->StepSeconds(2.0f);
    EXPECT_FALSE(MainModel::IsCollectionBossGirl(5)) << "unlocked the moment the fight starts";
    EXPECT_EQ(std::find(MainModel::collectionBoss.begin(), MainModel::collectionBoss.end(), "5"), MainModel::collectionBoss.end());
    EXPECT_TRUE(CutSceneController::isAttackLevelCutScene);
    EXPECT_FALSE(MainModel::isPlayLevelBossGirl);
    int strikes = 0;
    ConnectionSet counted;
    counted += CutSceneController::onHeroAttackBossGirl.Subscribe([&strikes] { ++strikes; });
    // Power grows by what is beaten: on the losing route 60 + 40 + 6 = 106 falls short of 120.
    // Starting on floor 2 gives 60 + 50 = 110, then 200 after the 90, and floor 1 brings it to
    // 366, enough for the last 280.
    for (const int floorIndex : c.floors) {
      // Input stays locked while the hero acts, so each drop waits for it, at most 5 s.
      for (int frames = 5 * 60; frames > 0 && player->Hero()->lockInput(); --frames) world->Step();
      if (player->Hero()->state() == BluePlayer::State::Die) break;
      const FloorNode* floor = scene().Run()->BuiltFloor(0, floorIndex);
      ASSERT_NE(floor, nullptr);
      ASSERT_TRUE(player->DragHeroTo(floor->GetObject().Transform().WorldPosition())) << "floor " << floorIndex;
    }
    world->StepSeconds(c.won ? 2.0f : 5.0f);
    EXPECT_EQ(player->Hero()->state() == BluePlayer::State::Die, !c.won);
    EXPECT_EQ(strikes, c.won ? 1 : 0) << "a cleared castle hands the hero over to strike her";
    EXPECT_FALSE(MainModel::IsCollectionBossGirl(5)) << "the outcome takes nothing back";
    ASSERT_TRUE(WaitForBuilds(2, 12.0f)) << "the hero is thrown out and the level plays again";
    ExpectAmbushArmed();
  }
}

TEST_F(CutScenesTest, LeavingMidFightArmsTheAmbush) {
  BossGirlLevel(6);
  OpenScene();
  WaitForOffer();
  TapOn("btn-fight");
  world->StepSeconds(2.0f);
  ASSERT_TRUE(CutSceneController::isAttackLevelCutScene);
  TapOn("btn-home");
  world->StepSeconds(2.5f);
  ASSERT_EQ(ActiveScene(), "Home");
  ExpectAmbushArmed();
  // Read from the store, not from MainModel, to show that the armed ambush was written out and not
  // just set in memory.
  EXPECT_EQ(MainModel::Store().GetInt("is-cut-scene-boss-girl"), 1) << "saved as she is armed";
}

}  // namespace
}  // namespace kf::test

// The win and lose screens: what the win pays and commits, the bonus and its arrow, the titles
// in each mode, and which presses ask for an interstitial.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "services/ad_types.h"
#include "services/scripted_ad_provider.h"
#include "tower/level/arrow_spin_bonus_gold.h"
#include "tower/level/end_screens.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

// The entry at index replaces an easy level already there, so index must be below count.
std::vector<CastleModeConfig> Catalogue(const CastleModeConfig& at, int index, int count = 12) {
  std::vector<CastleModeConfig> levels(size_t(count), EasyLevel());
  levels[size_t(index)] = at;
  return levels;
}

/// A chest of 40 gold, then the enemy that wins the castle (fought without a drop: it is the last
/// occupant, in the last place of the hero's floor).
CastleModeConfig ChestLevel(std::string levelType = "normal") {
  // The chest's 40 comes on top of the level's own 100 gold, so a win here pays 140.
  return Level(10, {{Floor({{"object-treasure", 40}, {}, {"enemy-1", 3}})}}, std::move(levelType));
}

class EndScreensTest : public LevelSceneTest {
 protected:
  /// Drops the hero on the level's first floor and waits for the win screen.
  void WinOn() {
    OpenAndWaitForPlay();
    ASSERT_TRUE(player->Drop({0, 0}));
    ASSERT_TRUE(WaitUntilShown("screen-win", 8.0f));
    world->Step();
  }

  /// The two screens of `mode` on their own, as a side mode's scene holds them.
  EndScreens BuildModeScreens(ModeType mode) {
    // The popups object carries its own PopupManager and no level scene is opened, so what a test
    // sees comes from these screens alone.
    Object& popups = world->root().CreateChild("popups");
    return BuildEndScreens(world->root(), popups, popups.AddComponent<PopupManager>(), mode);
  }

  /// The last of the first levels offers the free special skin over the win screen: no thanks.
  void DeclineFreeSkinOffer() {
    ASSERT_TRUE(WaitUntilShown("PopupFreeSkinMeme", 2.0f));
    // The popup needs a moment to open before it takes a tap, and another to close before the
    // buttons under it are tapped.
    world->StepSeconds(0.4f);
    TapOn(*Find("PopupFreeSkinMeme")->Find("content/btn-close"));
    world->StepSeconds(0.4f);
  }

  ArrowSpinBonusGold& Arrow() { return *Find("spin-bonus-gold")->Find("arrow-spin")->GetComponent<ArrowSpinBonusGold>(); }
};

TEST_F(EndScreensTest, NoButtonOfTheLevelOrItsEndScreensLiesUnderTheBanner) {
  SetCatalogue(Catalogue(EasyLevel(), 5), 5, 5);
  Open();
  // The win and lose screens are still hidden here; Find reaches them all the same. Comparing with
  // an empty list makes a failure print the names of the buttons in the strip.
  for (const char* screen : {"hud", "screen-win", "screen-lose"}) {
    EXPECT_EQ(ButtonsInBottomStrip(*Find(screen), kBannerStripHeight), std::vector<std::string>{}) << screen;
  }
}

TEST_F(EndScreensTest, AModeButtonWithNoSceneSaysSoAndLeavesTheWinScreenUsable) {
  // The mode buttons are tried on the level at which the tuning unlocks the arena; it has to fit
  // in the catalogue's 12 entries.
  const int level = int(MainModel::tuning.levelUnlockFeatureArena);
  SetCatalogue(Catalogue(EasyLevel(), level), level, level);
  WinOn();
  ASSERT_TRUE(WaitUntilShown("btn-next", 5.0f));
  for (const char* button : {"btn-arena", "btn-link"}) {
    // A fresh capture for each button, so that the count of 1 belongs to this tap.
    LogCapture log;
    TapOn(button);
    world->StepSeconds(1.5f);
    EXPECT_EQ(ActiveScene(), "InGame") << button;
    EXPECT_EQ(log.Count("is not registered"), 1) << button;
    EXPECT_EQ(TextOf("text-message"), "This feature has been not opened yet. Come back later") << button;
  }
  // Once a scene of that name exists, the very same button leads to it, which shows the refusal
  // came from the missing registration.
  world->world().Scenes().Register("Arena", [](Object& root) { root.CreateChild("mode"); });
  TapOn("btn-arena");
  world->StepSeconds(1.5f);
  EXPECT_EQ(ActiveScene(), "Arena");
}

TEST_F(EndScreensTest, TheWinPaysTheLevelsGoldWithTheChestsAndOffersTwiceThat) {
  SetCatalogue(Catalogue(ChestLevel(), 3), 3, 3);
  WinOn();
  EXPECT_EQ(TextOf("text-gold-plus"), "+140");
  EXPECT_EQ(TextOf("text-diamond-plus"), "+1");
  EXPECT_EQ(TextOf("text-gold-bonus"), "280");
  EXPECT_TRUE(Find("btn-bonus-gold")->Find("icon-ads")->ActiveSelf()) << "from saved level 2 on the bonus takes an advert";
  EXPECT_EQ(MainModel::totalGold, 140) << "committed as the screen opens";
  EXPECT_EQ(MainModel::totalDiamond, 1);
  world->StepSeconds(1.5f);
  EXPECT_EQ(TextIn(*Find("screen-win"), "box-money/gold/text"), "140") << "the coins counted the total up";
}

TEST_F(EndScreensTest, OnlyTheFrontierLevelMovesTheSavedProgressOn) {
  struct Case {
    int saved, playing, savedAfter;
  };
  // Level 3 won with 3 saved gives 4; won again with 9 saved it leaves 9.
  for (const Case& c : {Case{3, 3, 4}, Case{9, 3, 9}}) {
    Restart();
    SetCatalogue(Catalogue(EasyLevel(), c.playing), c.saved, c.playing);
    WinOn();
    EXPECT_EQ(MainModel::level, c.savedAfter) << "saved " << c.saved << ", playing " << c.playing;
    EXPECT_EQ(MainModel::totalGold, 100) << "a replay is paid all the same";
  }
}

TEST_F(EndScreensTest, ABonusLevelMovesTheSavedLevelAndTheBackgroundOnWhateverIsSaved) {
  // Level 7 is played both times: saved 7 becomes 8 and saved 10 becomes 11, where a plain level
  // would leave 10 as it is.
  for (const int saved : {7, 10}) {
    Restart();
    SetCatalogue(Catalogue(EasyLevel("bonus"), 7), saved, 7);
    MainModel::PayLevelChallenge(7);
    WinOn();
    EXPECT_EQ(MainModel::level, saved + 1);
    EXPECT_EQ(MainModel::backgroundIndex, 1);
  }
}

TEST_F(EndScreensTest, OnTheFirstLevelsTheBonusIsPaidAtOnceAndLeadsToTheNextLevel) {
  SetCatalogue(Catalogue(EasyLevel(), 1), 1, 1);
  WinOn();
  EXPECT_FALSE(Find("btn-bonus-gold")->Find("icon-ads")->ActiveSelf());
  ASSERT_TRUE(WaitUntilShown("btn-bonus-gold", 3.0f));
  EXPECT_TRUE(Find("btn-bonus-gold")->Find("tutorial")->ActiveSelf()) << "the tutorial points at it";
  DeclineFreeSkinOffer();
  // Taken after the offer is declined, with the win already committed, so the difference is the
  // bonus alone: 2 x 100.
  const int32_t before = MainModel::totalGold;
  TapOn("btn-bonus-gold");
  EXPECT_TRUE(Arrow().Stopped());
  EXPECT_EQ(MainModel::totalGold, before + 2 * 100);
  EXPECT_FALSE(Shown("btn-next")) << "the tutorial's only way on is the bonus";
  world->StepSeconds(5.0f);
  EXPECT_EQ(levelScenesBuilt, 2);
  EXPECT_EQ(MainModel::levelPlaying, 2);
}

TEST_F(EndScreensTest, TheArrowOnFiveMakesTheBonusFiveTimesThePayout) {
  SetCatalogue(Catalogue(EasyLevel(), 1), 1, 1);
  WinOn();
  ASSERT_TRUE(WaitUntilShown("btn-bonus-gold", 3.0f));
  DeclineFreeSkinOffer();
  // The arrow gets up to 240 frames (4 s) to reach the cell. No step may come between finding 5
  // and the tap, or the arrow could move on; 5 x 100 is the 500 below.
  for (int frame = 0; frame < 240 && Arrow().value() != 5; ++frame) world->Step();
  ASSERT_EQ(Arrow().value(), 5);
  EXPECT_EQ(TextOf("text-gold-bonus"), "500");
  const int32_t before = MainModel::totalGold;
  TapOn("btn-bonus-gold");
  EXPECT_EQ(MainModel::totalGold, before + 500);
  const int32_t shown = Arrow().value();
  world->StepSeconds(0.5f);
  EXPECT_EQ(Arrow().value(), shown) << "the arrow stays where it stopped";
}

// Built without a level: the two cells share the arc from -90 to 90, so the angle fits both and
// the choice rests on the multiplier. A value read from the label's first digit would be 1, not
// 10.
TEST(BonusWheel, ACellsMultiplierIsItsOwnNotItsLabelsFirstDigit) {
  TestWorld t;
  Object& wheel = t.root().CreateChild("wheel");
  Text& ten = wheel.CreateChild("cell-ten").AddComponent<Text>();
  ten.SetText("x10");
  Text& blank = wheel.CreateChild("cell-blank").AddComponent<Text>();
  blank.SetText("x7");
  // The arrow swings within the ten's arc; the other cell, of no multiplier, is never lit.
  ArrowSpinBonusGold& arrow = wheel.CreateChild("arrow").AddComponent<ArrowSpinBonusGold>(
      std::vector<ArrowCell>{{10, Ref<Text>(ten), -90.0f, 90.0f}, {0, Ref<Text>(blank), -90.0f, 90.0f}});
  for (int frame = 0; frame < 30; ++frame) t.Step();
  EXPECT_EQ(arrow.value(), 10);
  // A default-made Text gives the size the cell started with.
  EXPECT_EQ(blank.FontSize(), Text().FontSize()) << "the cell of no multiplier never grew";
}

TEST_F(EndScreensTest, NextAsksForAnInterstitialFromLevelFiveAndPlaysTheFollowingLevel) {
  for (const int level : {3, 5}) {
    Restart();
    // Ads are installed anew after each Restart and before the scene opens, so one pass's
    // interstitials do not count in the next.
    InstallAds();
    SetCatalogue(Catalogue(EasyLevel(), level), level, level);
    WinOn();
    ASSERT_TRUE(WaitUntilShown("btn-next", 5.0f));
    TapOn("btn-next");
    EXPECT_EQ(ads->interstitialsShown.size(), level >= 5 ? 1u : 0u) << "level " << level;
    EXPECT_EQ(MainModel::levelPlaying, level + 1);
    world->StepSeconds(1.5f);
    EXPECT_EQ(levelScenesBuilt, 2);
  }
}

TEST_F(EndScreensTest, TheTitlesNameTheLevelAsEachModeCountsIt) {
  struct Case {
    ModeType mode;
    const char* win;
    const char* lose;
  };
  // The arena hands its own rules to the screens; its suite reads its titles through its scene.
  for (const Case& c : {Case{ModeType::Normal, "Level 6", "Level 6"}, Case{ModeType::ModeLink, "Level 5", "Level 5"}}) {
    Restart();
    // Catalogue index 5 is shown as Level 6, counting from 1, and linkGameLevel 4 likewise as
    // Level 5.
    SetCatalogue(Catalogue(EasyLevel(), 5), 5, 5);
    MainModel::linkGameLevel = 4;
    const EndScreens screens = BuildModeScreens(c.mode);
    // The lose screen is read first, because opening the win screen commits the win and moves
    // linkGameLevel from 4 to 5.
    screens.lose->SetActive(true);
    world->Step();
    EXPECT_EQ(TextIn(*screens.lose, "text-level"), c.lose) << int(c.mode);
    screens.lose->SetActive(false);
    screens.win->SetActive(true);
    world->Step();
    EXPECT_EQ(TextIn(*screens.win, "text-level"), c.win) << int(c.mode);
    const int recorded = c.mode == ModeType::ModeLink ? MainModel::linkGameLevel : 4;
    EXPECT_EQ(recorded, c.mode == ModeType::Normal ? 4 : 5) << "a side mode records its win";
    EXPECT_EQ(TextIn(*screens.win, "text-gold-plus"), "+100");
  }
}

TEST_F(EndScreensTest, ReplayFromTheLoseScreenTakesAnInterstitialOnlyInTheLinkMode) {
  for (const ModeType mode : {ModeType::Normal, ModeType::ModeLink}) {
    Restart();
    InstallAds();
    // Level 8 is beyond the 5 from which Next takes an interstitial, so the 0 in Normal mode is
    // down to the mode and not the level.
    SetCatalogue(Catalogue(EasyLevel(), 8), 8, 8);
    const EndScreens screens = BuildModeScreens(mode);
    screens.lose->SetActive(true);
    ASSERT_TRUE(WaitUntilShown("btn-replay", 3.0f));
    TapOn("btn-replay");
    EXPECT_EQ(ads->interstitialsShown.size(), mode == ModeType::ModeLink ? 1u : 0u) << int(mode);
  }
}

// At namespace scope, so that a lambda without captures can add to it.
int commitsOfTheNewMode = 0;

TEST_F(EndScreensTest, ANewModesRecordDrivesTheSharedScreensWithoutASwitchOfTheirs) {
  // Cleared here because the counter outlives a single run of the test.
  commitsOfTheNewMode = 0;
  // Starts from the tower's rules and replaces those this mode differs in, so the rest keep the
  // tower's behaviour.
  EndScreenRules rules = TowerEndScreenRules();
  rules.payout = [] { return WinPayout{.level = 2, .levelUnlocked = 9999, .gold = 300, .diamond = 2, .bonusOffer = 900}; };
  // Adds the gold instead of setting a flag: one commit leaves 300, two would leave 600.
  rules.commitWin = [](const WinPayout& payout) { commitsOfTheNewMode += payout.gold; };
  rules.firstLevelExtras = false;
  rules.offersOtherModes = false;
  rules.levelLost = [] { return 7; };
  rules.levelShownLost = nullptr;  // its levelLost counts from 1 already
  InstallAds();
  SetCatalogue(Catalogue(EasyLevel(), 2), 2, 2);
  Object& popups = world->root().CreateChild("popups");
  const EndScreens screens = BuildEndScreens(world->root(), popups, popups.AddComponent<PopupManager>(), rules);
  screens.win->SetActive(true);
  world->Step();
  // The payout's level 2 is counted from 0 and shown as 3, whereas the lose title below takes
  // levelLost's 7 unchanged.
  EXPECT_EQ(TextIn(*screens.win, "text-level"), "Level 3");
  EXPECT_EQ(TextIn(*screens.win, "text-gold-plus"), "+300");
  EXPECT_EQ(commitsOfTheNewMode, 300) << "committed once, through the mode's own rule";
  EXPECT_EQ(MainModel::level, 2) << "the tower's progress is left alone";
  for (const char* button : {"btn-arena", "btn-link", "btn-select-mode"})
    EXPECT_FALSE(screens.win->Find(button)->ActiveSelf()) << button << " stays off in a mode that offers no others";
  screens.win->SetActive(false);
  screens.lose->SetActive(true);
  world->Step();
  EXPECT_EQ(TextIn(*screens.lose, "text-level"), "Level 7");
}

TEST_F(EndScreensTest, TheLastFirstLevelOffersTheFreeSpecialSkinForAVideo) {
  InstallAds();
  SetCatalogue(Catalogue(EasyLevel(), 1), 1, 1);
  WinOn();
  ASSERT_TRUE(WaitUntilShown("PopupFreeSkinMeme", 2.0f));
  world->StepSeconds(0.4f);
  TapOn("btn-get");
  ASSERT_TRUE(ads->VideoOnScreen());
  // The popup is given its closing time while the video is still running; the skin is checked only
  // after FinishVideo(true).
  world->StepSeconds(0.4f);
  EXPECT_FALSE(Shown("PopupFreeSkinMeme")) << "the offer goes without waiting for the video";
  ads->FinishVideo(true);
  world->Step();
  EXPECT_EQ(MainModel::usedSkin, "20");
  EXPECT_NE(std::find(MainModel::unlockedSkins.begin(), MainModel::unlockedSkins.end(), "20"),
            MainModel::unlockedSkins.end());
}

TEST_F(EndScreensTest, OnlyTheTowerWinScreenHasTheFreeSpecialSkinOffer) {
  for (const ModeType mode : {ModeType::Normal, ModeType::ModeLink}) {
    // Without the Restart, FindComponent could find the manager of the pass before.
    Restart();
    BuildModeScreens(mode);
    EXPECT_EQ(world->world().FindComponent<PopupManager>()->Has(PopupType::FreeSkinMeme), mode == ModeType::Normal)
        << int(mode);
  }
}

}  // namespace
}  // namespace kf::test

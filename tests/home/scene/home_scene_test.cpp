// The home screen as a player meets it: what it shows from the save, where its buttons lead,
// the skin tutorial, the challenge return, the no-internet pause, and saving on the way out.

#include <gtest/gtest.h>

#include <string>

#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/world.h"
#include "engine/platform/app_events.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_placement.h"
#include "services/ad_types.h"
#include "ui/widget_animation.h"
#include "ui/idle_motion.h"
#include "home_fixture.h"
#include "tower/data/skin_config.h"

namespace kf {
namespace {

using test::HomeTest;

class HomeSceneTest : public HomeTest {
 protected:
  /// The picture each slot of the home hero shows, in slot order.
  std::vector<std::string> HeroLook() {
    std::vector<std::string> look;
    Skeleton* skeleton = At("character").GetComponent<SkeletonGraphic>()->GetSkeleton();
    for (const SkeletonSlot& slot : skeleton->Slots()) {
      const Attachment* shown = skeleton->AttachmentOf(slot);
      // An empty slot still adds an entry, so two looks compare slot by slot and a picture that
      // disappears counts as a change.
      look.push_back(shown ? shown->picture : "");
    }
    return look;
  }

  /// Every idle motion of the money box and the home buttons (the challenge button among them).
  std::vector<IdleMotion*> IdleMotions() {
    std::vector<IdleMotion*> all;
    for (const char* holder : {"box-money", "group-btn"}) {
      for (IdleMotion* motion : At(holder).GetComponentsInChildren<IdleMotion>(true)) all.push_back(motion);
    }
    return all;
  }
};

TEST_F(HomeSceneTest, ShowsTheSavedProgressAndPlaysTheHomeTuneUnderTheHomeBanner) {
  store->SetInt("map-level", 13);
  store->SetInt("user-coin", 1234567);
  store->SetInt("user-diamond", 42);
  OpenHome();
  EXPECT_EQ(TextAt("box-money/gold/text"), "1,234,567");
  EXPECT_EQ(TextAt("box-money/diamond/text"), "42");
  // The saved level counts from zero and the label from one, so 13 reads as 14.
  EXPECT_EQ(TextAt("btn-start/level"), "LEVEL 14");
  EXPECT_TRUE(ads->HomeBannerShown());
  EXPECT_FALSE(ads->gameBannerShown);
  EXPECT_EQ(game->platform().audio.PlayCount("squid-music-2"), 1);
  EXPECT_FALSE(Shown("btn-skin/tutorial"));
}

TEST_F(HomeSceneTest, TheHeroWearsTheSavedSkin) {
  store->SetString("current-skin", "7");
  OpenHome();
  const std::vector<std::string> wornSeven = HeroLook();
  Quit();
  // Written after Quit, since the closing scene saves and could otherwise write over it. The
  // second look is taken in a new launch, so it comes from the save and not from memory.
  store->SetString("current-skin", "0");
  OpenHome();
  EXPECT_NE(HeroLook(), wornSeven);
}

TEST_F(HomeSceneTest, PlayStartsTheHighestLevelReachedAfterTheFade) {
  store->SetInt("map-level", 7);
  OpenHome();
  // Set only once the home is open: set earlier, it would open the challenge list, as on a return
  // from a challenge. Play has to clear it.
  GameController::isPlayChallenge = true;
  const int clicks = Clicks();
  TapOn("btn-start");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(ads->gameBannerShown);
  EXPECT_EQ(MainModel::levelPlaying, 7);
  EXPECT_FALSE(GameController::isPlayChallenge);
  TapOn("btn-start");  // the fade out holds every tap
  EXPECT_EQ(Clicks(), clicks + 1);
  // The two waits bracket the fade: after 0.9 s the home is still the active scene, and by 1.1 s
  // the level has replaced it.
  game->StepSeconds(0.9f);
  EXPECT_EQ(world().Scenes().ActiveName(), "Home");
  game->StepSeconds(0.2f);
  EXPECT_EQ(world().Scenes().ActiveName(), "InGame");
}

TEST_F(HomeSceneTest, ButtonsWhosePopupOrSceneIsMissingOnlyClick) {
  store->SetInt("map-level", int32_t(MainModel::tuning.levelUnlockFeatureArena));  // the arena is offered
  OpenHome();
  struct Case {
    const char* button;
    bool opensAScene;  // asking for a missing scene logs one line
  };
  const Case cases[] = {
      {"btn-offer-wall", false},
      {"btn-arena", true},      {"btn-link", true},
      {"btn-halloween", true},  {"btn-merge", true},
  };
  for (const Case& c : cases) {
    // A new capture for each button, so the count holds only the lines that this tap caused.
    test::LogCapture log;
    const int clicks = Clicks();
    // Longer than the one-second fade, so a button that did lead to a scene would have left the
    // home by the time the name is checked.
    TapAndSettle(c.button, 1.2f);
    EXPECT_EQ(Clicks(), clicks + 1) << c.button;
    EXPECT_EQ(world().Scenes().ActiveName(), "Home") << c.button;
    EXPECT_EQ(world().FindComponent<PopupManager>()->OpenCount(), 0u) << c.button;
    EXPECT_EQ(log.Count("is not registered"), c.opensAScene ? 1 : 0) << c.button;
    if (c.opensAScene) {
      EXPECT_EQ(TextAt("text-message"), "This feature has been not opened yet. Come back later") << c.button;
    }
    EXPECT_FALSE(ads->gameBannerShown) << c.button;
    EXPECT_TRUE(Shown("group-btn")) << c.button;
  }
  TapAndSettle("btn-setting");  // nothing was left covering the screen
  EXPECT_TRUE(Shown("PopupSetting"));
}

TEST_F(HomeSceneTest, NoButtonLiesUnderTheBanner) {
  // At this level the arena is offered, which puts its button among those checked.
  store->SetInt("map-level", int32_t(MainModel::tuning.levelUnlockFeatureArena));
  OpenHome();
  // Everything under "popups" is left out here, and the comparison with an empty list makes a
  // failure print the names of the offending buttons.
  EXPECT_EQ(test::ButtonsInBottomStrip(At("Home"), kBannerStripHeight, &At("popups")), std::vector<std::string>{});
}

TEST_F(HomeSceneTest, TheShopTheChallengesAndTheBossGirlsEndAboveTheBanner) {
  store->SetInt("map-level", 12);
  OpenHome();
  // World y grows upwards, so the screen's lowest edge plus the strip's height is the line that
  // popup content must stay above.
  const float bannerTop = WorldBounds(At("Home")).min.y + kBannerStripHeight;
  const std::pair<PopupType, const char*> popups[] = {
      {PopupType::Skin, "PopupSkin"}, {PopupType::Challenge, "PopupChallenge"}, {PopupType::CollectionBoss, "PopupCollectionBoss"}};
  for (const auto& [type, popup] : popups) {
    MainController::OpenPopup(type);
    game->StepSeconds(1.0f);
    ASSERT_TRUE(Shown(popup));
    EXPECT_GE(WorldBounds(At(std::string(popup) + "/content")).min.y, bannerTop) << popup;
    // Closes this popup before the next one opens, so each is measured alone.
    AppEvents::Global().onBack();
    game->StepSeconds(1.0f);
  }
}

TEST_F(HomeSceneTest, TheBackKeyClosesTheTopPopupElseAsksToQuit) {
  OpenHome();
  int exits = 0;
  // Counts the requests to leave, which lets the test tell asking the question from answering it.
  const Connection exit = AppEvents::Global().onExitRequested.Subscribe([&exits] { ++exits; });
  TapAndSettle("btn-setting");
  ASSERT_TRUE(Shown("PopupSetting"));
  AppEvents::Global().onBack();
  game->StepSeconds(1.0f);
  EXPECT_FALSE(Shown("PopupSetting"));
  EXPECT_FALSE(Shown("popup-quit"));

  AppEvents::Global().onBack();
  game->Step();
  EXPECT_TRUE(Shown("popup-quit"));
  AppEvents::Global().onBack();  // the back key again puts the question away
  game->Step();
  EXPECT_FALSE(Shown("popup-quit"));
  EXPECT_EQ(exits, 0);

  // The question was put away with no exit counted, so it has to be raised again before yes can be
  // tapped; only that answer asks to leave.
  AppEvents::Global().onBack();
  game->Step();
  TapAndSettle("popup-quit/content/btn-yes");
  EXPECT_EQ(exits, 1);
}

TEST_F(HomeSceneTest, TheBackKeyClosesAPopupByItsOwnCloseButton) {
  struct Case {
    const char* button;
    const char* popup;
  };
  // Each of these hides part of the home screen while it is open and brings it back on closing.
  const Case cases[] = {{"btn-level-list", "PopupLevelSelect"}, {"btn-skin", "PopupSkin"}};
  // Both popups run in one session, so anything the first failed to bring back would still be
  // missing when the second is tried.
  OpenHome();
  for (const Case& c : cases) {
    TapAndSettle(c.button, 1.0f);
    ASSERT_TRUE(Shown(c.popup)) << c.button;
    AppEvents::Global().onBack();
    game->StepSeconds(1.0f);
    EXPECT_FALSE(Shown(c.popup)) << c.button;
    EXPECT_TRUE(Shown("group-btn")) << c.button;
    EXPECT_TRUE(Shown("stage")) << c.button;
    EXPECT_FALSE(Shown("popup-quit")) << c.button;
  }
}

TEST_F(HomeSceneTest, AtLevelTwoTheHandPointsToTheSkinsAndThenToPlay) {
  store->SetInt("map-level", 2);
  OpenHome({PopupType::Skin});
  EXPECT_TRUE(Shown("btn-skin/tutorial"));
  EXPECT_FALSE(Shown("btn-start/tutorial"));
  TapAndSettle("btn-skin");
  EXPECT_TRUE(Shown("stand-in-2"));
  EXPECT_FALSE(Shown("btn-skin/tutorial"));
  // ActiveSelf reads the hand's own switch. Shown would also need its parents active, and they are
  // hidden while the shop is open.
  EXPECT_TRUE(At("btn-start/tutorial").ActiveSelf()) << "shown once the shop has gone";
  Quit();

  // One level further on, neither hand appears, even after the shop has been opened.
  store->SetInt("map-level", 3);
  OpenHome({PopupType::Skin});
  TapAndSettle("btn-skin");
  EXPECT_FALSE(Shown("btn-skin/tutorial"));
  EXPECT_FALSE(Shown("btn-start/tutorial"));
}

TEST_F(HomeSceneTest, ClosingTheSkinShopShowsTheNewTotalsAndSkin) {
  OpenHome({PopupType::Skin});
  const std::vector<std::string> before = HeroLook();
  // Changes the model directly, as a purchase in the shop would. The labels and the hero keep
  // their old values until UpdateMainUI is called for the skin popup.
  MainModel::totalGold = 2500;
  MainModel::totalDiamond = 9;
  MainModel::usedSkin = "7";
  MainController::UpdateMainUI(PopupType::LevelSelect);  // another popup's close changes nothing
  EXPECT_EQ(TextAt("box-money/gold/text"), "0");
  EXPECT_EQ(HeroLook(), before);
  MainController::UpdateMainUI(PopupType::Skin);
  EXPECT_EQ(TextAt("box-money/gold/text"), "2,500");
  EXPECT_EQ(TextAt("box-money/diamond/text"), "9");
  EXPECT_NE(HeroLook(), before);
}

TEST_F(HomeSceneTest, ComingBackFromAChallengeOpensTheListWithTheIdleMotionsOff) {
  // Has to be set before the home opens, since the scene reads it while starting. The fixture
  // resets it when constructed, so it cannot leak in from another test.
  GameController::isPlayChallenge = true;
  OpenHome({PopupType::Challenge});
  // Challenge is popup type 10, hence the name.
  EXPECT_TRUE(Shown("stand-in-10"));
  for (IdleMotion* motion : IdleMotions()) EXPECT_FALSE(motion->IsPlaying());

  // The list closing brings the buttons back and lets them move again.
  MainController::ShowHomeButtons();
  MainController::UnlockAnimations();
  for (IdleMotion* motion : IdleMotions()) EXPECT_TRUE(motion->IsPlaying());
  // Kept as a reference to the live list, so the check after the next tap sees the animation which
  // that tap adds.
  const std::vector<std::string>& played = At("group-btn").GetComponent<WidgetAnimation>()->Played();
  EXPECT_EQ(played.back(), "home-buttons-in");

  TapAndSettle("btn-challenge");
  EXPECT_EQ(played.back(), "home-buttons-out");
  // While the buttons are away their group takes no input, so a second tap cannot open something
  // else behind the list.
  EXPECT_FALSE(At("group-btn").GetComponent<CanvasGroup>()->Interactable());
}

TEST_F(HomeSceneTest, ANormalReturnLeavesTheIdleMotionsOnAndTheChallengeListShut) {
  OpenHome({PopupType::Challenge});
  EXPECT_FALSE(Shown("stand-in-10"));
  for (IdleMotion* motion : IdleMotions()) EXPECT_TRUE(motion->IsPlaying());
}

TEST_F(HomeSceneTest, WithoutANetworkEverythingTimedStopsBehindTheNotice) {
  store->SetInt("map-level", 4);
  Launch();
  // The platform belongs to the world, so this can only be set after Launch; set before the boot
  // runs, it means the home opens already offline. That is why this test does not use OpenHome.
  game->platform().network.reachable = false;
  ASSERT_TRUE(FinishBoot());
  ASSERT_EQ(world().Scenes().ActiveName(), "Home");
  EXPECT_TRUE(Shown("no-internet"));
  EXPECT_EQ(world().Time().timeScale, 0.0f);
  const int clicks = Clicks();
  TapOn("btn-start");  // the notice is in the way
  EXPECT_EQ(Clicks(), clicks);

  game->platform().network.reachable = true;
  // A single frame is enough for the home to notice the network and set time running again.
  game->Step();
  EXPECT_FALSE(Shown("no-internet"));
  EXPECT_EQ(world().Time().timeScale, 1.0f);
  TapAndSettle("btn-start", 1.2f);
  EXPECT_EQ(world().Scenes().ActiveName(), "InGame");
  // The scale must also be back to normal in the level, or it would start frozen.
  EXPECT_EQ(world().Time().timeScale, 1.0f);
}

TEST_F(HomeSceneTest, TheNoticeStaysAwayWhenTheTuningSaysSo) {
  OpenHome();
  // The tuning is changed before the network drops, so no frame runs with the notice allowed and
  // the network gone.
  MainModel::tuning.showNoInternet = false;
  game->platform().network.reachable = false;
  game->Step(3);
  EXPECT_FALSE(Shown("no-internet"));
  EXPECT_EQ(world().Time().timeScale, 1.0f);
}

TEST_F(HomeSceneTest, PausingTheAppAndLeavingTheSceneBothSave) {
  OpenHome();
  MainModel::totalGold = 55;
  AppEvents::Global().onPause();
  // No frame is stepped between the pause and this check: the save has to be finished when onPause
  // returns, as the app may not get another frame.
  EXPECT_EQ(store->GetInt("user-coin"), 55);
  MainModel::totalGold = 70;
  TapAndSettle("btn-start", 1.2f);
  // Reading 70 and not 55 shows that leaving the scene made a second save of its own.
  EXPECT_EQ(store->GetInt("user-coin"), 70);
}

TEST_F(HomeSceneTest, ModeButtonsFadeOutToTheirScenesUnderTheGameBanner) {
  struct Case {
    const char* scene;
    std::vector<const char*> taps;
  };
  const Case cases[] = {
      {"Arena", {"btn-arena"}},
      {"LinkGame", {"btn-modes", "PopupSelectMode/content/btn-link"}},
      {"Merge", {"btn-modes", "PopupSelectMode/content/btn-merge"}},
  };
  for (const Case& c : cases) {
    store->SetInt("map-level", int32_t(MainModel::tuning.levelUnlockFeatureArena));
    OpenHome();
    // The fixture registers no scene for these modes, and each OpenHome makes a new world, so a
    // bare scene is registered again for every case.
    world().Scenes().Register(c.scene, [](Object& root) { root.CreateChild("mode"); });
    // Each tap waits 0.4 s, less than the fade, so after the last one the home is still active.
    // The further 0.8 s makes 1.2 s and takes it past the end.
    for (const char* tap : c.taps) TapAndSettle(tap);
    EXPECT_EQ(world().Scenes().ActiveName(), "Home") << c.scene;  // still fading
    // Unlike Play, which swaps the banner at the tap, these buttons swap it only when the fade
    // ends.
    EXPECT_FALSE(ads->gameBannerShown) << c.scene;
    game->StepSeconds(0.8f);
    EXPECT_EQ(world().Scenes().ActiveName(), c.scene);
    EXPECT_TRUE(ads->gameBannerShown) << c.scene;
    Quit();
  }
}

TEST_F(HomeSceneTest, TheArenaIsOfferedFromTheLevelThatUnlocksIt) {
  const int32_t unlock = int32_t(MainModel::tuning.levelUnlockFeatureArena);
  // The level just below the threshold and the threshold itself, so an off-by-one in the
  // comparison fails one of the two.
  for (const int32_t level : {unlock - 1, unlock}) {
    store->SetInt("map-level", level);
    OpenHome();
    TapAndSettle("btn-modes");
    EXPECT_EQ(Shown("btn-arena"), level >= unlock) << "level " << level;
    // The arena has a button on the home screen and another in the mode popup, and both must
    // follow the same rule.
    EXPECT_EQ(Shown("PopupSelectMode/content/btn-arena"), level >= unlock) << "level " << level;
    Quit();
  }
}

TEST_F(HomeSceneTest, HalloweenPlaysTheSavedHalloweenLevel) {
  store->SetInt("map-halloween-level", 4);
  OpenHome();
  world().Scenes().Register("Halloween", [](Object& root) { root.CreateChild("mode"); });
  TapAndSettle("btn-halloween", 1.2f);
  EXPECT_EQ(world().Scenes().ActiveName(), "Halloween");
  // Halloween keeps its own saved progress; map-level is left unset here, so the 4 can only come
  // from map-halloween-level.
  EXPECT_EQ(MainModel::halloweenLevelPlaying, 4);
}

TEST_F(HomeSceneTest, ATrialSkinStartsTheHighestLevelReached) {
  store->SetInt("map-level", 9);
  OpenHome();
  SkinInfo skin;
  skin.skin = "12";
  MainController::WatchAdsTrySkinOneLevel(skin);
  // Checked before any time passes: the level and the trial skin are chosen at the call, and the
  // scene changes after the fade.
  EXPECT_EQ(MainModel::levelPlaying, 9);
  EXPECT_EQ(MainModel::tryingSkin, "12");
  game->StepSeconds(1.1f);
  EXPECT_EQ(world().Scenes().ActiveName(), "InGame");
}

TEST_F(HomeSceneTest, ThePiggyBankShowsWhatItHoldsFromItsLevelOn) {
  store->SetInt("map-level", 2);
  store->SetInt("piggy-bank-gold", 1400);
  OpenHome();
  // The bank already holds gold, so it is the level alone that hides it.
  EXPECT_FALSE(Shown("piggy-bank"));
  Quit();

  store->SetInt("map-level", 3);
  OpenHome();
  // An assertion that stops the test, because the taps below need the bank on screen.
  ASSERT_TRUE(Shown("piggy-bank"));
  EXPECT_EQ(TextAt("piggy-bank/text-frame/text"), "1400");
  const int clicks = Clicks();
  TapAndSettle("piggy-bank/pig");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_TRUE(Shown("PopupPiggyBank"));
  // The bank shows only what it holds, while its popup adds the limit. Neither uses the thousands
  // comma of the money box.
  EXPECT_EQ(TextAt("PopupPiggyBank/content/bar/text"), "1400/2000");
}

}  // namespace
}  // namespace kf

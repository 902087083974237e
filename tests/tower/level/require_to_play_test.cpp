// The offers before a level with a price, and the try-again panel of a lost challenge level.

#include <gtest/gtest.h>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/platform/app_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "services/scripted_ad_provider.h"
#include "tower/level/game_play_scene.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

// Index of the level with the offer in a catalogue of ten, which leaves a level after it for
// skipping to.
constexpr int kIndex = 6;

// The gold and diamond arguments are what the level pays out; its price is in require. Mixing them
// up would change the reward labels instead of the cost button.
CastleModeConfig Priced(std::string levelType, RequireCondition require, int gold = 100, int diamond = 1) {
  CastleModeConfig level = EasyLevel(std::move(levelType));
  level.require = require;
  level.gold = gold;
  level.diamond = diamond;
  return level;
}

RequireCondition Ads() { return {.ads = true}; }
RequireCondition Gold(int price) { return {.gold = price}; }
RequireCondition Diamonds(int price) { return {.diamond = price}; }

// The fixture puts one priced level among easy ones and opens the real level scene on it. Tests
// wait for the offer popup, press its buttons through Part, and read the result from MainModel and
// from the top bar, which appears once the level may be played.
class RequireToPlayTest : public LevelSceneTest {
 protected:
  /// Opens the level with its offer, the saved level at `saved`.
  void OpenOffer(const CastleModeConfig& level, int saved = kIndex) {
    std::vector<CastleModeConfig> levels(10, EasyLevel());
    levels[kIndex] = level;
    SetCatalogue(levels, saved, kIndex);
    Open();
  }
  // Both lookups are dereferenced unchecked, so the popup has to exist before its parts are asked
  // for. "btn-skip" is looked up as "content/btn-skip".
  Object& Part(std::string_view popup, std::string_view path) { return *Find(popup)->Find(Concat("content/", path)); }
};

TEST_F(RequireToPlayTest, TheOfferShowsThePriceOfTheLevel) {
  struct Case {
    const char* levelType;
    RequireCondition require;
    const char* popup;
    bool costButton;
    const char* icon;
    const char* message;
  };
  // A video price gives the watch button, a gold or diamond price the cost button with the
  // matching icon. The level type picks which of the two popups appears.
  const Case cases[] = {
      {"bonus", Ads(), "popup-level-bonus", false, "", "Watch a video to play the bonus level?"},
      {"bean", Ads(), "popup-level-challenge", false, "", "Watch a video to play this level?"},
      {"superhard", Gold(650), "popup-level-challenge", true, "items/coin", "Pay 650 golds to play this level?"},
      {"superhard", Diamonds(6), "popup-level-challenge", true, "items/diamond", "Pay 6 dimonds to play this level?"},
  };
  for (const Case& c : cases) {
    Restart();
    OpenOffer(Priced(c.levelType, c.require));
    ASSERT_TRUE(WaitUntilShown(c.popup, 6.0f)) << c.message;
    EXPECT_EQ(Part(c.popup, "btn-cost-money").ActiveSelf(), c.costButton) << c.message;
    EXPECT_EQ(Part(c.popup, "btn-watch-ads").ActiveSelf(), !c.costButton) << c.message;
    if (c.costButton) {
      EXPECT_EQ(Part(c.popup, "btn-cost-money/icon-money").GetComponent<Image>()->Picture(), c.icon);
    }
    EXPECT_EQ(TextIn(*Find(c.popup), "content/text-msg"), c.message);
    EXPECT_FALSE(Shown("top-menu")) << "the top bar waits for the level to be paid";
  }
}

TEST_F(RequireToPlayTest, AChallengeOfferShowsOnlyTheRewardsItPays) {
  // The rewards are 300 gold and 0 diamonds, so the diamond label has to be hidden instead of
  // showing a zero.
  OpenOffer(Priced("superhard", Ads(), 300, 0));
  ASSERT_TRUE(WaitUntilShown("popup-level-challenge", 6.0f));
  EXPECT_EQ(TextIn(*Find("popup-level-challenge"), "content/text-gold"), "300");
  EXPECT_FALSE(Part("popup-level-challenge", "text-diamond").ActiveSelf());
}

TEST_F(RequireToPlayTest, PayingGoldStartsTheLevelOnceAndForAll) {
  MainModel::totalGold = 1000;
  OpenOffer(Priced("superhard", Gold(650)));
  ASSERT_TRUE(WaitUntilShown("popup-level-challenge", 6.0f));
  world->StepSeconds(0.5f);
  TapOn(Part("popup-level-challenge", "btn-cost-money"));
  // 1000 less the price of 650, taken at the tap and not after the popup has closed.
  EXPECT_EQ(MainModel::totalGold, 350);
  EXPECT_TRUE(MainModel::IsChallengePaid(kIndex));
  EXPECT_TRUE(Shown("top-menu"));
  world->StepSeconds(0.5f);
  EXPECT_FALSE(Shown("popup-level-challenge"));
  ASSERT_TRUE(player->Drop({0, 0})) << "the level plays";

  Restart();
  // The level is marked as paid before the scene opens, as if it had been bought in an earlier
  // session.
  MainModel::PayLevelChallenge(kIndex);
  OpenOffer(Priced("superhard", Gold(650)));
  ASSERT_TRUE(player->WaitUntilReady(10.0f));
  // Half a second more, so that an offer arriving late would still be caught.
  world->StepSeconds(0.5f);
  EXPECT_FALSE(Shown("popup-level-challenge")) << "a level paid before plays for free";
  EXPECT_TRUE(Shown("top-menu"));
}

TEST_F(RequireToPlayTest, TheAllysTimeWaitsWhileThePriceIsWeighed) {
  MainModel::totalGold = 1000;
  CastleModeConfig timed = Priced("superhard", Gold(650));
  timed.goal = "Save ally";
  // One floor holds an enemy of 3 and the ally, whose rescue time is 5 seconds.
  timed.castles = {CastleConfig{{Floor({{}, {"enemy-1", 3}, {"ally", 0}})}}};
  timed.rescueAlly.time = 5.0f;
  OpenOffer(timed);
  ASSERT_TRUE(WaitUntilShown("popup-level-challenge", 6.0f));
  const Slider& bar = *Find("rescue-timer")->GetComponent<Slider>();
  // Twice the rescue time: had the countdown run behind the offer, the ally would be lost by now.
  world->StepSeconds(10.0f);
  EXPECT_FALSE(player->Decided()) << "the ally still waits";
  EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
  TapOn(Part("popup-level-challenge", "btn-cost-money"));
  world->StepSeconds(2.0f);
  EXPECT_GT(bar.Value(), 0.5f) << "paid, the countdown runs";
  // Together with the 2 seconds above this makes 8 since the payment, past the limit of 5.
  world->StepSeconds(6.0f);
  EXPECT_EQ(player->Outcome(), SimulationOutcome::Lose) << "and the ally burns when it runs out";
}

TEST_F(RequireToPlayTest, ThePriceButtonIsOffWhenThePlayerCannotAfford) {
  // 50 short of the price.
  MainModel::totalGold = 600;
  OpenOffer(Priced("superhard", Gold(650)));
  ASSERT_TRUE(WaitUntilShown("popup-level-challenge", 6.0f));
  Button& cost = *Part("popup-level-challenge", "btn-cost-money").GetComponent<Button>();
  EXPECT_FALSE(cost.Interactable());
  world->StepSeconds(0.5f);
  // A tap on the disabled button must change neither the gold nor the paid mark.
  TapOn(cost.GetObject());
  EXPECT_EQ(MainModel::totalGold, 600);
  EXPECT_FALSE(MainModel::IsChallengePaid(kIndex));
}

TEST_F(RequireToPlayTest, AVideoPriceIsPaidByTheRewardedVideo) {
  InstallAds();
  OpenOffer(Priced("bean", Ads()));
  ASSERT_TRUE(WaitUntilShown("popup-level-challenge", 6.0f));
  world->StepSeconds(0.5f);
  TapOn(Part("popup-level-challenge", "btn-watch-ads"));
  // The size is asserted first because the next line reads the front element.
  ASSERT_EQ(ads->rewardedShown.size(), 1u);
  EXPECT_EQ(ads->rewardedShown.front(), "ads-level-special");
  EXPECT_FALSE(MainModel::IsChallengePaid(kIndex)) << "nothing is given before the video ends";
  ads->FinishVideo(true);
  // The reward is looked for one frame after the video has finished.
  world->Step();
  EXPECT_TRUE(MainModel::IsChallengePaid(kIndex));
  EXPECT_TRUE(Shown("top-menu"));
}

TEST_F(RequireToPlayTest, SkippingMovesPastTheLevel) {
  // The back key answers the offer as its Skip does: the level is never played unpaid.
  for (const bool byBackKey : {false, true})
  for (const char* levelType : {"superhard", "bonus"}) {
    SCOPED_TRACE(byBackKey ? "back key" : "skip");
    Restart();
    OpenOffer(Priced(levelType, Ads()));
    const char* popup = std::string_view(levelType) == "bonus" ? "popup-level-bonus" : "popup-level-challenge";
    ASSERT_TRUE(WaitUntilShown(popup, 6.0f));
    world->StepSeconds(0.5f);
    if (byBackKey) {
      AppEvents::Global().onBack();
    } else {
      TapOn(Part(popup, "btn-skip"));
    }
    // Both the saved level and the level being played move from 6 to 7 as soon as the offer is
    // refused.
    EXPECT_EQ(MainModel::level, kIndex + 1) << levelType;
    EXPECT_EQ(MainModel::levelPlaying, kIndex + 1) << levelType;
    world->StepSeconds(2.5f);
    // The first scene held the offer, the second is the next level.
    EXPECT_EQ(levelScenesBuilt, 2) << levelType;
  }
}

TEST_F(RequireToPlayTest, ALostChallengeOffersReplayOrHome) {
  for (const bool replay : {true, false}) {
    Restart();
    // The level has no price, so it starts without an offer, and a hero of 5 loses to the enemy of
    // 10.
    OpenOffer(Level(5, {{Floor({{}, {}, {"enemy-1", 10}})}}, "superhard"));
    ASSERT_TRUE(player->WaitUntilReady(10.0f));
    player->Drop({0, 0});
    ASSERT_TRUE(WaitUntilShown("popup-try-again", 4.0f));
    world->StepSeconds(0.5f);
    TapOn(Part("popup-try-again", replay ? "btn-replay" : "btn-home"));
    world->StepSeconds(2.5f);
    if (replay) {
      // Replay is recognised by a second level scene, home by the name of the active scene.
      EXPECT_EQ(levelScenesBuilt, 2);
    } else {
      EXPECT_EQ(ActiveScene(), "Home");
    }
  }
}

}  // namespace
}  // namespace kf::test

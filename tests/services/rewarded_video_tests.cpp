// Rewarded videos: the reward bound to a placement is given once when the video closes after
// reporting its reward, and never when it was closed early.

#include <functional>

#include "core/game_constant.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

// One placement to try. Each test calls watch again for each row, so its count starts from nothing
// and its subscription goes into that test's own set.
struct RewardCase {
  std::string_view placement;
  AdData data;
  /// Subscribes to what the reward does; returns how many times it happened so far.
  std::function<std::function<int()>(ConnectionSet&)> watch;
};

// The event is held by reference, which suits the static events passed here. The count is shared
// because the subscriber and the returned reader both use it after this function and the inner
// call have returned.
std::function<std::function<int()>(ConnectionSet&)> Counts(Event<>& event) {
  return [&event](ConnectionSet& connections) {
    auto count = std::make_shared<int>(0);
    connections += event.Subscribe([count] { ++*count; });
    return [count] { return *count; };
  };
}

// Events that carry arguments count only when the arguments arrive as sent, so a reward with the
// wrong data reads as not given. Gold is read from the store instead: one reward makes 250 / 250 =
// 1, a second would make 500 / 250 = 2.
std::vector<RewardCase> RewardCases() {
  return {
      {GC::ADS_SKIP_LEVEL, {}, Counts(GameController::onSkipLevel)},
      {GC::ADS_GET_FREE_KEYS, {}, Counts(GameController::onGetFreeKeys)},
      {GC::ADS_OPEN_PIGGY_BANK, {}, Counts(GameController::onOpenPiggyBank)},
      {GC::ADS_UPGRADE_POINT_CHAR, {}, Counts(GameController::onShowUpgradePointChar)},
      {GC::ADS_SKIP_MODE_LINK, {}, Counts(LinkGameController::onSkipLevel)},
      {GC::ADS_BONUS_GOLD, int32_t(250), [](ConnectionSet&) { return [] { return MainModel::totalGold / 250; }; }},
      {GC::ADS_GET_FREE_SKIN, std::string("7"),
       [](ConnectionSet& connections) {
         auto worn = std::make_shared<int>(0);
         // The comparison adds 1 for skin "7" and 0 for any other, so a wrong skin leaves the
         // count at 0.
         connections += GameController::onUseFreeSkin.Subscribe([worn](std::string skin) { *worn += skin == "7"; });
         return [worn] { return *worn; };
       }},
      {GC::ADS_UPGRADE_CHOOSE_YOUR_WEAPON, std::map<std::string, int32_t>{{"point", 30}, {"sword", 4}},
       [](ConnectionSet& connections) {
         auto upgrades = std::make_shared<int>(0);
         // Both numbers must match in their places: point and sword swapped, 4 and 30, would count
         // nothing.
         connections += GameController::onUpgradeChooseYourWeapon.Subscribe(
             [upgrades](int32_t point, int32_t sword) { *upgrades += point == 30 && sword == 4; });
         return [upgrades] { return *upgrades; };
       }},
      {GC::ADS_WATCH_COLLECTION_BOSS, int32_t(4),
       [](ConnectionSet& connections) {
         auto watched = std::make_shared<int>(0);
         connections += MainController::onWatchCollectionBoss.Subscribe([watched](int32_t boss) { *watched += boss == 4; });
         return [watched] { return *watched; };
       }},
  };
}

class RewardedVideoTest : public ServicesTest {
 protected:
  // The services are installed and their first frame has run before a test body starts, so what a
  // test changes afterwards must take effect on services already running.
  RewardedVideoTest() { Install(); }
};

// The rows share one world, so each video has to be closed before the next row asks; a request
// made while one is on screen is refused.
TEST_F(RewardedVideoTest, ClosingAfterTheRewardGivesThePlacementsRewardExactlyOnce) {
  for (const RewardCase& reward : RewardCases()) {
    SCOPED_TRACE(std::string(reward.placement));
    ConnectionSet connections;
    const std::function<int()> given = reward.watch(connections);
    // An assertion that ends the test, since the counts below mean nothing if no video was shown.
    ASSERT_TRUE(Ads().ShowVideoReward(reward.placement, reward.data));
    provider->EarnReward();
    EXPECT_EQ(given(), 0) << "the reward waits for the close";
    provider->CloseVideo();
    // The second close repeats the provider's report. A reward still pending after the first would
    // be given again and the count would read 2.
    provider->CloseVideo();
    EXPECT_EQ(given(), 1);
  }
}

TEST_F(RewardedVideoTest, ClosingBeforeTheRewardGivesNothing) {
  for (const RewardCase& reward : RewardCases()) {
    SCOPED_TRACE(std::string(reward.placement));
    ConnectionSet connections;
    const std::function<int()> given = reward.watch(connections);
    ASSERT_TRUE(Ads().ShowVideoReward(reward.placement, reward.data));
    provider->CloseVideo();
    provider->EarnReward();  // a reward reported after the close counts for nothing
    EXPECT_EQ(given(), 0);
  }
  // The gold row divides by 250, so a smaller amount would read as 0 there. The total itself shows
  // any gold given.
  EXPECT_EQ(MainModel::totalGold, 0);
}

TEST_F(RewardedVideoTest, TheCallerHearsWhetherTheRewardWasEarned) {
  std::vector<int> heard;
  Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS, {}, [&](int rewarded) { heard.push_back(rewarded); });
  provider->FinishVideo(false);
  Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS, {}, [&](int rewarded) { heard.push_back(rewarded); });
  provider->FinishVideo(true);
  // Comparing the whole list checks the order and also that each caller was told once: 0 for the
  // video left early, 1 for the one watched.
  EXPECT_EQ(heard, (std::vector<int>{0, 1}));
}

TEST_F(RewardedVideoTest, NoVideoReadyTellsThePlayerAndLetsTheCallerGoOn) {
  provider->rewardedAvailable = false;
  int keys = 0;
  Connection heard = GameController::onGetFreeKeys.Subscribe([&] { ++keys; });

  EXPECT_FALSE(Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS));
  EXPECT_TRUE(Messages().IsShowing());
  EXPECT_EQ(Messages().Message(), "No Video ads are available at the moment");
  // The refusal comes before the provider is asked, so it has no video on record.
  EXPECT_TRUE(provider->rewardedShown.empty());
  EXPECT_EQ(keys, 0);
}

TEST_F(RewardedVideoTest, ASecondRequestWhileAVideoIsOnScreenIsRefused) {
  int keys = 0, skips = 0;
  ConnectionSet connections;
  connections += GameController::onGetFreeKeys.Subscribe([&] { ++keys; });
  connections += GameController::onSkipLevel.Subscribe([&] { ++skips; });

  ASSERT_TRUE(Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS));
  // A different placement from the first, so a mix-up shows: if this request replaced the pending
  // one, skips would be 1 and keys 0.
  EXPECT_FALSE(Ads().ShowVideoReward(GC::ADS_SKIP_LEVEL));
  provider->FinishVideo(true);

  EXPECT_EQ(keys, 1);
  EXPECT_EQ(skips, 0);
  EXPECT_EQ(provider->rewardedShown, (std::vector<std::string>{std::string(GC::ADS_GET_FREE_KEYS)}));
}

TEST_F(RewardedVideoTest, APlacementWithoutARewardGivesNothingUntilOneIsBound) {
  int skips = 0;
  ASSERT_TRUE(Ads().ShowVideoReward(GC::ADS_SKIP_ARENA));
  provider->FinishVideo(true);
  EXPECT_TRUE(log.Contains("\"ads-skip-arena\" has no reward"));

  // Bound only after the first video has paid nothing. The count of 1 at the end shows that the
  // earlier watch was not kept and paid later.
  Ads().BindReward(std::string(GC::ADS_SKIP_ARENA), [&](const AdData&) { ++skips; });
  ASSERT_TRUE(Ads().ShowVideoReward(GC::ADS_SKIP_ARENA));
  provider->FinishVideo(true);
  EXPECT_EQ(skips, 1);
}

TEST_F(RewardedVideoTest, ARewardAskedForWithoutItsDataGivesNothing) {
  // The request itself succeeds without data; the missing number is noticed when the reward is
  // due, and then only logged.
  ASSERT_TRUE(Ads().ShowVideoReward(GC::ADS_BONUS_GOLD));
  provider->FinishVideo(true);
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_TRUE(log.Contains("\"ads-bonus-gold\" was asked for without a number"));
}

TEST_F(RewardedVideoTest, TheBonusGoldRewardReportsEarningsAndTheReward) {
  // A starting balance tells the running total from the reward alone: 100 + 500 is reported as
  // 600, not 500.
  MainModel::GainMoney(100, 0);
  Ads().ShowVideoReward(GC::ADS_BONUS_GOLD, int32_t(500));
  provider->FinishVideo(true);
  EXPECT_EQ(MainModel::totalGold, 600);
  EXPECT_EQ(analytics->properties["total_earn"], "600");
  EXPECT_EQ(analytics->Count("WATCH_AD_X5_REWARD"), 1);
}

TEST_F(RewardedVideoTest, AShownVideoIsReportedWithTheLevelPlaying) {
  MainModel::levelPlaying = 9;
  Ads().ShowVideoReward(GC::ADS_SKIP_LEVEL);
  // Must hold before the next line, because back() on an empty list is undefined. The parameters
  // are then a reference into that list, so nothing may be logged while they are in use.
  ASSERT_EQ(analytics->Count("rewarded_video_show"), 1);
  const auto& parameters = analytics->events.back().second;
  ASSERT_EQ(parameters.size(), 2u);
  EXPECT_EQ(parameters[0].name, "level");
  EXPECT_EQ(std::get<int64_t>(parameters[0].value), 9);
  EXPECT_EQ(std::get<std::string>(parameters[1].value), "ads-skip-level");
}

TEST_F(RewardedVideoTest, AVideoOnScreenKeepsTheAppOpenAdvertAway) {
  Ads().ShowVideoReward(GC::ADS_SKIP_LEVEL);
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  provider->FinishVideo(false);
  // The flag is cleared by the close, whether or not the reward was earned.
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

TEST_F(RewardedVideoTest, ADevelopmentRunGivesTheRewardWithoutAVideo) {
  // Set after the services were installed, so the request has to look at it when it is made.
  game.platform().services.isEditor = true;
  int keys = 0;
  Connection heard = GameController::onGetFreeKeys.Subscribe([&] { ++keys; });
  EXPECT_TRUE(Ads().RequestReward(GC::ADS_GET_FREE_KEYS));
  // No EarnReward or CloseVideo is called here: the reward is given within the request.
  EXPECT_EQ(keys, 1);
  EXPECT_TRUE(provider->rewardedShown.empty());
}

}  // namespace
}  // namespace kf::test

// Interstitials are fire-and-forget and reload themselves; banners belong to their screen.

#include "core/game_constant.h"
#include "engine/prefs/preference_store.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

// Installs the services in the constructor, so they are already running when a test body starts. A
// test that has to change the provider before installation, such as the one that turns
// interstitialFills off, must derive from ServicesTest and call Install itself.
class InterstitialTest : public ServicesTest {
 protected:
  InterstitialTest() { Install(); }
};

TEST_F(InterstitialTest, EachPlacementReportsItsOwnEventWithTheLevelPassed) {
  struct Case {
    std::string_view placement;
    std::string_view event;
  };
  const Case cases[] = {
      {GC::ADS_REPLAY_LEVEL, "INTERSTITIAL_REPLAY_LEVEL"},
      {GC::ADS_COMPLETE_LEVEL, "INTERSTITIAL_WIN_LEVEL"},
      {GC::ADS_BACK_HOME, "INTERSTITIAL_BACK_HOME"},
      {GC::ADS_BACK_HOME_MODE_LINK, "INTERSTITIAL_BACK_HOME_MODE_LINK"},
      {GC::ADS_COMPLETE_LEVEL_MODE_MERGE, "INTERSTITIAL_WIN_LEVEL_MODE_MERGE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement));
    // Events pile up across passes, so they are cleared here; the size check of 2 below then
    // counts only what this placement reported.
    attribution->events.clear();
    ASSERT_TRUE(Ads().ShowInterstitial(c.placement, int32_t(14)));
    ASSERT_EQ(attribution->events.size(), 2u);
    EXPECT_EQ(attribution->events[0].name, c.event);
    EXPECT_EQ(attribution->events[0].values.at("value"), "14");
    EXPECT_EQ(attribution->events[1].name, "Interstitial_show");
    EXPECT_TRUE(attribution->events[1].values.empty());
    // Closing makes the service load the next interstitial, and the next pass needs one ready for
    // its ShowInterstitial to succeed.
    provider->CloseInterstitial();
  }
}

TEST_F(ServicesTest, NoInterstitialReadyTellsThePlayerAndAsksForOne) {
  provider->interstitialFills = false;
  Install();
  // Counted after Install so that loads made during installation are left out. The one extra load
  // expected below can then only come from the refused show call.
  const int loads = provider->interstitialLoads;
  EXPECT_FALSE(Ads().ShowInterstitial(GC::ADS_REPLAY_LEVEL, int32_t(6)));
  EXPECT_EQ(Messages().Message(), "No Video ads are available at the moment");
  EXPECT_EQ(provider->interstitialLoads, loads + 1);
  EXPECT_TRUE(provider->interstitialsShown.empty());
  // The flag is raised while an interstitial is open and lowered on close. With nothing shown
  // there is no close to lower it, so a refused show must leave it false.
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
}

TEST_F(InterstitialTest, ClosingOneLoadsTheNextAtOnce) {
  const int loads = provider->interstitialLoads;
  Ads().ShowInterstitial(GC::ADS_COMPLETE_LEVEL, int32_t(5));
  EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
  provider->CloseInterstitial();
  EXPECT_EQ(provider->interstitialLoads, loads + 1);
  EXPECT_TRUE(Ads().isAdsLoaded(AdsType::INTERSTITIAL));
  EXPECT_FALSE(AppOpenAdManager::ResumeFromAds) << "the app-open advert may come back after an interstitial";
}

TEST_F(InterstitialTest, AFailedLoadIsTriedAgainAfterOneSecond) {
  Ads().ShowInterstitial(GC::ADS_COMPLETE_LEVEL, int32_t(5));
  // Filling is switched off after the show and before the close, because the close starts the next
  // load at once and that load is the one meant to fail.
  provider->interstitialFills = false;
  provider->CloseInterstitial();
  // Taken after the failed attempt, so that attempt is already in the count and only the retry can
  // raise it.
  const int loads = provider->interstitialLoads;

  game.StepSeconds(0.9f);
  EXPECT_EQ(provider->interstitialLoads, loads);
  provider->interstitialFills = true;
  // 0.9 + 0.2 makes 1.1 seconds since the failure, just past the one-second wait. Filling was
  // restored before this step so that the retry succeeds.
  game.StepSeconds(0.2f);
  EXPECT_EQ(provider->interstitialLoads, loads + 1);
  EXPECT_TRUE(Ads().isAdsLoaded(AdsType::INTERSTITIAL));
}

class BannerTest : public ServicesTest {};

TEST_F(BannerTest, EachScreenShowsItsOwnBannerAndHidesTheOther) {
  Install();
  game.StepSeconds(1.1f);  // the ad network starts a second after the services
  ASSERT_TRUE(Network().IsInitialized());

  EXPECT_TRUE(Ads().ShowBanner(ScreenType::Game));
  EXPECT_TRUE(provider->gameBannerShown);
  EXPECT_TRUE(log.Contains("Show banner ingame!"));

  EXPECT_TRUE(Ads().ShowBanner(ScreenType::Home));
  EXPECT_TRUE(provider->HomeBannerShown());
  EXPECT_FALSE(provider->gameBannerShown);
  EXPECT_TRUE(log.Contains("Show banner home!"));
  EXPECT_EQ(provider->homeBannerRequest, (std::map<std::string, std::string>{{"collapsible", "bottom"}}));

  // Going back to the game screen checks the hiding in the other direction too.
  EXPECT_TRUE(Ads().ShowBanner(ScreenType::Game));
  EXPECT_FALSE(provider->HomeBannerShown());
}

TEST_F(BannerTest, AGameBannerLoadingWhileHomeIsShownWaitsForTheGameScreen) {
  // Set before Install because the game banner is first loaded during installation, and that load
  // has to fail here.
  provider->bannerFills = false;
  Install();
  game.StepSeconds(1.1f);
  Ads().ShowBanner(ScreenType::Home);
  provider->bannerFills = true;
  // The retry comes three seconds after the failure at installation, and filling has been back on
  // since 1.1 seconds, so it succeeds while home is still the screen that asked last.
  game.StepSeconds(3.1f);  // the failed game banner is loaded again
  // Proves that the game banner really did load; without this, the next check would also pass if
  // the retry had never happened.
  ASSERT_TRUE(Mediation().bannerAdsAvailable);
  EXPECT_FALSE(provider->gameBannerShown);
  EXPECT_TRUE(provider->HomeBannerShown());
  EXPECT_TRUE(Ads().ShowBanner(ScreenType::Game));
  EXPECT_TRUE(provider->gameBannerShown);
}

TEST_F(BannerTest, AFailedGameBannerIsTriedAgainEveryThreeSeconds) {
  provider->bannerFills = false;
  Install();
  EXPECT_EQ(provider->bannerLoads, 1);
  // The call returns false but the wish is remembered. That is why the banner appears at the end
  // of this test without a second ShowBanner call.
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Game));
  EXPECT_TRUE(log.Contains("Banner Ad Load Failed. Try again after 3s"));
  game.StepSeconds(2.9f);
  EXPECT_EQ(provider->bannerLoads, 1);
  game.StepSeconds(0.2f);
  EXPECT_EQ(provider->bannerLoads, 2);
  provider->bannerFills = true;
  // The waits add up to 2.9, 3.1 and 6.2 seconds after installation, so the loads at about 3 and 6
  // seconds are the second and the third. Each failure starts a new three-second wait.
  game.StepSeconds(3.1f);
  EXPECT_EQ(provider->bannerLoads, 3);
  EXPECT_TRUE(provider->gameBannerShown) << "still wanted by the game screen";
}

TEST_F(BannerTest, AFailedHomeBannerIsLoggedAndReplacedASecondLater) {
  provider->homeBannerFills = false;
  Install();
  game.StepSeconds(1.1f);
  EXPECT_TRUE(log.Contains("Banner view failed to load an ad with error : No fill"));
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Home));
  // The first view failed when the network started, about one second in. The replacement is a
  // newly created view, so the count of views goes up by one instead of the old view being loaded
  // again.
  const int views = provider->bannerViewsCreated;
  provider->homeBannerFills = true;
  game.StepSeconds(1.1f);
  EXPECT_EQ(provider->bannerViewsCreated, views + 1);
  EXPECT_TRUE(provider->HomeBannerShown()) << "shown as soon as it loads while home wants it";
}

TEST_F(BannerTest, TheHomeBannerWaitsForTheAdNetwork) {
  Install();
  // One second has not passed, so the network is not up and nothing can be shown yet. The request
  // is kept and carried out when the network starts, with no further call from the test.
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Home));
  game.StepSeconds(1.1f);
  EXPECT_TRUE(provider->HomeBannerShown());
}

TEST_F(ServicesTest, ImpressionsWithoutANetworkNameAreNotRevenue) {
  Install();
  ImpressionData impression;
  impression.adUnit = "rewarded_video";
  impression.revenue = 0.02;
  impression.country = "FR";
  impression.placement = "ads-skip-level";
  impression.instanceName = "Bidding";
  impression.encryptedCpm = "e1";
  // Every field set above is filled in except adNetwork, so its absence alone must keep the
  // impression out of both analytics and attribution.
  provider->Impression(impression);
  EXPECT_EQ(analytics->Count("ad_impression_vantor_is"), 0);
  EXPECT_TRUE(attribution->revenue.empty());

  impression.adNetwork = "house";
  provider->Impression(impression);
  ASSERT_EQ(analytics->Count("ad_impression_vantor_is"), 1);
  ASSERT_EQ(attribution->revenue.size(), 1u);
  const AdRevenueReport& report = attribution->revenue[0];
  EXPECT_DOUBLE_EQ(report.revenue, 0.02);
  EXPECT_EQ(report.currency, "USD");
  // The ad_type extra carries the name of the network, not the ad unit "rewarded_video".
  EXPECT_EQ(report.extras.at("ad_type"), "house");
  EXPECT_EQ(report.extras.at("country"), "FR");
  EXPECT_EQ(report.extras.at("ecpm_payload"), "e1");
}

TEST_F(ServicesTest, WithoutAMediationServiceEveryAdvertIsUnavailable) {
  // The first two providers are null and only analytics and attribution are given. Each advert
  // call must answer false, and the step past one second covers the moment when the network would
  // start.
  InstallServices(game.world(), {nullptr, nullptr, {analytics, attribution, nullptr}});
  game.StepSeconds(1.1f);
  EXPECT_FALSE(Ads().ShowVideoReward(GameConstant::ADS_SKIP_LEVEL));
  EXPECT_FALSE(Ads().ShowInterstitial(GameConstant::ADS_REPLAY_LEVEL, int32_t(3)));
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Game));
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Home));
  EXPECT_TRUE(Messages().IsShowing());
}

TEST_F(ServicesTest, TheSavedConsentReachesTheMediationService) {
  // Saved before Install, because the stored choice is handed to the provider during installation.
  // The value 2 must arrive as an explicit false, which differs from no consent having been passed
  // at all.
  MainModel::Store().SetInt(std::string(GameConstant::PLAYER_PREF_ADS_CONSENT), 2);
  Install();
  ASSERT_TRUE(provider->consent.has_value());
  EXPECT_FALSE(*provider->consent);
}

}  // namespace
}  // namespace kf::test

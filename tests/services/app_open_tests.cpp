// The app-open advert: its consent step, the cold-start advert, returns to the foreground and
// the four hours a loaded advert is good for.

#include "engine/platform/app_events.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

// Runs the app-open advert manager and the ad network start against a scripted provider, and
// judges them by the provider's load and show counters, the manager's flags and the log. Switches
// and scripted answers are set first, then the services are installed, then the world is stepped
// past the network's start delay so that the first load happens. The two table tests reset the
// game statics and build a new provider and world for each row, so counters start again from zero.
constexpr float kNetworkStart = AdNetworkManager::kStartDelaySeconds + 0.1f;

class AppOpenTest : public ServicesTest {
 protected:
  AppOpenAdManager& AppOpen() { return AppOpenAdManager::Instance(); }
  // The foreground test's clock reads this field, so adding to it ages a loaded advert without
  // stepping frames. It keeps growing from row to row, which does no harm: each row loads its
  // advert at the current value and only the difference counts.
  int64_t now = UtcClock::TicksOf(2024, 3, 1, 9);
};

TEST_F(AppOpenTest, ColdStartShowsTheFirstAdvertAsSoonAsItLoadsOncePerRun) {
  Install();
  // Stops 0.1 s short of the delay; the next 0.2 s crosses it, which pins the first load to the
  // delay itself.
  game.StepSeconds(AdNetworkManager::kStartDelaySeconds - 0.1f);
  EXPECT_EQ(provider->appOpenLoads, 0);
  game.StepSeconds(0.2f);
  ASSERT_TRUE(provider->AppOpenOnScreen());
  EXPECT_TRUE(log.Contains("Start request Open App Ads Tier 3"));
  EXPECT_TRUE(ServiceHooks::AppOpenAdShowing()) << "boot waits while it covers the screen";

  provider->CloseAppOpen();
  EXPECT_FALSE(AppOpen().isShowingAd);
  EXPECT_TRUE(log.Contains("AOA - App open ad full screen content closed."));
  EXPECT_EQ(provider->appOpenLoads, 2) << "the next one is loaded after a close";
  EXPECT_TRUE(AppOpen().IsAdAvailable());
  // The replacement is loaded by now, so two idle seconds would reveal a second showing in the
  // same run.
  game.StepSeconds(2.0f);
  EXPECT_EQ(provider->appOpenShows, 1);
}

TEST_F(AppOpenTest, NoColdStartAdvertWhenItIsSwitchedOff) {
  AppOpenAdManager::ConfigOpenApp = false;
  Install();
  game.StepSeconds(kNetworkStart);
  EXPECT_EQ(provider->appOpenShows, 0);
  // The switch stops the showing, not the loading: an advert is still held for later.
  EXPECT_TRUE(AppOpen().IsAdAvailable());
}

TEST_F(AppOpenTest, ReturningToTheForegroundShowsOnlyAFreshAdvertWithNoOtherOnScreen) {
  struct Case {
    const char* name;
    bool configResume;
    bool resumeFromAds;
    int hoursSinceLoad;
    bool shown;
  };
  // Three hours is still fresh, while exactly four hours is already too old, because the test
  // clock stands still between the load and the jump.
  const Case cases[] = {
      {"fresh advert", true, false, 3, true},
      {"switched off", false, false, 0, false},
      {"a mediation advert was on screen", true, true, 0, false},
      {"older than four hours", true, false, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameStatics();
    provider = ScriptedAdProvider::Create();
    TestWorld world;
    UtcClock::SetForTests([this] { return now; });
    // With the cold-start advert off, the loaded one stays unused and the show counter is still
    // zero when the app pauses.
    AppOpenAdManager::ConfigOpenApp = false;
    InstallServices(world.world(), {provider, provider, {analytics, attribution, nullptr}});
    world.StepSeconds(kNetworkStart);
    ASSERT_TRUE(AppOpen().IsAdAvailable());

    AppOpenAdManager::ConfigResumeApp = c.configResume;
    AppOpenAdManager::ResumeFromAds = c.resumeFromAds;
    now += int64_t(c.hoursSinceLoad) * 3600 * UtcClock::kTicksPerSecond;
    AppEvents::Global().onPause();
    EXPECT_EQ(provider->appOpenShows, 0) << "going to the background shows nothing";
    AppEvents::Global().onResume();
    EXPECT_EQ(provider->appOpenShows, c.shown ? 1 : 0);
    if (c.hoursSinceLoad >= 4) {
      EXPECT_EQ(provider->appOpenLoads, 2) << "a stale advert is replaced";
      EXPECT_TRUE(AppOpen().IsAdAvailable());
    }
  }
}

TEST_F(AppOpenTest, AFailedLoadIsLoggedAndTriedAgainASecondLater) {
  provider->appOpenFills = false;
  Install();
  game.StepSeconds(kNetworkStart);
  EXPECT_TRUE(log.Contains("Failed to load the ad. (reason: No fill), tier 3"));
  EXPECT_EQ(provider->appOpenLoads, 1);
  provider->appOpenFills = true;
  game.StepSeconds(AppOpenAdManager::kRetrySeconds + 0.1f);
  EXPECT_EQ(provider->appOpenLoads, 2);
  EXPECT_TRUE(provider->AppOpenOnScreen()) << "the first advert of the run is still the cold-start one";
}

TEST_F(AppOpenTest, AnAdvertThatFailsToShowIsDroppedAndReplaced) {
  Install();
  game.StepSeconds(kNetworkStart);
  ASSERT_TRUE(provider->AppOpenOnScreen());
  provider->FailAppOpen("display lost");
  EXPECT_TRUE(log.Contains("AOA - App open ad failed to open full screen content with error : display lost"));
  EXPECT_FALSE(AppOpen().isShowingAd);
  EXPECT_EQ(provider->appOpenLoads, 2);
}

TEST_F(AppOpenTest, TheNetworkStartsOnlyOnceTheConsentServiceAllowsAdverts) {
  struct Case {
    const char* name;
    bool allowedBefore;
    std::optional<AdError> updateError;
    bool formGrants;
    bool started;
  };
  // In the last row the form would grant consent, so the network staying off can only come from
  // the failed update.
  const Case cases[] = {
      {"already allowed", true, std::nullopt, false, true},
      {"granted on the form", false, std::nullopt, true, true},
      {"refused on the form", false, std::nullopt, false, false},
      {"consent update failed", false, AdError{7, "offline"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetGameStatics();
    provider = ScriptedAdProvider::Create();
    provider->canRequestAds = c.allowedBefore;
    provider->consentUpdateError = c.updateError;
    provider->formGrantsConsent = c.formGrants;
    TestWorld world;
    InstallServices(world.world(), {provider, provider, {analytics, attribution, nullptr}});
    world.StepSeconds(3.0f);
    EXPECT_EQ(AdNetworkManager::Instance(&world.world()).IsInitialized(), c.started);
    EXPECT_EQ(provider->appOpenLoads > 0, c.started);
  }
  // The log is not cleared between rows, so the message from the last row can be looked for after
  // the loop.
  EXPECT_TRUE(log.Contains("offline"));
}

}  // namespace
}  // namespace kf::test

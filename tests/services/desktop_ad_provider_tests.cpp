// The house adverts a desktop player sees: full-screen adverts with a countdown and a close
// button, banner strips, the app-open advert, and none at all in headless runs.

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/platform/app_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/desktop_ad_provider.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

// Plays the desktop house adverts as a player would meet them: the real provider builds its
// adverts as objects in a test world, and taps go to their on-screen positions. A test installs
// the services with its own advert settings, steps until the loads are done, shows an advert,
// steps through its countdown and closes it. Game statics are reset before and after each test,
// because the switches and the player's progress live there and would leak into the next one.
class DesktopAdsTest : public ::testing::Test {
 protected:
  DesktopAdsTest() {
    ResetGameStatics();
    // Off by default, so that no cold-start advert covers the screen in tests about other adverts;
    // the app-open tests switch it on again before installing.
    AppOpenAdManager::ConfigOpenApp = false;
  }
  ~DesktopAdsTest() override { ResetGameStatics(); }

  void Install(DesktopAdSettings ads = {}) {
    ServicesSettings settings;
    settings.ads = ads;
    ServiceProviders providers = DesktopProviders(game.world(), settings);
    // Taken before the providers are moved into the installation, which would leave this pointer
    // empty. The cast is unchecked and relies on the mediation slot holding a DesktopAdProvider.
    provider = std::static_pointer_cast<DesktopAdProvider>(providers.mediation);
    InstallServices(game.world(), std::move(providers), settings);
    game.Step();
  }
  /// Long enough for the mediation start-up and the first loads.
  void LetAdvertsLoad() { game.StepSeconds(provider->Settings().loadSeconds + 0.2f); }
  AdsManager& Ads() { return AdsManager::Instance(&game.world()); }
  // Null when no full-screen advert is up. TapClose uses the result unchecked, so call it only
  // while an advert with a close button is showing.
  Object* Close() { return provider->FullScreen() ? provider->FullScreen()->Find("close") : nullptr; }
  void TapClose() { game.Tap(Close()->Transform().WorldPosition()); }
  /// Starts with the cold-start advert switched on and steps until it has loaded and shown.
  void StartWithTheAppOpenAdvert() {
    AppOpenAdManager::ConfigOpenApp = true;
    DesktopAdSettings ads;
    // Callers step 1.1 s before they tap close, just past this countdown.
    ads.countdownSeconds = 1.0f;
    Install(ads);
    // The app-open load begins only after the network's start delay, so the wait is the delay plus
    // the load time, with 0.2 s to spare.
    game.StepSeconds(AdNetworkManager::kStartDelaySeconds + provider->Settings().loadSeconds + 0.2f);
  }
  std::string Badge() const { return provider->FullScreen()->Find("badge")->GetComponent<Text>()->GetText(); }

  LogCapture log;
  TestWorld game;
  std::shared_ptr<DesktopAdProvider> provider;
};

TEST_F(DesktopAdsTest, HeadlessRunsServeNoAdvertUnlessAskedFor) {
  // The first flag marks a headless run and the second an explicit request for adverts; only
  // headless without a request turns them off.
  EXPECT_FALSE(DesktopAdSettings::ForRun(true, false).available);
  EXPECT_TRUE(DesktopAdSettings::ForRun(true, true).available);
  EXPECT_TRUE(DesktopAdSettings::ForRun(false, false).available);

  Install(DesktopAdSettings::ForRun(true, false));
  game.StepSeconds(10.0f);
  EXPECT_FALSE(Ads().ShowVideoReward(GC::ADS_SKIP_LEVEL));
  EXPECT_FALSE(Ads().ShowInterstitial(GC::ADS_REPLAY_LEVEL, int32_t(5)));
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Game));
  EXPECT_FALSE(Ads().ShowBanner(ScreenType::Home));
  EXPECT_EQ(provider->FullScreen(), nullptr);
  EXPECT_FALSE(log.Contains("Failed")) << "nothing is asked of a provider that serves nothing";
}

TEST_F(DesktopAdsTest, ARewardedAdvertPaysAtTheEndOfItsCountdownAndClosesOnClose) {
  DesktopAdSettings ads;
  ads.countdownSeconds = 5.0f;
  Install(ads);
  LetAdvertsLoad();
  int keys = 0, tapsBeneath = 0;
  ConnectionSet connections;
  connections += GameController::onGetFreeKeys.Subscribe([&] { ++keys; });
  Object& beneath = game.root().CreateChild("button beneath");
  // As large as the whole screen, so a tap that passes through the advert lands on this button and
  // is counted.
  beneath.Transform().sizeDelta = {1080.0f, 1920.0f};
  beneath.AddComponent<Image>();
  connections += beneath.AddComponent<Button>().onClick.Subscribe([&] { ++tapsBeneath; });

  ASSERT_TRUE(Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS));
  ASSERT_NE(provider->FullScreen(), nullptr);
  // Kept now because the same spot is tapped twice: once while the button is hidden, and again
  // after the advert can be closed.
  const Vec2 closeAt = Close()->Transform().WorldPosition();
  EXPECT_FALSE(Close()->ActiveSelf());
  game.Tap(closeAt);  // too early: the close button is not there yet
  // 4.8 s leaves the five-second countdown unfinished; the 0.2 s that follow bring it to 5.0 and
  // the button appears.
  game.StepSeconds(4.8f);
  EXPECT_FALSE(Close()->ActiveSelf());
  game.StepSeconds(0.2f);
  ASSERT_TRUE(Close()->ActiveSelf());
  EXPECT_EQ(keys, 0) << "the reward comes with the close";

  game.Tap(closeAt);
  EXPECT_EQ(keys, 1);
  // The reward is already counted after the tap, but the advert's object is checked only after one
  // more frame.
  game.Step();
  EXPECT_EQ(provider->FullScreen(), nullptr);
  EXPECT_EQ(tapsBeneath, 0) << "the advert covers the game";

  LetAdvertsLoad();
  EXPECT_TRUE(Ads().isAdsLoaded(AdsType::VIDEO_REWARD)) << "the next video loads by itself";
}

TEST_F(DesktopAdsTest, AnInterstitialCanBeClosedAfterItsCountdown) {
  DesktopAdSettings ads;
  ads.countdownSeconds = 2.0f;
  Install(ads);
  LetAdvertsLoad();
  ASSERT_TRUE(Ads().ShowInterstitial(GC::ADS_COMPLETE_LEVEL, int32_t(5)));
  game.StepSeconds(2.1f);
  TapClose();
  game.Step();
  EXPECT_EQ(provider->FullScreen(), nullptr);
  LetAdvertsLoad();
  EXPECT_TRUE(Ads().isAdsLoaded(AdsType::INTERSTITIAL));
}

TEST_F(DesktopAdsTest, TheBannersAreStripsAlongTheBottomOfTheirScreens) {
  Install();
  game.StepSeconds(AdNetworkManager::kStartDelaySeconds + provider->Settings().loadSeconds + 0.2f);
  ASSERT_TRUE(Ads().ShowBanner(ScreenType::Game));
  Object* gameStrip = provider->Host()->Find(DesktopAdProvider::kGameBannerName);
  ASSERT_NE(gameStrip, nullptr);
  EXPECT_TRUE(gameStrip->ActiveSelf());
  const Rect bounds{gameStrip->Transform().LocalToWorld(gameStrip->Transform().LocalRect().min), gameStrip->Transform().Size()};
  // The strip's lower corner in world space. The screen is 1920 high and centred on the origin, so
  // its bottom edge lies at -960.
  EXPECT_FLOAT_EQ(bounds.min.y, -960.0f);

  ASSERT_TRUE(Ads().ShowBanner(ScreenType::Home));
  Object* homeStrip = provider->Host()->Find(DesktopAdProvider::kHomeBannerName);
  ASSERT_NE(homeStrip, nullptr);
  EXPECT_TRUE(homeStrip->ActiveSelf());
  // Showing the home strip must also hide the game strip, as only one screen's banner may be up at
  // a time.
  EXPECT_FALSE(gameStrip->ActiveSelf());
}

// One row of the greeting test: the saved progress before the start and the badge text expected
// from it. The player field only names the test instance.
struct ColdStart {
  const char* player;
  int32_t level;
  int32_t days;
  const char* greeting;
};

class AppOpenGreetingTest : public DesktopAdsTest, public ::testing::WithParamInterface<ColdStart> {};

TEST_P(AppOpenGreetingTest, TheAppOpenAdvertCoversTheColdStartOnceAndWelcomesBackOnlyAReturningPlayer) {
  // Progress is set before the services start, since the badge is filled in by the time the advert
  // is on screen.
  MainModel::level = GetParam().level;
  MainModel::dayPlaying = GetParam().days;
  StartWithTheAppOpenAdvert();
  ASSERT_NE(provider->FullScreen(), nullptr);
  EXPECT_EQ(Badge(), GetParam().greeting);
  EXPECT_TRUE(AppOpenAdManager::Instance().isShowingAd);
  game.StepSeconds(1.1f);
  TapClose();
  EXPECT_FALSE(AppOpenAdManager::Instance().isShowingAd);
  LetAdvertsLoad();
  EXPECT_EQ(provider->FullScreen(), nullptr) << "the next advert waits for a return to the foreground";
}

// A player counts as returning by either sign alone: level 3 on day 1 and level 0 on day 2 both
// read "Welcome back", while level 0 on day 1 reads "Welcome".
INSTANTIATE_TEST_SUITE_P(Players, AppOpenGreetingTest,
                         ::testing::Values(ColdStart{"FirstLaunch", 0, 1, "Welcome"},
                                           ColdStart{"PastTheFirstLevel", 3, 1, "Welcome back"},
                                           ColdStart{"OnALaterDay", 0, 2, "Welcome back"}),
                         [](const auto& info) { return std::string(info.param.player); });

TEST_F(DesktopAdsTest, ANewPlayerBackFromTheBackgroundIsWelcomedBack) {
  StartWithTheAppOpenAdvert();
  ASSERT_NE(provider->FullScreen(), nullptr);
  game.StepSeconds(1.1f);
  TapClose();
  LetAdvertsLoad();

  // No progress is set in this test, so the changed greeting comes from the trip to the background
  // and not from a level or a later day.
  AppEvents::Global().onPause();
  AppEvents::Global().onResume();
  game.Step();
  ASSERT_NE(provider->FullScreen(), nullptr);
  EXPECT_EQ(Badge(), "Welcome back");
}

TEST_F(DesktopAdsTest, AProviderThatNeverFillsLeavesEveryScreenFree) {
  DesktopAdSettings ads;
  // A fill rate of zero makes every load fail, unlike the headless case, where the provider is
  // never asked.
  ads.fillRate = 0.0f;
  Install(ads);
  game.StepSeconds(8.0f);
  EXPECT_FALSE(Ads().ShowVideoReward(GC::ADS_SKIP_LEVEL));
  EXPECT_FALSE(Ads().ShowInterstitial(GC::ADS_REPLAY_LEVEL, int32_t(5)));
  EXPECT_EQ(provider->FullScreen(), nullptr);
  EXPECT_TRUE(log.Contains("Rewarded video failed to load: 509 No fill"));
  EXPECT_TRUE(log.Contains("Banner Ad Load Failed. Try again after 3s"));
}

}  // namespace
}  // namespace kf::test

#pragma once
// Keepfall's own adverts for desktop play, behind both outside advert services: full-screen
// house adverts for the game drawn with the engine's widgets (a picture, a countdown, and a close
// button that appears when the countdown ends), a banner strip along the bottom of the screen,
// and an app-open advert. A rewarded video reports its reward when its countdown completes and
// closes when the player presses close. Whether adverts are served at all, how long the countdown
// runs and how often a load fills are settings; with adverts switched off nothing is ever served
// and nothing waits for one. Fills are drawn from the provider's own random source, so adverts
// never change the game's random numbers. With advert consent refused each full-screen advert
// says it is not personalised (the house adverts never use anything about the player). The
// app-open advert greets a player who has played before, or is back from the background, with
// "Welcome back", and a first launch with "Welcome".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/random/random.h"
#include "services/ad_services.h"

namespace kf {

class Object;
class Text;
class World;

struct DesktopAdSettings {
  /// False serves no advert of any kind.
  bool available = true;
  /// Seconds before a full-screen advert can be closed (and a rewarded one pays).
  float countdownSeconds = 5.0f;
  /// Chance, 0 to 1, that a load fills.
  float fillRate = 1.0f;
  /// Seconds a load takes.
  float loadSeconds = 0.5f;
  uint64_t seed = 0x686f757365u;

  /// A windowed run serves adverts; a headless one only when asked for (--ads), so tools and
  /// tests are never held by one.
  static DesktopAdSettings ForRun(bool headless, bool adsRequested);
};

/// Delayed calls of the house adverts, on real time; they die with the provider's object.
class HouseAdHost final : public Cloneable<HouseAdHost> {
 public:
  void After(float seconds, std::function<void()> then);

 private:
  static Sequence IAfter(float seconds, std::function<void()> then);
};

/// One full-screen house advert on screen: counts down, then shows its close button.
class HouseAdvert final : public Cloneable<HouseAdvert> {
 public:
  HouseAdvert(float seconds, std::function<void()> countdownEnded, std::function<void()> closed);
  void Wire(Text& countdown, Object& closeButton);
  bool CountdownEnded() const { return ended_; }

 protected:
  void Start() override;

 private:
  Sequence ICountdown();

  float seconds_;
  std::function<void()> countdownEnded_;
  std::function<void()> closed_;
  Ref<Text> countdown_;
  Ref<Object> close_;
  Connection closeClicked_;
  bool ended_ = false;
};

class DesktopAdProvider final : public MediationService,
                                public AdNetworkService,
                                public std::enable_shared_from_this<DesktopAdProvider> {
 public:
  static constexpr int kNoFill = 509;
  /// Names of the objects it draws, under its own run-long object "HouseAdverts".
  static constexpr std::string_view kFullScreenName = "house-advert";
  static constexpr std::string_view kGameBannerName = "game-banner";
  static constexpr std::string_view kHomeBannerName = "home-banner";
  static constexpr float kRewardedRetrySeconds = 5.0f;

  static std::shared_ptr<DesktopAdProvider> Create(World& world, DesktopAdSettings settings);
  ~DesktopAdProvider() override;

  // The mediation service.
  void Init(const MediationInit& init) override;
  void SetConsent(bool consent) override { consent_ = consent; }
  void ValidateIntegration() override;
  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedReady_; }
  void ShowRewardedVideo(const std::string& placement) override;

  // The ad network and its consent service: on desktop nobody has to answer a consent form.
  bool CanRequestAds() const override { return true; }
  void RequestConsentInfoUpdate(Done done) override;
  void LoadAndShowConsentFormIfRequired(Done dismissed) override;
  void Initialize(std::function<void()> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId) override;

  const DesktopAdSettings& Settings() const { return settings_; }
  /// The full-screen advert on screen, or null.
  Object* FullScreen() const { return fullScreen_.Get(); }
  /// The advert object everything is drawn under.
  Object* Host() const { return host_.Get(); }

  // Used by the adverts it hands out.
  void After(float seconds, std::function<void()> then);
  bool Fills();
  void ShowAppOpen(std::shared_ptr<AppOpenAd> keepAlive, AppOpenAd::Callbacks callbacks);
  /// A hidden banner strip along the bottom of the screen.
  Object* MakeStrip(std::string_view name, std::string_view line);

 private:
  enum class Kind { Rewarded, Interstitial, AppOpen };
  DesktopAdProvider(World& world, DesktopAdSettings settings);
  void LoadRewarded();
  void OpenFullScreen(Kind kind, std::function<void()> countdownEnded, std::function<void()> closed);
  void CloseFullScreen();
  std::string AppOpenGreeting() const;
  void ReportImpression(std::string_view adUnit, const std::string& placement);

  DesktopAdSettings settings_;
  Random random_;
  Ref<Object> host_;
  Ref<HouseAdHost> timers_;
  Ref<Object> fullScreen_;
  Ref<Object> gameBanner_;
  bool consent_ = true;
  bool initialized_ = false;
  bool rewardedReady_ = false;
  bool rewardedLoading_ = false;
  bool interstitialReady_ = false;
  bool interstitialLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerLoading_ = false;
  bool backgrounded_ = false;  ///< The app has been in the background in this run.
  Connection gameBannerClicked_;
  Connection paused_;
};

}  // namespace kf

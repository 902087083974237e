#pragma once
// An advert provider a test drives by hand, behind both outside advert services. The test says
// what is ready and whether loads fill; loads and the consent step answer at once. Adverts on
// screen stay there until the test ends them (EarnReward, CloseVideo, CloseInterstitial,
// CloseAppOpen), and impressions are raised with whatever data the test gives. Every request is
// recorded for assertions.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ad_services.h"

namespace kf {

class ScriptedAdProvider final : public MediationService,
                                 public AdNetworkService,
                                 public std::enable_shared_from_this<ScriptedAdProvider> {
 public:
  static std::shared_ptr<ScriptedAdProvider> Create() { return std::make_shared<ScriptedAdProvider>(); }

  // ---- The script -------------------------------------------------------------------------------
  bool initCompletes = true;
  bool rewardedAvailable = true;
  bool interstitialFills = true;
  bool bannerFills = true;
  bool canRequestAds = true;
  std::optional<AdError> consentUpdateError;
  /// Whether answering the consent form allows adverts.
  bool formGrantsConsent = true;
  bool networkInitCompletes = true;
  bool appOpenFills = true;
  bool homeBannerFills = true;

  // ---- What was asked -----------------------------------------------------------------------------
  std::vector<std::string> rewardedShown;
  std::vector<std::string> interstitialsShown;
  int initCalls = 0;
  int interstitialLoads = 0;
  int bannerLoads = 0;
  int appOpenLoads = 0;
  int appOpenShows = 0;
  int consentForms = 0;
  int bannerViewsCreated = 0;
  std::optional<bool> consent;
  bool gameBannerShown = false;
  std::string lastAppKey;
  /// The extra values of the last home banner request.
  std::map<std::string, std::string> homeBannerRequest;

  // ---- Ending what is on screen -------------------------------------------------------------------
  bool VideoOnScreen() const { return videoOnScreen_; }
  /// The video on screen reports its reward.
  void EarnReward();
  void CloseVideo();
  /// Reports the reward when `rewarded`, then closes.
  void FinishVideo(bool rewarded);
  bool InterstitialOnScreen() const { return interstitialOnScreen_; }
  void CloseInterstitial();
  bool AppOpenOnScreen() const { return appOpen_.has_value(); }
  void CloseAppOpen();
  void FailAppOpen(const std::string& why);
  void Impression(const ImpressionData& impression) { onImpressionSucceeded(impression); }
  bool HomeBannerShown() const;

  // ---- The mediation service ----------------------------------------------------------------------
  void Init(const MediationInit& init) override;
  void SetConsent(bool given) override { consent = given; }
  void ValidateIntegration() override {}
  void LoadBanner() override;
  void DisplayBanner() override;
  void HideBanner() override { gameBannerShown = false; }
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial(const std::string& placement) override;
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable && !videoOnScreen_; }
  void ShowRewardedVideo(const std::string& placement) override;

  // ---- The ad network -----------------------------------------------------------------------------
  bool CanRequestAds() const override { return canRequestAds; }
  void RequestConsentInfoUpdate(Done done) override;
  void LoadAndShowConsentFormIfRequired(Done dismissed) override;
  void Initialize(std::function<void()> done) override;
  void LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) override;
  std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId) override;

  // Used by the app-open adverts it hands out.
  void PutAppOpenOnScreen(std::shared_ptr<AppOpenAd> ad, AppOpenAd::Callbacks callbacks);

 private:
  struct ShownAppOpen {
    std::shared_ptr<AppOpenAd> ad;
    AppOpenAd::Callbacks callbacks;
  };
  class Banner;

  bool interstitialReady_ = false;
  bool bannerLoaded_ = false;
  bool videoOnScreen_ = false;
  bool interstitialOnScreen_ = false;
  std::optional<ShownAppOpen> appOpen_;
  std::weak_ptr<Banner> lastBanner_;
};

}  // namespace kf

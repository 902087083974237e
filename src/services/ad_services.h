#pragma once
// The two outside advert services as the game sees them. The mediation service serves rewarded
// videos, interstitials and the in-game banner; the ad network, with its consent service, serves
// the app-open advert and the home banner. Providers (the desktop house adverts, the scripted
// one of the tests) implement these; the game's back ends (MediationManager, AdNetworkManager,
// AppOpenAdManager) are the only callers. Every call and notification happens on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/event/event.h"
#include "services/ad_types.h"

namespace kf {

/// How the game starts the mediation service. The app key is a deployment secret: it is handed
/// to the service and never written anywhere else.
struct MediationInit {
  std::string appKey;
  bool trackNetworkState = true;
  bool clientSideCallbacks = true;
  bool adaptersDebug = false;
};

class MediationService {
 public:
  virtual ~MediationService() = default;

  /// Starts the service for rewarded videos, interstitials and banners; onInitCompleted follows.
  virtual void Init(const MediationInit& init) = 0;
  /// Whether the player agreed to personalised adverts.
  virtual void SetConsent(bool consent) = 0;
  /// A diagnostic of the integration, written to the log by the service.
  virtual void ValidateIntegration() = 0;

  /// A standard adaptive banner at the bottom of the screen; onBannerLoaded or onBannerLoadFailed.
  virtual void LoadBanner() = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  /// onInterstitialReady or onInterstitialLoadFailed follows.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  /// Rewarded videos are loaded by the service itself.
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  // Notifications.
  Event<> onInitCompleted;
  Event<const ImpressionData&> onImpressionSucceeded;

  Event<> onBannerLoaded;
  Event<const AdError&> onBannerLoadFailed;
  Event<> onBannerClicked;
  Event<> onBannerScreenPresented;
  Event<> onBannerScreenDismissed;
  Event<> onBannerLeftApplication;

  Event<> onInterstitialReady;
  Event<const AdError&> onInterstitialLoadFailed;
  Event<> onInterstitialShowSucceeded;
  Event<const AdError&> onInterstitialShowFailed;
  Event<> onInterstitialClicked;
  Event<> onInterstitialOpened;
  Event<> onInterstitialClosed;

  Event<> onRewardedOpened;
  Event<> onRewardedClicked;
  Event<> onRewardedClosed;
  Event<bool> onRewardedAvailabilityChanged;
  Event<> onRewardedStarted;
  Event<> onRewardedEnded;
  Event<const AdReward&> onRewardedRewarded;
  Event<const AdError&> onRewardedShowFailed;
  Event<const AdError&> onRewardedLoadFailed;
};

/// A loaded app-open advert of the ad network.
class AppOpenAd {
 public:
  struct Callbacks {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
  };
  virtual ~AppOpenAd() = default;
  /// Covers the screen. The provider keeps the advert alive while it calls back, so the game
  /// may drop its handle from inside a callback.
  virtual void Show(Callbacks callbacks) = 0;
};

/// The ad network's banner strip at the bottom of the screen.
class BannerView {
 public:
  virtual ~BannerView() = default;
  /// Requests a banner with the request's extra values; onLoaded or onLoadFailed follows.
  virtual void Load(const std::map<std::string, std::string>& extras) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

  Event<> onLoaded;
  Event<const AdError&> onLoadFailed;
  Event<> onFullScreenOpened;
  Event<> onFullScreenClosed;
  /// Value in millionths of the currency unit, and the currency code.
  Event<int64_t, const std::string&> onPaid;
};

class AdNetworkService {
 public:
  using Done = std::function<void(std::optional<AdError>)>;
  using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  virtual ~AdNetworkService() = default;

  // The consent service.
  /// Whether adverts may be requested with the consent given so far.
  virtual bool CanRequestAds() const = 0;
  virtual void RequestConsentInfoUpdate(Done done) = 0;
  /// Shows the consent form when the player still has to answer it; `dismissed` follows.
  virtual void LoadAndShowConsentFormIfRequired(Done dismissed) = 0;

  // The ad network.
  virtual void Initialize(std::function<void()> done) = 0;
  /// A portrait app-open advert with an empty request.
  virtual void LoadAppOpenAd(const std::string& adUnitId, AppOpenLoaded done) = 0;
  /// A new standard-size banner view at the bottom of the screen.
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId) = 0;
};

/// Deployment values of the ad network: its ad unit ids ("publisher id/numeric unit id").
/// Handed to the network only; never logged.
struct AdNetworkSettings {
  std::string appOpenAdUnitId;
  std::string bannerAdUnitId;
};

}  // namespace kf

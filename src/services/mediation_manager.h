#pragma once
// The mediation back end of the ad facade: rewarded videos, interstitials and the in-game
// banner, behind IMediationManager. It remembers the placement and data of the rewarded video
// on screen and, when that video closes after reporting its reward, has the facade perform the
// placement's reward exactly once; a video closed early rewards nothing. While a rewarded video
// is on screen no other is ready. Failed loads are tried again: an interstitial after 1 s, the
// banner after 3 s. The banner is displayed only while the game screen wants it. While the
// first-run consent popup waits for its answer the service is not started, so it starts with
// the answer; with consent refused its impressions are recorded by the local analytics only,
// never sent on as attribution reports.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/event/event.h"
#include "services/ad_services.h"
#include "services/ad_types.h"

namespace kf {

class AdsManager;

class IMediationManager {
 public:
  virtual ~IMediationManager() = default;
  virtual void Init() = 0;
  virtual bool IsLoadInterstitialAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual void ShowInterstitialAd(const std::string& placement, const AdData& data) = 0;
  virtual bool IsLoadRewardedAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual void ShowRewardedAd(const std::string& placement, const AdData& data) = 0;
  virtual void HideBanner() = 0;
  /// True when a banner is loaded and now displayed.
  virtual bool ShowBanner() = 0;
};

class MediationManager final : public Cloneable<MediationManager>, public IMediationManager {
 public:
  static constexpr float kInterstitialRetrySeconds = 1.0f;
  static constexpr float kBannerRetrySeconds = 3.0f;

  MediationManager() = default;
  /// `init` carries the app key, handed to the service only.
  MediationManager(std::shared_ptr<MediationService> service, MediationInit init);

  /// Starts the service once; a missing service is logged and every advert is then unavailable.
  void Init() override;
  bool IsLoadInterstitialAd() override;
  void LoadInterstitialAd() override;
  void ShowInterstitialAd(const std::string& placement, const AdData& data) override;
  bool IsLoadRewardedAd() override;
  /// Nothing: the service loads rewarded videos itself.
  void LoadRewardedAd() override {}
  void ShowRewardedAd(const std::string& placement, const AdData& data) override;
  void HideBanner() override;
  bool ShowBanner() override;

  /// Passes the player's advert consent (saved as 1 agreed, 2 refused; absent is agreed).
  void SetConsent();

  const std::string& CurrentPlacement() const { return m_currentAds; }
  const AdData& CurrentData() const { return m_adsData; }
  bool IsShowingRewarded() const { return showingRewarded_; }

  /// The rewarded video on screen has reported its reward.
  bool isCompeleteAdsRV = false;
  /// A mediation banner is loaded.
  bool bannerAdsAvailable = false;

 private:
  AdsManager* Facade() const;
  void Subscribe();
  void OnInitCompleted();
  void LoadBanner();
  void RetryBannerLater();
  void RetryInterstitialLater();
  void OnRewardedClosed();
  void OnImpression(const ImpressionData& impression);
  Sequence IRetryBanner();
  Sequence IRetryInterstitial();

  std::shared_ptr<MediationService> service_;
  MediationInit init_;
  std::string m_currentAds;
  AdData m_adsData;
  bool initStarted_ = false;
  bool consented_ = true;
  Connection consentWait_;
  bool initCompleted_ = false;
  bool showingRewarded_ = false;
  bool showFailed_ = false;
  bool bannerWanted_ = false;
  bool bannerLoading_ = false;
  bool bannerRetryPending_ = false;
  bool interstitialRetryPending_ = false;
  ConnectionSet connections_;
};

}  // namespace kf

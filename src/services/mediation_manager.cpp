/*
 * Runs rewarded videos, interstitials and the banner through a mediation service that answers by
 * events. Init waits for an open consent question, then connects the handlers, passes the consent
 * on and starts the service; the first loads follow when the service reports completion. Failed
 * banner and interstitial loads are tried again after a delay. Showing a video or interstitial
 * raises AppOpenAdManager::ResumeFromAds, which the closed and show-failed handlers lower, and a
 * reward is paid when its video closes.
 */
#include "services/mediation_manager.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/popup_gdpr.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "services/ads_manager.h"
#include "services/analytics_revenue_ads.h"
#include "services/app_open_ad_manager.h"
#include "services/tracking_manager.h"

namespace kf {

namespace {

namespace GC = GameConstant;

struct InterstitialEvent {
  std::string_view placement;
  void (*report)(int32_t level);
};

constexpr InterstitialEvent kInterstitialEvents[] = {
    {GC::ADS_REPLAY_LEVEL, &TrackingManager::ShowIntersReplayLevel},
    {GC::ADS_COMPLETE_LEVEL, &TrackingManager::ShowIntersWinLevel},
    {GC::ADS_FAIL_LEVEL, &TrackingManager::ShowIntersFailLevel},
    {GC::ADS_BACK_HOME, &TrackingManager::ShowIntersBackHome},
    {GC::ADS_REPLAY_LEVEL_MODE_LINK, &TrackingManager::ShowIntersReplayLevelModeLink},
    {GC::ADS_COMPLETE_LEVEL_MODE_LINK, &TrackingManager::ShowIntersWinLevelModeLink},
    {GC::ADS_FAIL_LEVEL_MODE_LINK, &TrackingManager::ShowIntersFailLevelModeLink},
    {GC::ADS_BACK_HOME_MODE_LINK, &TrackingManager::ShowIntersBackHomeModeLink},
    {GC::ADS_REPLAY_LEVEL_MODE_MERGE, &TrackingManager::ShowIntersReplayLevelModeMerge},
    {GC::ADS_COMPLETE_LEVEL_MODE_MERGE, &TrackingManager::ShowIntersWinLevelModeMerge},
    {GC::ADS_FAIL_LEVEL_MODE_MERGE, &TrackingManager::ShowIntersFailLevelModeMerge},
    {GC::ADS_BACK_HOME_LEVEL_MODE_MERGE, &TrackingManager::ShowIntersBackHomeModeMerge},
};

// A placement missing from the table sends no event of its own; the interstitial is shown all the
// same.
void ReportPlacementInterstitial(std::string_view placement, int32_t level) {
  for (const InterstitialEvent& event : kInterstitialEvents) {
    if (event.placement == placement) {
      event.report(level);
      return;
    }
  }
}

// "0123abcde" passes; "0123abcd" is too short and "0123abcdg" has a letter outside the range. The
// cast is needed because isxdigit is undefined for negative char values.
bool IsAppKeyShaped(std::string_view key) {
  if (key.size() != 9) return false;
  for (const char c : key)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Describe(const AdError& error) { return Concat(error.code, " ", error.description); }

}  // namespace

MediationManager::MediationManager(std::shared_ptr<MediationService> service, MediationInit init)
    : service_(std::move(service)), init_(std::move(init)) {}

// The AdsManager is looked for on the parent object at each call. The result is null without a
// parent or without that component, so callers must test it.
AdsManager* MediationManager::Facade() const {
  Object* parent = GetObject().Parent();
  return parent ? parent->GetComponent<AdsManager>() : nullptr;
}

void MediationManager::Init() {
  if (initStarted_) return;
  if (PopupGDPR::waitingForAnswer) {
    // The consent given at start is what the mediation service keeps: wait for the answer.
    consentWait_ = PopupGDPR::onAnswered.Subscribe([this] {
      // Disconnected first, so later answers do not call Init through this subscription. If
      // waitingForAnswer were still true here, Init would subscribe again and go on waiting.
      consentWait_.Disconnect();
      Init();
    });
    return;
  }
  // Set before the service is tested, so a missing service is logged once and not at each call.
  initStarted_ = true;
  if (!service_) {
    Log::Error("Adverts: no mediation service, so no rewarded video, interstitial or game banner in this run");
    return;
  }
  // A misshapen key is only logged, and the service is still started with it; an empty key is not
  // logged.
  if (!init_.appKey.empty() && !IsAppKeyShaped(init_.appKey)) {
    Log::Error("Adverts: the mediation app key setting is not 9 hexadecimal characters");
  }
  // Handlers and consent come before the service's Init, so that an event raised during that call
  // finds its handler and the consent is already set.
  Subscribe();
  SetConsent();
  service_->Init(init_);
}

void MediationManager::SetConsent() {
  if (!service_) return;
  // With nothing stored this reads as 1, consent given; any other number counts as refused. The
  // result is also kept for OnImpression.
  const int32_t consent = MainModel::Store().GetInt(std::string(GC::PLAYER_PREF_ADS_CONSENT), 1);
  consented_ = consent == 1;
  service_->SetConsent(consented_);
}

void MediationManager::Subscribe() {
  MediationService& s = *service_;
  connections_ += s.onInitCompleted.Subscribe([this] { OnInitCompleted(); });
  connections_ += s.onImpressionSucceeded.Subscribe([this](const ImpressionData& impression) { OnImpression(impression); });

  connections_ += s.onBannerLoaded.Subscribe([this] {
    bannerLoading_ = false;
    bannerAdsAvailable = true;
    // ShowBanner may have been called before the banner was there; the wish was remembered and is
    // met now.
    if (bannerWanted_) service_->DisplayBanner();
  });
  connections_ += s.onBannerLoadFailed.Subscribe([this](const AdError& error) {
    // Both flags must be down before RetryBannerLater, which does nothing while either is set.
    bannerLoading_ = false;
    bannerAdsAvailable = false;
    Log::Error(Concat("Banner Ad failed to load: ", Describe(error)));
    RetryBannerLater();
  });

  connections_ += s.onInterstitialClosed.Subscribe([this] {
    AppOpenAdManager::ResumeFromAds = false;
    LoadInterstitialAd();
  });
  connections_ += s.onInterstitialShowFailed.Subscribe([this](const AdError& error) {
    // If this runs inside the ShowInterstitial call, it tells ShowInterstitialAd not to track a
    // show.
    showFailed_ = true;
    Log::Error(Concat("Interstitial failed to show: ", Describe(error)));
    AppOpenAdManager::ResumeFromAds = false;
    LoadInterstitialAd();
  });
  connections_ += s.onInterstitialLoadFailed.Subscribe([this](const AdError& error) {
    Log::Error(Concat("Interstitial failed to load: ", Describe(error)));
    RetryInterstitialLater();
  });

  connections_ += s.onRewardedRewarded.Subscribe([this](const AdReward&) {
    // The reward is only noted here and paid by OnRewardedClosed, so it counts when it arrives
    // before the close.
    if (showingRewarded_) isCompeleteAdsRV = true;
  });
  connections_ += s.onRewardedClosed.Subscribe([this] { OnRewardedClosed(); });
  connections_ += s.onRewardedShowFailed.Subscribe([this](const AdError& error) {
    Log::Error(Concat("Rewarded video failed to show: ", Describe(error)));
    // With no video showing, the failure is just logged; showFailed_ is shared with interstitials
    // and stays as it is.
    if (!showingRewarded_) return;
    showFailed_ = true;
    showingRewarded_ = false;
    AppOpenAdManager::ResumeFromAds = false;
  });
  // Logged without a retry: this class starts no rewarded loads itself.
  connections_ += s.onRewardedLoadFailed.Subscribe([](const AdError& error) {
    Log::Error(Concat("Rewarded video failed to load: ", Describe(error)));
  });
}

void MediationManager::OnInitCompleted() {
  // A repeated completion event must not start the loads a second time.
  if (initCompleted_) return;
  initCompleted_ = true;
  service_->ValidateIntegration();
  LoadBanner();
  LoadInterstitialAd();
}

void MediationManager::OnImpression(const ImpressionData& impression) {
  // An impression without a network name goes into neither report.
  if (impression.adNetwork.empty()) return;
  AnalyticsRevenueAds::SendEvent(impression);
  // The attribution report follows the player across apps; a refused consent keeps it back.
  if (consented_) AnalyticsRevenueAds::SendAttributionEvent(impression);
}

// ---- Interstitials --------------------------------------------------------------------------------

bool MediationManager::IsLoadInterstitialAd() { return service_ && initCompleted_ && service_->IsInterstitialReady(); }

void MediationManager::LoadInterstitialAd() {
  if (service_ && initCompleted_) service_->LoadInterstitial();
}

void MediationManager::ShowInterstitialAd(const std::string& placement, const AdData& data) {
  if (!service_) return;
  const int32_t level = AdDataInt(data).value_or(MainModel::levelPlaying);
  // Raised before the show, because a failure reported during that call lowers it again; the other
  // order would leave it raised.
  AppOpenAdManager::ResumeFromAds = true;
  ReportPlacementInterstitial(placement, level);
  showFailed_ = false;
  service_->ShowInterstitial(placement);
  // Holds back the event for a failure reported during the call above; one reported later comes
  // after the event was sent.
  if (!showFailed_) TrackingManager::InterstitialShow(level, placement);
}

void MediationManager::RetryInterstitialLater() {
  // Several failures during one wait lead to a single new load.
  if (interstitialRetryPending_ || !IsActiveAndEnabled()) return;
  interstitialRetryPending_ = true;
  StartSequence(IRetryInterstitial());
}

Sequence MediationManager::IRetryInterstitial() {
  co_await WaitUnscaled(kInterstitialRetrySeconds);
  // Lowered before loading, so that a failure reported at once can start the next wait.
  interstitialRetryPending_ = false;
  LoadInterstitialAd();
}

// ---- Rewarded videos --------------------------------------------------------------------------------

bool MediationManager::IsLoadRewardedAd() {
  return service_ && initCompleted_ && !showingRewarded_ && service_->IsRewardedVideoAvailable();
}

void MediationManager::ShowRewardedAd(const std::string& placement, const AdData& data) {
  // The placement and data are kept for one video at a time, so a request while one is showing is
  // dropped before it can overwrite them.
  if (!service_ || showingRewarded_) return;
  AppOpenAdManager::ResumeFromAds = true;
  isCompeleteAdsRV = false;
  m_currentAds = placement;
  m_adsData = data;
  // This state is set before the service is called, since the handlers ignore rewards, closes and
  // show failures while the flag is down.
  showingRewarded_ = true;
  showFailed_ = false;
  service_->ShowRewardedVideo(placement);
  if (!showFailed_) TrackingManager::RewardedvideoShow(MainModel::levelPlaying, placement);
}

void MediationManager::OnRewardedClosed() {
  if (!showingRewarded_) return;
  // Lowered before the callbacks, or a next video asked for from one of them would be refused by
  // ShowRewardedAd.
  showingRewarded_ = false;
  // Read now, because starting another video resets isCompeleteAdsRV.
  const bool earned = isCompeleteAdsRV;
  // Copied: the reward may itself ask for the next video.
  const std::string placement = m_currentAds;
  const AdData data = m_adsData;
  AdsManager* facade = Facade();
  // Each video's callback is heard once; a later video shown another way must not call it again.
  const std::function<void(int)> heard = facade ? std::exchange(facade->onGetReward, {}) : nullptr;
  // The listener gets 1 for an earned reward and 0 for a video closed without one, before the
  // reward itself is performed.
  if (heard) heard(earned ? 1 : 0);
  AppOpenAdManager::ResumeFromAds = false;
  if (earned && facade) facade->PerformReward(placement, data);
}

// ---- Banner -------------------------------------------------------------------------------------------

void MediationManager::LoadBanner() {
  Log::Info("Start load Banner Ad...");
  // Raised before the call: if a failure is reported inside it, the handler lowers the flag.
  // Raised afterwards, it would stay up and block the retries.
  bannerLoading_ = true;
  service_->LoadBanner();
}

void MediationManager::RetryBannerLater() {
  if (bannerAdsAvailable || bannerLoading_ || bannerRetryPending_ || !IsActiveAndEnabled()) return;
  bannerRetryPending_ = true;
  Log::Info("Banner Ad Load Failed. Try again after 3s");
  StartSequence(IRetryBanner());
}

Sequence MediationManager::IRetryBanner() {
  co_await WaitUnscaled(kBannerRetrySeconds);
  bannerRetryPending_ = false;
  // Asked again after the wait, as a banner may have arrived meanwhile.
  if (!bannerAdsAvailable) LoadBanner();
}

bool MediationManager::ShowBanner() {
  // Remembered even when false is returned, so the banner appears once it has loaded.
  bannerWanted_ = true;
  if (!service_ || !initCompleted_) return false;
  if (bannerAdsAvailable) {
    service_->DisplayBanner();
    return true;
  }
  // Does nothing while a load or a wait is under way, but starts the retry that was skipped if the
  // component was inactive when the load failed.
  RetryBannerLater();
  return false;
}

void MediationManager::HideBanner() {
  // Keeps a banner that is still loading from being displayed when it arrives.
  bannerWanted_ = false;
  if (service_) service_->HideBanner();
}

}  // namespace kf

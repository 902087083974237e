/*
 * Routes advert requests to the mediation back end or the ad network, and keeps the table of
 * rewards by placement. A request checks readiness, asks for a load when nothing is ready, and
 * otherwise passes placement and data to the back end. PerformReward later looks the placement up
 * in the table.
 */
#include "services/ads_manager.h"

#include <exception>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "services/ad_network_manager.h"
#include "services/mediation_manager.h"
#include "services/message_manager.h"

namespace kf {

void AdsManager::AwakeInstance() { BindCoreRewards(*this); }

// Finds the back end on first use and keeps it. A failed search is not remembered, so a child
// added later is still found. The flag is set before Init, so a call back into here during Init
// does not start a second one.
IMediationManager* AdsManager::mediation() {
  if (!mediationLooked_) {
    Object* first = GetObject().Child(0);
    IMediationManager* found = first ? first->GetComponent<IMediationManager>() : nullptr;
    if (found) {
      mediationLooked_ = true;
      mediation_ = Ref<Component>(dynamic_cast<Component*>(found));
      found->Init();
    }
  }
  return dynamic_cast<IMediationManager*>(mediation_.Get());
}

bool AdsManager::ShowVideoReward(std::string_view placement, AdData data, std::function<void(int)> OnRewarded) {
  IMediationManager* backEnd = mediation();
  if (!backEnd || !backEnd->IsLoadRewardedAd()) {
    MessageManager::Show(MESSAGE_NO_ADS);
    if (backEnd) backEnd->LoadRewardedAd();
    return false;
  }
  // Replaced only once a video is ready, so a refused request leaves the previous callback alone.
  // The wrapper lets callers pass no callback.
  onGetReward = [OnRewarded = std::move(OnRewarded)](int rewarded) {
    if (OnRewarded) OnRewarded(rewarded);
  };
  return ShowAds(placement, AdsType::VIDEO_REWARD, std::move(data));
}

bool AdsManager::ShowInterstitial(std::string_view placement, AdData data) {
  return ShowAds(placement, AdsType::INTERSTITIAL, std::move(data));
}

bool AdsManager::ShowAds(std::string_view placement, AdsType id, AdData data) {
  if (!isAdsLoaded(id)) {
    MessageManager::Show(MESSAGE_NO_ADS);
    return false;
  }
  // Not tested for null here: for both advert kinds isAdsLoaded returned true only with a back end
  // present. NO_AD passes without one, but its branch does not touch it.
  IMediationManager* backEnd = mediation();
  switch (id) {
    case AdsType::VIDEO_REWARD:
      backEnd->ShowRewardedAd(std::string(placement), data);
      return true;
    case AdsType::INTERSTITIAL:
      backEnd->ShowInterstitialAd(std::string(placement), data);
      return true;
    default:
      MessageManager::Show(MESSAGE_NO_ADS);
      return id == AdsType::NO_AD;
  }
}

bool AdsManager::isAdsLoaded(AdsType id) {
  IMediationManager* backEnd = mediation();
  switch (id) {
    case AdsType::VIDEO_REWARD:
      if (backEnd && backEnd->IsLoadRewardedAd()) return true;
      if (backEnd) backEnd->LoadRewardedAd();
      return false;
    case AdsType::INTERSTITIAL:
      if (backEnd && backEnd->IsLoadInterstitialAd()) return true;
      if (backEnd) backEnd->LoadInterstitialAd();
      return false;
    case AdsType::NO_AD:
      return true;
    default:
      return false;
  }
}

bool AdsManager::ShowBanner(ScreenType screen) {
  AdNetworkManager* network = AdNetworkManager::HasInstance(&GetWorld()) ? &AdNetworkManager::Instance(&GetWorld()) : nullptr;
  IMediationManager* backEnd = mediation();
  // Both are hidden first, so moving between screens does not leave two strips. This also
  // withdraws the home banner's standing request, so one that finishes loading during play stays
  // hidden.
  if (network) network->HideBanner();
  if (backEnd) backEnd->HideBanner();
  if (screen == ScreenType::Game) {
    Log::Debug("Show banner ingame!");
    try {
      return backEnd && backEnd->ShowBanner();
    } catch (const std::exception& error) {
      Log::Error(Concat("Showing the game banner failed: ", error.what()));
      return false;
    }
  }
  if (!network) return false;
  if (network->IsInitialized()) Log::Debug("Show banner home!");
  // Asked for even before the network is up: the banner then shows as soon as it loads.
  return network->ShowBanner();
}

bool AdsManager::RequestReward(std::string_view placement, AdData data) {
  // Gives the reward directly, without a video, so onGetReward is neither set nor called.
  if (GetWorld().Platform().isEditor) {
    PerformReward(std::string(placement), data);
    return true;
  }
  return ShowVideoReward(placement, std::move(data));
}

void AdsManager::BindReward(std::string placement, RewardAction action) { rewards_[std::move(placement)] = std::move(action); }

bool AdsManager::HasReward(std::string_view placement) const { return rewards_.find(placement) != rewards_.end(); }

void AdsManager::PerformReward(const std::string& placement, const AdData& data) const {
  // An empty action counts as no reward here, although HasReward reports true for it.
  const auto found = rewards_.find(placement);
  if (found == rewards_.end() || !found->second) {
    Log::Error(Concat("=======NOTE FOR DESIGNER: advert placement \"", placement, "\" has no reward; nothing is given"));
    return;
  }
  // Copied: a reward may bind or replace rewards while it runs.
  const RewardAction action = found->second;
  action(data);
}

}  // namespace kf

#pragma once
// The one door to adverts. Gameplay asks for a rewarded video or an interstitial by placement
// ("ads-skip-level"); the reward bound to the placement is carried out by the back end when the
// video closes after reporting its reward, usually through a hub operation. Interstitials are
// fire-and-forget: the caller goes on at once. When nothing is ready the player reads "No Video
// ads are available at the moment", a load is asked for, and the caller's flow goes on. Banners
// belong to a screen: the home screen's comes from the ad network, the game screens' from the
// mediation back end. The mediation back end is the IMediationManager on the facade's first
// child object. A run-long scene object.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/singleton.h"
#include "services/ad_types.h"

namespace kf {

class IMediationManager;

class AdsManager final : public Singleton<AdsManager> {
 public:
  using RewardAction = std::function<void(const AdData& data)>;

  static constexpr std::string_view MESSAGE_NO_ADS = "No Video ads are available at the moment";

  /// A rewarded video at `placement`; true when one was started. `OnRewarded` is told 1 when the
  /// video closes with its reward earned and 0 when it was closed early. The placement's own
  /// reward runs either way it is given, after OnRewarded.
  bool ShowVideoReward(std::string_view placement, AdData data = {}, std::function<void(int)> OnRewarded = {});
  /// ShowAds(placement, INTERSTITIAL, data).
  bool ShowInterstitial(std::string_view placement, AdData data = {});
  /// An advert of kind `id`; false (with the no-ads message) when none is ready.
  bool ShowAds(std::string_view placement, AdsType id, AdData data = {});
  /// Whether an advert of kind `id` is ready; asks for one when it is not.
  bool isAdsLoaded(AdsType id);
  /// Hides every banner, then shows the one of `screen`; true when it is on screen now.
  bool ShowBanner(ScreenType screen);

  /// A rewarded offer as the game's buttons make it: in a development run the reward is given
  /// at once, otherwise ShowVideoReward. True when the reward was given or a video started.
  bool RequestReward(std::string_view placement, AdData data = {});

  /// Binds (or replaces) the reward of a placement; modes bind theirs when their code loads.
  void BindReward(std::string placement, RewardAction action);
  bool HasReward(std::string_view placement) const;
  /// Carries out the placement's reward; a placement with none is logged and rewards nothing.
  void PerformReward(const std::string& placement, const AdData& data) const;

  /// The mediation back end, or null when the facade has none.
  IMediationManager* mediation();

  /// Set for each rewarded video; the back end calls it when the video closes.
  std::function<void(int)> onGetReward;

 protected:
  void AwakeInstance() override;
  void Start() override { mediation(); }

 private:
  Ref<Component> mediation_;
  bool mediationLooked_ = false;
  std::map<std::string, RewardAction, std::less<>> rewards_;
};

/// Binds every placement reward whose hub operation exists in the core hubs.
void BindCoreRewards(AdsManager& ads);

}  // namespace kf

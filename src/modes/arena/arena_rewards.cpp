/*
 * Connects two advert placements to ArenaController through handlers that capture nothing, so a
 * reward can arrive without holding on to a scene.
 */
#include "modes/arena/arena_rewards.h"

#include <string>

#include "core/game_constant.h"
#include "engine/log/log.h"
#include "modes/arena/arena_controller.h"
#include "services/ads_manager.h"

namespace kf {

void BindArenaRewards(AdsManager& ads) {
  namespace gc = GameConstant;
  ads.BindReward(std::string(gc::ADS_UPGRADE_ARENA_POINT), [](const AdData& data) {
    const std::optional<int32_t> gain = AdDataInt(data);
    // A missing number and one below 1 are refused alike: 5 goes to the controller, 0 is logged
    // and dropped.
    if (!gain || *gain < 1) {
      Log::Error(Concat("=======NOTE FOR DESIGNER: advert placement \"", gc::ADS_UPGRADE_ARENA_POINT,
                        "\" was asked for without a positive number; nothing is given"));
      return;
    }
    ArenaController::WatchAdsUpgradeDamage(*gain);
  });
  ads.BindReward(std::string(gc::ADS_SKIP_ARENA), [](const AdData&) { ArenaController::SkipLevel(); });
}

}  // namespace kf

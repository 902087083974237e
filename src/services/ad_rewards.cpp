// The rewards of the placements whose hub operations live in the core hubs. Placements of the
// modes (Halloween, arena, merge) are bound by those modes.

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "engine/log/log.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"

namespace kf {

namespace {

namespace GC = GameConstant;

// Logs a reward whose data has the wrong kind. The callers then return without running the reward,
// so a wrong call site costs the player the reward but does not stop the game.
void WrongData(std::string_view placement, std::string_view wanted) {
  Log::Error(Concat("=======NOTE FOR DESIGNER: advert placement \"", placement, "\" was asked for without ", wanted,
                    "; nothing is given"));
}

AdsManager::RewardAction Plain(void (*operation)()) {
  return [operation](const AdData&) { operation(); };
}

// Unwraps the number before calling `reward`. The test is for presence, not value: data holding 0
// still calls reward(0), while empty data or a text is logged. The placement is captured as a
// view, so its characters must outlive the binding.
AdsManager::RewardAction WithNumber(std::string_view placement, std::function<void(int32_t)> reward) {
  return [placement, reward = std::move(reward)](const AdData& data) {
    if (const std::optional<int32_t> number = AdDataInt(data)) {
      reward(*number);
    } else {
      WrongData(placement, "a number");
    }
  };
}

// As WithNumber, but the text is passed by reference into the caller's data and is valid just for
// the call. An empty string still counts as text.
AdsManager::RewardAction WithText(std::string_view placement, std::function<void(const std::string&)> reward) {
  return [placement, reward = std::move(reward)](const AdData& data) {
    if (const std::string* text = AdDataString(data)) {
      reward(*text);
    } else {
      WrongData(placement, "a skin id");
    }
  };
}

AdsManager::RewardAction WithSkin(std::string_view placement, std::function<void(const SkinInfo&)> reward) {
  return [placement, reward = std::move(reward)](const AdData& data) {
    if (const SkinInfo* skin = AdDataSkin(data)) {
      reward(*skin);
    } else {
      WrongData(placement, "a skin item");
    }
  };
}

}  // namespace

// Each binding replaces an earlier one for the same placement. The placement is given twice where
// a wrapper is used: once as the key, once for the wrapper's error message.
void BindCoreRewards(AdsManager& ads) {
  ads.BindReward(std::string(GC::ADS_SKIP_LEVEL), Plain(&GameController::SkipLevel));
  ads.BindReward(std::string(GC::ADS_BONUS_GOLD), WithNumber(GC::ADS_BONUS_GOLD, [](int32_t gold) {
                   GameController::BonusGold(gold);
                   // Read after BonusGold has run, so the figure reported is the one that call
                   // leaves behind.
                   UserPropertyManager::TotalEarn(MainModel::maximumGold);
                   TrackingManager::WatchAdsX5Reward();
                 }));
  ads.BindReward(std::string(GC::ADS_BUY_SKIN), WithSkin(GC::ADS_BUY_SKIN, &MainController::WatchAdsBuySkin));
  ads.BindReward(std::string(GC::ADS_PLAY_LEVEL_SPECIAL), Plain(&GameController::PlayLevelSpecial));
  ads.BindReward(std::string(GC::ADS_GET_FREE_SKIN), WithText(GC::ADS_GET_FREE_SKIN, [](const std::string& skin) {
                   GameController::GetFreeSkin(skin);
                   // The same id goes to both calls, the skin being given before it is put to use.
                   GameController::UseFreeSkin(skin);
                 }));
  ads.BindReward(std::string(GC::ADS_GET_FREE_SKIN_MEME),
                 WithText(GC::ADS_GET_FREE_SKIN_MEME, &GameController::GetAndGetFreeSkinMeme));
  ads.BindReward(std::string(GC::ADS_GET_FREE_KEYS), Plain(&GameController::GetFreeKeys));
  ads.BindReward(std::string(GC::ADS_OPEN_PIGGY_BANK), Plain(&GameController::OpenPiggyBank));
  // The number is the level: data holding 12 goes to the game screen with 12, then starts
  // challenge 12.
  ads.BindReward(std::string(GC::ADS_REPLAY_LEVEL_CHALLENGE), WithNumber(GC::ADS_REPLAY_LEVEL_CHALLENGE, [](int32_t level) {
                   MainController::GoToIngame(level);
                   GameController::PlayLevelChallenge(level);
                 }));
  ads.BindReward(std::string(GC::ADS_TRY_SKIN_ONE_LEVEL),
                 WithSkin(GC::ADS_TRY_SKIN_ONE_LEVEL, &MainController::WatchAdsTrySkinOneLevel));
  ads.BindReward(std::string(GC::ADS_SKIP_MODE_LINK), Plain(&LinkGameController::SkipLevel));
  ads.BindReward(std::string(GC::ADS_UPGRADE_POINT_CHAR), Plain(&GameController::ShowUpgradePointChar));
  // Needs two named numbers, so it reads the map itself. With {"point": 3} alone, `sword` is empty
  // and neither the upgrade nor the tracking call runs; a field holding 0 counts as present.
  ads.BindReward(std::string(GC::ADS_UPGRADE_CHOOSE_YOUR_WEAPON), [](const AdData& data) {
    const std::optional<int32_t> point = AdDataField(data, "point");
    const std::optional<int32_t> sword = AdDataField(data, "sword");
    if (!point || !sword) {
      WrongData(GC::ADS_UPGRADE_CHOOSE_YOUR_WEAPON, "\"point\" and \"sword\"");
      return;
    }
    GameController::UpgradeChooseYourWeapon(*point, *sword);
    TrackingManager::WatchAdsChooseWeapon();
  });
  // Runs the same operation as the special level placement, whatever data comes with it, and
  // differs by its own tracking event.
  ads.BindReward(std::string(GC::ADS_DEFENSE_BOSS), [](const AdData&) {
    GameController::PlayLevelSpecial();
    TrackingManager::WatchAdsDefenseBoss();
  });
  // The number names the boss and is passed to the collection and to its reward event; the last
  // event carries no number.
  ads.BindReward(std::string(GC::ADS_WATCH_COLLECTION_BOSS), WithNumber(GC::ADS_WATCH_COLLECTION_BOSS, [](int32_t boss) {
                   MainController::WatchCollectionBoss(boss);
                   TrackingManager::RewardCollectBoss(boss);
                   TrackingManager::WatchAdsCollectBoss();
                 }));
}

}  // namespace kf

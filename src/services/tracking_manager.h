#pragma once
// The game's analytics events, one static call named after what happened, made at the moment
// it happens. Each event goes to the analytics service (typed parameters: numbers as integers,
// skin ids as text) and then to the attribution service under the same name (every value as its
// decimal text), unless the call says otherwise. Levels are 0-based level indexes. Presses are
// reported at the press, before any advert result: they count offers taken, not rewards.

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

class TrackingManager {
 public:
  static constexpr std::string_view EVENT_PARAM_LEVEL = "level";
  static constexpr std::string_view EVENT_PARAM_TIME = "time";
  static constexpr std::string_view EVENT_PARAM_PLACEMENT = "placement";
  static constexpr std::string_view EVENT_PARAM_VALUE = "value";

  // Levels. `time` is whole seconds since the level started.
  static void LevelStart(int32_t level);
  static void LevelWin(int32_t level, int32_t time);
  static void LevelLose(int32_t level, int32_t time);
  /// "LEVEL_START_" followed by the level.
  static void StartLevel(int32_t level);
  /// "COMPLETE_LEVEL_" followed by the level.
  static void CompleteLevel(int32_t level);

  // Adverts shown; the attribution copy carries no values.
  static void RewardedvideoShow(int32_t level, std::string_view placement);
  static void InterstitialShow(int32_t level, std::string_view placement);
  static void ShowIntersBackHome(int32_t level);
  static void ShowIntersFailLevel(int32_t level);
  static void ShowIntersWinLevel(int32_t level);
  static void ShowIntersReplayLevel(int32_t level);
  static void ShowIntersBackHomeModeMerge(int32_t level);
  static void ShowIntersFailLevelModeMerge(int32_t level);
  static void ShowIntersWinLevelModeMerge(int32_t level);
  static void ShowIntersReplayLevelModeMerge(int32_t level);
  static void ShowIntersBackHomeModeLink(int32_t level);
  static void ShowIntersFailLevelModeLink(int32_t level);
  static void ShowIntersWinLevelModeLink(int32_t level);
  static void ShowIntersReplayLevelModeLink(int32_t level);

  // Offers taken.
  static void WatchAdsSkipLevel();
  static void WatchAdsInGameSkipLevel();
  static void WatchAdsSkipArena();
  static void WatchAdsSkipModeLink();
  static void WatchAdsGetSword();
  static void WatchAdsUpgradeArenaPoint();
  static void WatchAdsReplayChallenge(int32_t level);
  /// The attribution copy is named "WATCH_AD_PLAY_LEVEL_BONUS" followed by the level.
  static void WatchAdsPlayLevelBonus(int32_t level);
  /// "SKIP_LEVEL_BONUS_" followed by the level.
  static void SkipLevelBonus(int32_t level);

  // Rewards given.
  static void WatchAdsX5Reward();
  static void WatchAdsChooseWeapon();
  static void WatchAdsDefenseBoss();
  static void RewardCollectBoss(int32_t skinID);
  static void WatchAdsCollectBoss();
  static void RewardDefenseBoss(int32_t skinID);

  // Skins, keys, piggy bank, rating.
  static void UnlockSkin(const std::string& skin);
  static void WatchAdsUnlockSkin(const std::string& skin);
  static void GetFreeSkin(const std::string& skin);
  static void GetFreeSkinMeme();
  static void GetFreeKeys();
  static void OpenPiggyBank();
  /// Stars 1 to 5.
  static void RateUs(int32_t nStars);
  static void RateUsGood();
};

}  // namespace kf

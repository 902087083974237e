#include "modes/halloween/halloween_end_screens.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "modes/halloween/halloween_levels.h"
#include "modes/halloween/halloween_controller.h"
#include "services/tracking_manager.h"

namespace kf {
namespace {

namespace gc = GameConstant;

/// Every offer is open from the first Halloween level: there is no free bonus before a threshold.
constexpr int32_t kEveryOfferOpen = 9999;

WinPayout HalloweenPayout() {
  const int32_t level = MainModel::halloweenLevelPlaying;
  const CastleModeConfig record = HalloweenLevelRecord(level);
  const int32_t gold = record.gold + GameController::s_goldEarned;
  return {.level = level, .levelUnlocked = kEveryOfferOpen, .gold = gold, .diamond = record.diamond, .bonusOffer = 2 * gold};
}

void CommitHalloweenWin(const WinPayout& payout) {
  // Replays of older Halloween levels move nothing on.
  if (payout.level == MainModel::halloweenLevel) HalloweenController::UnlockNewLevel();
}

const EndScreenRules kHalloween{
    .mode = ModeType::Normal,
    .payout = HalloweenPayout,
    .commitWin = CommitHalloweenWin,
    .playNext = [](int32_t levelWon) { MainModel::SetHalloweenLevelPlaying(levelWon + 1); },
    .nextInterstitial = {},
    .winHomeInterstitial = {},
    .bonusReward = gc::ADS_BONUS_GOLD,
    // The event's win screen leads back into the event or home, never into another mode.
    .offersOtherModes = false,
    // Its reduced win screen has no piggy bank and never asks for a rating.
    .towerProgressExtras = false,
    .firstLevelExtras = false,
    .levelLost = [] { return MainModel::halloweenLevelPlaying + 1; },
    .replay = GameController::ReplayLevel,
    .replayInterstitial = {},
    .replayInterstitialFrom = nullptr,
    .loseHomeInterstitial = gc::ADS_BACK_HOME,
    .skipNow = HalloweenController::SkipLevel,
    .skipReward = gc::ADS_SKIP_HALLOWEEN_LEVEL,
    .trackSkip = TrackingManager::WatchAdsSkipLevel,
    .skipped = nullptr,
};

}  // namespace

const EndScreenRules& HalloweenEndScreenRules() { return kHalloween; }

}  // namespace kf

/*
 * Fills in the arena's table of rules for the shared win and lose screens, handing wins and skips
 * to ArenaController and reading levels and tuning from MainModel.
 */
#include "modes/arena/arena_end_screen_rules.h"

#include "core/game_constant.h"
#include "core/main_model.h"
#include "modes/arena/arena_controller.h"
#include "services/tracking_manager.h"

namespace kf {
namespace {

namespace gc = GameConstant;

// Level numbers and tuning sit behind lambdas so that they are read at each call; plain values
// would freeze them when the table is built. With 3 levels passed, levelLost names level 4.
const EndScreenRules kArena{
    .mode = ModeType::Arena,
    .payout = [] { return SideModePayout(MainModel::arenaLevel); },
    .commitWin = [](const WinPayout&) { ArenaController::WinLevel(); },
    .playNext = nullptr,
    .nextInterstitial = {},
    .winHomeInterstitial = {},
    .bonusReward = gc::ADS_BONUS_GOLD,
    .offersOtherModes = true,
    .firstLevelExtras = false,
    .levelLost = [] { return MainModel::arenaLevel + 1; },
    .replay = nullptr,
    .replayInterstitial = gc::ADS_REPLAY_LEVEL,
    .replayInterstitialFrom = [] { return MainModel::tuning.levelShowInterReplay; },
    .loseHomeInterstitial = {},
    .skipNow = ArenaController::SkipLevel,
    .skipReward = gc::ADS_SKIP_ARENA,
    .trackSkip = TrackingManager::WatchAdsSkipArena,
    .skipped = &ArenaController::onSkipLevel,
};

}  // namespace

const EndScreenRules& ArenaEndScreenRules() { return kArena; }

}  // namespace kf

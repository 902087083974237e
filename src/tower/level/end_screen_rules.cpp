/*
 * Supplies the records that make the shared end screens play by the tower's or the link mode's
 * rules. Both records are constants holding function pointers and placement names, so they keep no
 * level state: payouts and lost levels are read from MainModel when asked for. A payout has to be
 * taken before commitWin runs, because the tower's commit decides by the numbers captured in it.
 */
#include "tower/level/end_screen_rules.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_model.h"
#include "services/tracking_manager.h"

namespace kf {
namespace {

namespace gc = GameConstant;

// With a record of 50 gold and 30 earned during play, gold is 80 and the bonus offer 160. A level
// without a record pays the CastleModeConfig defaults plus the earned gold.
WinPayout TowerPayout() {
  const int32_t level = MainModel::levelPlaying;
  const CastleModeConfig* record = MainModel::LevelRecord(level);
  const CastleModeConfig defaults;
  const int32_t gold = (record ? record->gold : defaults.gold) + GameController::s_goldEarned;
  return {.level = level,
          .levelUnlocked = MainModel::level,
          .gold = gold,
          .diamond = record ? record->diamond : defaults.diamond,
          .bonusOffer = 2 * gold,
          .bonusLevel = MainModel::isLevelBonus(),
          .tutorial = MainModel::isTutorial(),
          .challenge = MainModel::isLevelChallenge()};
}

// Compares the captured numbers: winning level 7 with levelUnlocked 7 unlocks the next level, with
// levelUnlocked 9 it does not. A bonus level returns first, so neither later call is made for it.
void CommitTowerWin(const WinPayout& payout) {
  if (payout.bonusLevel) {
    MainModel::PassLevelBonus();
    return;
  }
  // Replays of older levels move nothing on.
  if (payout.levelUnlocked == payout.level) GameController::UnlockNewLevel();
  if (payout.challenge) GameController::PassLevelChallenge(payout.level);
}

const EndScreenRules kTower{
    .mode = ModeType::Normal,
    .payout = TowerPayout,
    .commitWin = CommitTowerWin,
    .playNext = [](int32_t levelWon) { MainModel::SetLevelPlaying(levelWon + 1); },
    .nextInterstitial = {},
    .winHomeInterstitial = {},
    .bonusReward = gc::ADS_BONUS_GOLD,
    .offersOtherModes = true,
    .firstLevelExtras = true,
    .bossGirlMeter = true,
    .levelLost = [] { return MainModel::levelPlaying; },
    .levelShownLost = [] { return MainModel::levelPlaying + 1; },
    .replay = GameController::ReplayLevel,
    .replayInterstitial = {},
    .replayInterstitialFrom = nullptr,
    .loseHomeInterstitial = {},
    .skipNow = GameController::SkipLevel,
    .skipReward = gc::ADS_SKIP_LEVEL,
    .trackSkip = TrackingManager::WatchAdsSkipLevel,
    .skipped = nullptr,
};

// linkGameLevel 4 is reported lost as 5, which already suits the title, so levelShownLost keeps
// its null default.
const EndScreenRules kLink{
    .mode = ModeType::ModeLink,
    .payout = [] { return SideModePayout(MainModel::linkGameLevel); },
    .commitWin = [](const WinPayout&) { LinkGameController::WinLevel(); },
    .playNext = nullptr,
    .nextInterstitial = gc::ADS_COMPLETE_LEVEL_MODE_LINK,
    .winHomeInterstitial = gc::ADS_COMPLETE_LEVEL_MODE_LINK,
    .bonusReward = gc::ADS_BONUS_GOLD,
    .offersOtherModes = true,
    .firstLevelExtras = false,
    .levelLost = [] { return MainModel::linkGameLevel + 1; },
    .replay = nullptr,
    .replayInterstitial = gc::ADS_REPLAY_LEVEL_MODE_LINK,
    .replayInterstitialFrom = nullptr,
    .loseHomeInterstitial = gc::ADS_BACK_HOME_MODE_LINK,
    .skipNow = LinkGameController::SkipLevel,
    .skipReward = gc::ADS_SKIP_MODE_LINK,
    .trackSkip = TrackingManager::WatchAdsSkipModeLink,
    .skipped = &LinkGameController::onSkipLevel,
};

}  // namespace

// The high levelUnlocked keeps side modes out of the early-level rule that pays the bonus without
// an advert.
WinPayout SideModePayout(int32_t level) {
  return {.level = level, .levelUnlocked = 9999, .gold = 100, .diamond = 1, .bonusOffer = 200};
}

const EndScreenRules& TowerEndScreenRules() { return kTower; }
const EndScreenRules& LinkEndScreenRules() { return kLink; }

// Arena leaves the switch and receives the tower's record, as does a value outside the listed
// cases.
const EndScreenRules& EndScreenRulesFor(ModeType mode) {
  switch (mode) {
    case ModeType::Arena: break;  // the arena hands its own record to BuildEndScreens
    case ModeType::ModeLink: return kLink;
    case ModeType::Normal: break;
  }
  return kTower;
}

}  // namespace kf

/*
 * Carries out the steps around a level that take more than raising one event. Most of these
 * operations pair a change to progress in MainModel with an event the scenes listen to. Handlers
 * run inside the call, so the order of the two decides whether a handler reads the values from
 * before or after the change. The challenge flags are plain statics that keep their value until
 * another operation sets them.
 */
#include "core/game_controller.h"

#include "core/main_model.h"
#include "tower/data/int32_math.h"

namespace kf {

void GameController::UnlockNewLevel() {
  // Raised before the store moves, so handlers still read the old MainModel::level.
  onUnlockNewLevel();
  MainModel::UnlockNewLevel();
}

void GameController::WinGame() {
  // Counted first, so an onWinGame handler that asks IsShowInterCompleteLevel has this win
  // included.
  MainModel::UpdateLevelCountShowInter();
  onShowSliderTimer(false);
  onWinGame();
}

void GameController::LoseGame() {
  onShowSliderTimer(false);
  onLoseGame();
}

void GameController::BonusGold(int32_t gold) {
  onBonusGold();
  // UpdateMoneyInfo sets balances instead of adding to them, so the sum is made here and the
  // diamonds are passed back unchanged.
  MainModel::UpdateMoneyInfo(int32::Add(MainModel::totalGold, gold), MainModel::totalDiamond);
}

void GameController::SkipLevel() {
  // The test looks at levelPlaying, while both branches advance the saved level. The bonus branch
  // also moves the background on and does not raise onUnlockNewLevel.
  if (MainModel::isLevelBonus()) {
    MainModel::PassLevelBonus();
  } else {
    UnlockNewLevel();
  }
  MainModel::SetLevelPlaying(MainModel::level);
  onSkipLevel();
}

void GameController::PlayLevelSpecial() {
  // The level played may be an older one replayed: that is the one the level scene checks.
  MainModel::PayLevelChallenge(MainModel::levelPlaying);
  // Tested before the level types, so the flag wins whatever type the level record has.
  if (MainModel::isPlayLevelBossGirl) {
    onPlayLevelCutSceneGirl();
    ClosePopup(PopupType::LevelCutScene);
    return;
  }
  if (MainModel::isLevelBonus()) {
    onPlayLevelBonus();
    ClosePopup(PopupType::LevelBonus);
    return;
  }
  if (MainModel::isLevelSuperHard()) {
    onPlayLevelSuperHard();
  } else if (MainModel::isLevelBoss()) {
    onPlayLevelBoss();
  } else if (MainModel::isLevelBean()) {
    onPlayLevelBean();
  } else {
    return;
  }
  ClosePopup(PopupType::LevelChallenge);
}

void GameController::GetFreeSkin(const std::string& skin) {
  MainModel::AddUnlockSkin(skin);
  onGetFreeSkin();
}

void GameController::UseFreeSkin(const std::string& skin) {
  MainModel::UpdateSkinInfo(skin);
  onUseFreeSkin(skin);
}

void GameController::GetAndGetFreeSkinMeme(const std::string& skin) {
  MainModel::AddUnlockSkin(skin);
  MainModel::UpdateSkinInfo(skin);
  onUseFreeSkin(skin);
}

void GameController::UpgradeChooseYourWeapon(int32_t point, int32_t sword) {
  onUpgradeChooseYourWeapon(point, sword);
  ClosePopup(PopupType::ChooseWeapon);
}

void GameController::OpenSkinTreasure(const std::string& skin) {
  MainModel::AddUnlockSkin(skin);
  MainModel::UpdateSkinInfo(skin);
  MainModel::NextSkinTreasure();
}

void GameController::OpenMoneyTreasure(int32_t value, bool isGold) {
  if (isGold) {
    MainModel::GainMoney(value, 0);
  } else {
    MainModel::GainMoney(0, value);
  }
}

void GameController::UpdatePiggyBank(int32_t gold) { MainModel::UpdatePiggyBank(gold); }

void GameController::TrySkinOneLevel() { MainModel::ExpireTrySkin(); }

void GameController::PassLevelChallenge(int32_t level) {
  MainModel::PassLevelChallenge(level);
  challengeResult = ChallengeResult::Win;
}

void GameController::PlayLevelChallenge(int32_t level) {
  MainModel::PayLevelChallenge(level);
  // A challenge counts as lost from its start, and PassLevelChallenge turns it to Win.
  challengeResult = ChallengeResult::Lose;
  isPlayChallenge = true;
}

void GameController::SpendMoneyPlayLevelSpecial(int32_t gold, int32_t diamond) { MainModel::SpendMoney(gold, diamond); }

void GameController::ResetForTests() {
  s_goldEarned = 0;
  isPlayChallenge = false;
  challengeResult = ChallengeResult::Lose;
  // These events take no arguments and so share the type Event<>, which lets one loop clear them.
  // Events with arguments have types of their own and are cleared one by one below. A new event
  // must be added here, or its handlers carry over into the next test.
  for (Event<>* event : {&onUnlockNewLevel, &onWinCastle, &onShowStroke, &onHideStroke, &onWinGame, &onLoseGame,
                         &onBonusGold, &onReplayLevel, &onSkipLevel, &onDisableTutorial, &onPlayLevelBonus,
                         &onPlayLevelSuperHard, &onPlayLevelBoss, &onPlayLevelBean, &onPlayLevelCutSceneGirl,
                         &onGetFreeSkin, &onClaimKeySpecial, &onGetFreeKeys, &onOpenPiggyBank, &rateUsEvent,
                         &readyEvent, &onShowRequireToPlay, &onShowUpgradePointChar, &onFallCutScene,
                         &onShakeCutScene, &onMoveCameraToAlly, &onLeadToBossCollection}) {
    event->Clear();
  }
  onEarnGold.Clear();
  onEnableTutorial.Clear();
  openPopupEvent.Clear();
  closePopupEvent.Clear();
  onUseFreeSkin.Clear();
  onUpdateBonusGoldWatchAds.Clear();
  onUpgradePoint.Clear();
  onUpgradeChooseYourWeapon.Clear();
  onInitSliderTimer.Clear();
  onShowSliderTimer.Clear();
}

}  // namespace kf

/*
 * Changes progress for the home scene before raising the matching events, so handlers refresh from
 * the new values. Scene openers that depend on a chosen level set it before loading.
 */
#include "core/main_controller.h"

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/scene_loader.h"

namespace kf {

void MainController::BuySkin(const SkinInfo& skin, int32_t value, bool byGold) {
  if (byGold) {
    // The price goes to one currency and the other is charged 0. Paying comes before both events,
    // so the money box redraws with the reduced balance.
    MainModel::SpendMoney(value, 0);
  } else {
    MainModel::SpendMoney(0, value);
  }
  onBuySkin(skin);
  onUpdateMoneyBox();
}

void MainController::GoToIngame(int32_t level) {
  // An index outside the loaded levels becomes 0 here, so handlers should read levelPlaying.
  MainModel::SetLevelPlaying(level);
  onGoToIngame();
}

void MainController::WatchAdsTrySkinOneLevel(const SkinInfo& skin) {
  MainModel::AddTriedSkin(skin.skin);
  onTrySkinOneLevel();
}

void MainController::WatchCollectionBoss(int32_t skin) {
  onWatchCollectionBoss(skin);
  onUpdateCollectionBoss(skin);
}

void MainController::OpenArena() { LoadSceneByName(GameConstant::SCENE_ARENA); }

void MainController::OpenCellGame() { LoadSceneByName(GameConstant::SCENE_LINK_GAME); }

void MainController::OpenHalloween() {
  MainModel::SetHalloweenLevelPlaying(MainModel::halloweenLevel);
  LoadSceneByName(GameConstant::SCENE_HALLOWEEN);
}

void MainController::OpenMerge() { LoadSceneByName(GameConstant::SCENE_MERGE); }

// The events are static and outlive a test, so each one has to be emptied here.
void MainController::ResetForTests() {
  openPopupEvent.Clear();
  closePopupEvent.Clear();
  onTrySkin.Clear();
  onBuySkin.Clear();
  onUpdateMoneyBox.Clear();
  onUpdateUIAfterClosePopup.Clear();
  onGoToIngame.Clear();
  onShowHomeButtons.Clear();
  onLockAnimations.Clear();
  onTrySkinOneLevel.Clear();
  onWatchCollectionBoss.Clear();
  onUpdateCollectionBoss.Clear();
}

}  // namespace kf

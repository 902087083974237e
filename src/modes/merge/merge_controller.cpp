/*
 * Carries out a purchase, a merge or a level unlock by calling the main model and raising the
 * hub's events in a fixed order.
 */
#include "modes/merge/merge_controller.h"

#include "core/main_model.h"

namespace kf::merge {

void MergeController::TroopHero(MergeEnemyType kind, BoughtType bought, int32_t price) {
  MainModel::SpendMoney(bought == BoughtType::WatchAds ? 0 : price, 0);
  // The price base moves before the buttons refresh below, so their handlers can read the new
  // price. A video troop passes on its price although no gold was spent.
  onUpdateSpendTroopEvent(kind, bought, price);
  onTroopHeroEvent(kind);
  onUpdateTroopEvent();
  onUpdateGold();
}

void MergeController::UpgradeHero(Block& block, MergeEnemy& troop) {
  onUpgradeEvent(block, troop);
  onUpdateTroopEvent();
}

void MergeController::UnlockNewLevel() { MainModel::UnlockNewMergeLevel(); }

void MergeController::ResetForTests() {
  onUpdateTroopEvent.Clear();
  onUpdateSpendTroopEvent.Clear();
  onTroopHeroEvent.Clear();
  onUpgradeEvent.Clear();
  onFightEvent.Clear();
  onFindTargetEvent.Clear();
  onFinishEvent.Clear();
  onUpdateGold.Clear();
}

}  // namespace kf::merge

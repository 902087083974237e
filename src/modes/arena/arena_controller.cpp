/*
 * Applies arena purchases, advert gains, wins and skips to the saved progress in MainModel,
 * changing the progress before an event is raised so that subscribers already read the new values.
 */
#include "modes/arena/arena_controller.h"

#include "core/main_model.h"

namespace kf {

bool ArenaController::BuyUpgradeDamage(int32_t gold, int32_t damagePlus) {
  // An exact balance is enough: 500 gold buys at a price of 500, 499 does not.
  if (gold < 0 || MainModel::totalGold < gold) return false;
  MainModel::SpendMoney(gold, 0);
  MainModel::UpgradeArenaPoint(damagePlus);
  onUpgradeDamage();
  return true;
}

void ArenaController::WatchAdsUpgradeDamage(int32_t damagePlus) {
  MainModel::UpgradeArenaPoint(damagePlus);
  onUpgradeDamage();
}

void ArenaController::WinLevel() { MainModel::PassArenaLevel(); }

void ArenaController::SkipLevel() {
  MainModel::PassArenaLevel();
  onSkipLevel();
}

void ArenaController::ResetForTests() {
  for (Event<>* event : {&onStartFight, &onEndRound, &onEncounterEnemy, &onUpgradeDamage, &onSkipLevel}) event->Clear();
  onRoundDecided.Clear();
}

}  // namespace kf

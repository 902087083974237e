#pragma once
// The merge mode's hub: the board, the troops and the scene controller talk through these
// static events instead of holding one another. Handlers run at once, in subscription order.
// Main thread only.

#include <cstdint>

#include "engine/event/event.h"
#include "modes/merge/data/merge_records.h"

namespace kf::merge {

class Block;
class MergeEnemy;

class MergeController {
 public:
  static inline Event<> onUpdateTroopEvent;
  static inline Event<MergeEnemyType, BoughtType, int32_t> onUpdateSpendTroopEvent;  ///< kind, bought, price
  static inline Event<MergeEnemyType> onTroopHeroEvent;
  static inline Event<Block&, MergeEnemy&> onUpgradeEvent;
  static inline Event<> onFightEvent;
  static inline Event<MergeEnemy&> onFindTargetEvent;
  static inline Event<TeamEnemyType> onFinishEvent;
  static inline Event<> onUpdateGold;

  /// Refreshes both buy buttons.
  static void Init() { onUpdateTroopEvent(); }
  /// Spends `price` gold (none for a video troop), moves the price base on, places the troop,
  /// then refreshes the buttons and the gold.
  static void TroopHero(MergeEnemyType kind, BoughtType bought, int32_t price);
  /// `troop` was dropped on the equal troop of `block`.
  static void UpgradeHero(Block& block, MergeEnemy& troop);
  static void FightAction() { onFightEvent(); }
  static void FindTarget(MergeEnemy& troop) { onFindTargetEvent(troop); }
  static void Finish(TeamEnemyType team) { onFinishEvent(team); }
  static void UpdateGold() { onUpdateGold(); }
  /// One more merge level won.
  static void UnlockNewLevel();

  static void ResetForTests();
};

}  // namespace kf::merge

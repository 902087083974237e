#pragma once
// The arena's hub: the scene, its two teams and the shared end screens talk through these
// events and calls, never to one another. A call may change the saved progress first, then it
// raises its event; subscribers run at once, in subscription order.

#include <cstdint>

#include "engine/event/event.h"

namespace kf {

class ArenaController {
 public:
  static inline Event<> onStartFight;      ///< Fight was pressed: both teams run in
  static inline Event<> onEndRound;        ///< the player's team has struck its blows: decide the round
  static inline Event<> onEncounterEnemy;  ///< the enemy formation has reached the centre
  static inline Event<> onUpgradeDamage;   ///< the arena point went up
  static inline Event<> onSkipLevel;       ///< a skip was granted: the lose screen reloads the scene
  /// A round was decided: its number (1 to 4), the arena point and the formation's point.
  static inline Event<int, int32_t, int32_t> onRoundDecided;

  static void StartFight() { onStartFight(); }
  static void CalculateRoundResult() { onEndRound(); }
  static void EncounterEnemy() { onEncounterEnemy(); }

  /// Spends `gold` and adds `damagePlus` to the arena point. Refused (false, nothing changes)
  /// when the balance is below the price, so no tap can buy on credit.
  static bool BuyUpgradeDamage(int32_t gold, int32_t damagePlus);
  /// The reward of the upgrade advert: adds `damagePlus` for nothing.
  static void WatchAdsUpgradeDamage(int32_t damagePlus);
  /// Counts the level as passed (the win screen, when it opens in the arena).
  static void WinLevel();
  /// Counts the level as passed, then raises onSkipLevel.
  static void SkipLevel();

  static void ResetForTests();
};

}  // namespace kf

#pragma once
// The hub of the boss-girl scenes. While the boss-girl fight runs (`isAttackLevelCutScene`),
// floors neither collapse nor grow, bonus levels fight instead of sweeping, and the hero's
// death hands over to the cut scene instead of losing the level. Main thread only.

#include <vector>

#include "engine/event/event.h"

namespace kf {

class Castle;

class CutSceneController {
 public:
  /// The boss-girl fight is running.
  static inline bool isAttackLevelCutScene = false;

  static inline Event<> onKickHero;
  static inline Event<const std::vector<Castle*>&> onUpdateRedCastle;
  static inline Event<> onHeroAttackBossGirl;
  static inline Event<> onLoseAttackBossGirl;
  static inline Event<bool> onBloodMaskBossGirl;
  static inline Event<> onLoadAnimProcessCollectionGirl;

  static void KickHero() { onKickHero(); }
  static void UpdateRedCastle(const std::vector<Castle*>& castles) { onUpdateRedCastle(castles); }
  static void HeroAttackBossGirl() { onHeroAttackBossGirl(); }
  static void LoseAttackBossGirl() { onLoseAttackBossGirl(); }
  static void BloodMaskBossGirl(bool active) { onBloodMaskBossGirl(active); }
  static void LoadAnimProcessCollectionGirl() { onLoadAnimProcessCollectionGirl(); }

  static void ResetForTests() {
    isAttackLevelCutScene = false;
    for (Event<>* e : {&onKickHero, &onHeroAttackBossGirl, &onLoseAttackBossGirl, &onLoadAnimProcessCollectionGirl})
      e->Clear();
    onUpdateRedCastle.Clear();
    onBloodMaskBossGirl.Clear();
  }
};

}  // namespace kf

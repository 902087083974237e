#pragma once
// The hub of the tap duel against a level's final boss: the hero opens the duel through it, the
// duel's panel and the level scene's camera listen. Static events, handlers run at once in
// subscription order. Main thread only.

#include "engine/event/event.h"

namespace kf {

class BluePlayer;
class RedEnemy;

class TapBattleController {
 public:
  /// Clock seconds before which taps are ignored.
  static inline float timeAttack = 0.0f;
  /// The duel is decided: the hero's strikes and a new duel are refused.
  static inline bool completeActionBattle = false;

  static inline Event<> onInitTapBattle;
  static inline Event<> onZoomToTarget;
  static inline Event<> onTapToAttackTapBattle;
  static inline Event<> onWinTapBattle;
  static inline Event<> onFailTapBattle;
  static inline Event<> onFinishTapBattle;
  static inline Event<> onShakeTapBattle;
  static inline Event<> onStopShakeTapBattle;
  static inline Event<BluePlayer*, RedEnemy*> onReferenceAttackTapBattle;
  static inline Event<float> onUpdateAmountTapBattle;

  static void InitTapBattle() { onInitTapBattle(); }
  static void ReferenceTapBattle(BluePlayer* player, RedEnemy* enemy) { onReferenceAttackTapBattle(player, enemy); }
  static void UpdateAmountTapBattle(float amount) { onUpdateAmountTapBattle(amount); }
  static void ZoomToTarget() { onZoomToTarget(); }
  static void TapToAttack() { onTapToAttackTapBattle(); }
  static void WinTapBattle() { onWinTapBattle(); }
  static void FailTapBattle() { onFailTapBattle(); }
  static void FinishTapBattle() { onFinishTapBattle(); }
  static void ShakeTapBattle() { onShakeTapBattle(); }
  static void StopShakeTapBattle() { onStopShakeTapBattle(); }

  static void ResetForTests() {
    timeAttack = 0.0f;
    completeActionBattle = false;
    for (Event<>* e : {&onInitTapBattle, &onZoomToTarget, &onTapToAttackTapBattle, &onWinTapBattle, &onFailTapBattle,
                       &onFinishTapBattle, &onShakeTapBattle, &onStopShakeTapBattle})
      e->Clear();
    onReferenceAttackTapBattle.Clear();
    onUpdateAmountTapBattle.Clear();
  }
};

}  // namespace kf

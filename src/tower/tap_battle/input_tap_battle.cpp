/*
 * Turns a press on the catcher into a duel move: it renews the shared cooldown, has the hero
 * strike, then sends the push, whose handlers run inside this call.
 */
#include "tower/tap_battle/input_tap_battle.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "tower/blue_player.h"
#include "tower/hero_tap_duel.h"
#include "tower/tap_battle/action_tap_battle.h"
#include "tower/tap_battle_controller.h"

namespace kf {

void InputTapBattle::OnPointerDown(PointerEventData&) {
  const float now = float(Time().time);
  if (now < TapBattleController::timeAttack) return;
  TapBattleController::timeAttack = now + TIME_DELAY;
  if (BluePlayer* hero = BluePlayer::LevelHero(GetWorld())) {
    // With no hero or duel part only the strike is skipped; the push of 0.075 is still sent.
    if (auto* duel = hero->GetObject().GetComponent<HeroTapDuel>()) duel->Strike();
  }
  TapBattleController::UpdateAmountTapBattle(ActionTapBattle::kTapAmount);
}

}  // namespace kf

/*
 * Completion events move a letter on: the end of "attack" returns it to idle and the end of "dead"
 * switches its object off. The base handler is not called, so other clips end without effect.
 */
#include "tower/actors/alphabet_enemy.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"

namespace kf {

void AlphabetEnemy::ParseData(std::string_view, int32_t point, int32_t, Color textHealthColor, int) {
  ShowPoint(point, textHealthColor);
}

void AlphabetEnemy::Attack(BluePlayer&) {
  SetState(State::Attacking);
  figure().Play("attack", false);
  AudioManager::Instance().Play(GameConstant::AUDIO_SLASH_DOWN);
}

void AlphabetEnemy::OnAnimComplete(const std::string& animation, int) {
  if (animation == "attack") {
    Idle();
  } else if (animation == "dead") {
    Deactivate();
  }
}

}  // namespace kf

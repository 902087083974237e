/*
 * Plays the hero's side of a tap battle by driving the BluePlayer on the same object. Begin sets
 * up the controller and freezes the hero with its sword raised, Release lets both sides move, and
 * Strike and TakeHit answer blows until IDie ends the game. The opponent is the hero's target,
 * cast to RedEnemy at each use and skipped when it is something else.
 */
#include "tower/hero_tap_duel.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "tower/actors/red_enemy.h"
#include "tower/battle_effects.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/data/int32_math.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"
#include "tower/slot.h"
#include "tower/tap_battle_controller.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

BluePlayer& HeroTapDuel::Hero() const { return *GetObject().GetComponent<BluePlayer>(); }

void HeroTapDuel::Begin() {
  BluePlayer& hero = Hero();
  auto* enemy = dynamic_cast<RedEnemy*>(hero.target_.Get());
  TapBattleController::ZoomToTarget();
  // The controller is given both fighters before InitTapBattle runs; the enemy may be null here.
  TapBattleController::ReferenceTapBattle(&hero, enemy);
  TapBattleController::InitTapBattle();
  if (enemy) enemy->StartSequence(enemy->ICutAttackTapBattle());
  StartSequence(IRaiseSword());
  hero.GetObject().Transform().anchoredPosition.x -= 150.0f;
  if (enemy) enemy->GetObject().Transform().anchoredPosition.x -= 50.0f;
}

Sequence HeroTapDuel::IRaiseSword() {
  BluePlayer& hero = Hero();
  hero.listening_ = false;
  hero.figure_.Play("attack_1", false);
  co_await Wait(0.24f);
  // Stopping time 0.24 seconds into the swing holds the raised-sword pose until Release restores
  // normal speed.
  hero.figure_.SetTimeScale(0.0f);
}

void HeroTapDuel::Release() {
  BluePlayer& hero = Hero();
  hero.figure_.SetTimeScale(1.0f);
  if (auto* enemy = dynamic_cast<RedEnemy*>(hero.target_.Get())) enemy->EnableTapBattle();
}

void HeroTapDuel::Strike() {
  BluePlayer& hero = Hero();
  // Once the battle is decided, further taps neither swing nor make a sound.
  if (TapBattleController::completeActionBattle) return;
  hero.state_ = BluePlayer::State::Attacking;
  hero.tapSound_ = Audio().Play(gc::AUDIO_CUT_SCENE_SLASH, false, false);
  hero.figure_.Play("attack_1", false);
}

void HeroTapDuel::TakeHit() {
  BluePlayer& hero = Hero();
  // A swing takes precedence over a hit: while the state is Attacking, the blow shows no reaction.
  if (hero.state_ == BluePlayer::State::Attacking) return;
  hero.tapSound_ = Audio().Play(gc::AUDIO_TAP_BATTLE_HIT, false, false);
  hero.figure_.Play("hit", false);
}

Sequence HeroTapDuel::IDie() {
  BluePlayer& hero = Hero();
  ShowEffect(hero.parts_.effectBlood, true);
  // State and death flag are set before the wait, so they already hold during the 0.25 seconds
  // before the game is lost.
  hero.state_ = BluePlayer::State::Die;
  hero.dead_ = true;
  hero.figure_.Play("die", false);
  if (Text* label = hero.parts_.textHealth.Get()) label->GetObject().SetActive(false);
  PlayDeathSound();
  if (auto* enemy = dynamic_cast<RedEnemy*>(hero.target_.Get())) enemy->Win();
  co_await Wait(0.25f);
  GameController::LoseGame();
}

Sequence HeroTapDuel::IBleed() {
  BluePlayer& hero = Hero();
  // Switched off first so that the effect appears afresh 0.7 seconds later, even if it was already
  // showing.
  ShowEffect(hero.parts_.effectBlood, false);
  co_await Wait(0.7f);
  ShowEffect(hero.parts_.effectBlood, true);
}

}  // namespace kf

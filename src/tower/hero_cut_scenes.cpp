/*
 * Plays the hero's scripted scenes as timed sequences that drive its BluePlayer directly: state,
 * figure, position and power. The waits are matched by hand to the animations and tweens they
 * accompany, so changing one duration means changing its partner. Scenes that take the hero out of
 * play leave its state changed, and StandReady restores it to Idle.
 */
#include "tower/hero_cut_scenes.h"

#include <array>
#include <string_view>
#include <vector>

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
using tower::Slot;

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

// Dereferenced unchecked: this component must sit on the same object as a BluePlayer.
BluePlayer& HeroCutScenes::Hero() const { return *GetObject().GetComponent<BluePlayer>(); }

void HeroCutScenes::LieFallen() { Hero().figure_.Play("nga_2", true); }

void HeroCutScenes::FallInto(Object& target) {
  BluePlayer& hero = Hero();
  hero.state_ = BluePlayer::State::Die;
  hero.figure_.Play("nga_1", false);
  // Reparented with its world position kept, so the hero doesn't jump before it falls. The tween
  // then works in the new parent's coordinates.
  hero.GetObject().SetParent(target, true);
  tween::AnchorPosY(hero.GetObject(), -4000.0f, 8.0f).SetEase(Ease::Linear);
}

Sequence HeroCutScenes::IStandUp() {
  BluePlayer& hero = Hero();
  hero.figure_.Play("nga_3", false);
  // The getting-up sound comes one second into the animation.
  co_await Wait(1.0f);
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_GETUP);
}

void HeroCutScenes::StandReady() {
  BluePlayer& hero = Hero();
  hero.state_ = BluePlayer::State::Idle;
  // The figure may have been frozen or slowed; without normal speed the idle animation would not
  // run properly.
  hero.figure_.SetTimeScale(1.0f);
  hero.figure_.Play("idle", true);
}

Sequence HeroCutScenes::IAttackBossGirlsGuard() {
  BluePlayer& hero = Hero();
  hero.state_ = BluePlayer::State::Attacking;
  auto* enemy = dynamic_cast<RedEnemy*>(hero.target_.Get());
  if (enemy) enemy->StartSequence(enemy->LoopAttackInCutScene(5));
  // Remembered before the hit moves the hero to x = 0, so that the later run can bring it back.
  const float startX = hero.GetObject().Transform().anchoredPosition.x;
  static constexpr std::array<std::string_view, 6> kMoves = {"attack_1", "attack_2", "nga_1", "nga_3", "hit", "run1"};
  // Indices into kMoves: attack_1, hit, nga_1, nga_3, run1, attack_1, attack_2, attack_1. The
  // waits add up to 5 seconds: four attacks at 0.5, the hit 0.4, the fall 0.2, getting up 2 and
  // the run 0.4.
  static constexpr std::array kScript = {0, 4, 2, 3, 5, 0, 1, 0};
  for (const int move : kScript) {
    hero.figure_.Play(kMoves[size_t(move)], false);
    switch (move) {
      case 0:
      case 1:
        Audio().Play(gc::AUDIO_CUT_SCENE_SLASH);
        Audio().Play(gc::AUDIO_SLASH_DOWN);
        if (enemy) enemy->StartSequence(enemy->BloodCutScene());
        co_await Wait(0.5f);
        break;
      case 2:
        co_await Wait(0.2f);
        break;
      case 3:
        co_await Wait(1.0f);
        Audio().Play(gc::AUDIO_CUT_SCENE_FALL_GETUP);
        co_await Wait(1.0f);
        break;
      case 4:
        Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING);
        ShowEffect(hero.parts_.effectBlood, true);
        // A delay of 0.2 plus a slide of 0.2 fills the 0.4 second wait below, so the hero has
        // arrived before the next move.
        tween::AnchorPosX(hero.GetObject(), 0.0f, 0.2f).SetDelay(0.2f).SetEase(Ease::OutQuad);
        co_await Wait(0.4f);
        ShowEffect(hero.parts_.effectBlood, false);
        break;
      case 5:
        // Double speed belongs to the track entry started by Play above, so it has to be set after
        // that call.
        hero.figure_.SetTrackTimeScale(0, 2.0f);
        tween::AnchorPosX(hero.GetObject(), startX, 0.4f).SetEase(Ease::Linear);
        co_await Wait(0.4f);
        hero.figure_.SetTrackTimeScale(0, 1.0f);
        break;
      default:
        break;
    }
  }
  // target_ is tested again because the enemy may have gone during the waits. The win must be
  // strict: 50 against 40 gives 90, while 40 against 40 changes nothing.
  if (enemy && hero.target_ && hero.power_ > enemy->point()) {
    hero.power_ = int32::Add(hero.power_, enemy->point());
    // Emptied before OnDoneAttack, so the floor no longer counts the guard as an occupant by then.
    if (FloorNode* floor = hero.floor_.Get()) floor->SetSlotState(floor->firstEnemyPosition(), SlotType::Empty);
    hero.OnDoneAttack({.targetRemoved = true, .archersShot = false, .countPower = true});
    enemy->DieCutScene();
  }
  co_await Wait(0.25f);
  Audio().Play(gc::AUDIO_YES);
  co_await NextFrame();
}

Sequence HeroCutScenes::IRunToBossGirl(std::function<void()> nextCastle) {
  BluePlayer& hero = Hero();
  co_await Wait(1.0f);
  // The landing place is place 3 on the last floor of the last castle still to win. If any step is
  // missing, the hero keeps its present parent.
  const std::vector<Castle*> castles = EnemyPool::Instance().redCastles();
  Slot* landing = nullptr;
  if (!castles.empty()) {
    const std::vector<FloorNode*> floors = castles.back()->floorNodes();
    if (!floors.empty()) landing = floors.back()->GetSlot(3);
  }
  // Comes before the jump because both the jump target and the final run to x = 0 are measured in
  // this parent's space.
  if (landing) hero.GetObject().SetParent(landing->GetObject(), true);
  hero.figure_.Play("win2", false);
  co_await Wait(0.25f);

  Audio().Play(gc::AUDIO_CUT_SCENE_JUMP, false, false);
  Object* parent = hero.GetObject().Parent();
  const Vec2 jumpTo = parent ? parent->Transform().LocalToWorld({-280.0f, 0.0f}) : Vec2{-280.0f, 0.0f};
  tween::Jump(hero.GetObject(), jumpTo, 450.0f, 1, 0.85f).OnComplete([] {
    AudioManager::Instance().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING, false, false);
  });
  // Equal to the jump's length, so footsteps and running start on landing.
  co_await Wait(0.85f);

  Ref<Object> footsteps = Audio().Play(gc::AUDIO_ARENA_FOOT_STEP, false, false);
  hero.figure_.Play("run1", true);
  // The tween's callback may fire after the hero is gone, so it holds a reference it can test
  // instead of a plain pointer.
  Ref<BluePlayer> self(&hero);
  tween::AnchorPosX(hero.GetObject(), 0.0f, 0.5f).OnComplete([self, footsteps] {
    if (footsteps) footsteps->Destroy();
    if (self) self->figure_.Play("idle", true);
  });
  // Called as the run begins, not when it ends; the 1.5 seconds that follow cover the 0.5 second
  // run.
  if (nextCastle) nextCastle();
  co_await Wait(1.5f);

  hero.OnPassTarget();
  // Read once before the updates, so the worn skin and the collected one are the same value.
  const int32_t skin = MainModel::GetSkinCollectionBossGirl();
  MainModel::UpdatePlayLevelBossGirl(true);
  MainModel::UpdateCurrentSkinBossGirl(skin);
  MainModel::AddCollectionBoss(skin);
}

}  // namespace kf

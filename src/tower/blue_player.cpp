/*
 * Drives the hero through a tower level, from dragging to fighting or collecting, and on to
 * victory or death. SetSlot records the targets, floor and castle of a move; MoveTo parents the
 * hero to the place, and Action then picks the coroutine that suits the recorded target. Fights
 * and pickups report to OnDoneAttack, first to remove the target and start the label count, then
 * to reach OnPassTarget, which unlocks the hero and looks for a win. The shared state_ locks
 * dragging in between, so each path must end in Idle, in another move or in death. Figure
 * notifications finish the bonus sweep and bring the figure back to its idle loop.
 */
#include "tower/blue_player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/string_extensions.h"
#include "core/vibration_extension.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "tower/actors/ally.h"
#include "tower/actors/archer_enemy.h"
#include "tower/battle_effects.h"
#include "tower/castle.h"
#include "tower/cut_scene_controller.h"
#include "tower/data/int32_math.h"
#include "tower/data/level_config.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"
#include "tower/hero_cut_scenes.h"
#include "tower/hero_tap_duel.h"
#include "tower/key_special.h"
#include "tower/objects/map_object.h"
#include "tower/objects/object_key.h"
#include "tower/objects/object_treasure.h"
#include "tower/slot.h"
#include "tower/tap_battle_controller.h"

namespace kf {

using tower::Slot;
namespace {

namespace gc = GameConstant;

// IAttack picks from this list at random. An entry must be a name StrikeNumber accepts, or its
// strike has no sound and does not return to idle when it completes.
constexpr std::array<std::string_view, 8> kAttackAnimations = {"attack_1", "attack_4", "attack_5", "attack_6",
                                                               "attack_7", "attack_8", "attack_9", "attack_10"};
constexpr std::array<std::string_view, 3> kCustomMixAnimations = {"hit", "win", "idle"};

/// "attack_1", "attack_2" and "attack_4" to "attack_10": the numbered strikes with a sound each.
int StrikeNumber(std::string_view animation) {
  if (!animation.starts_with("attack_")) return 0;
  const std::string_view digits = animation.substr(7);
  int number = 0;
  for (const char c : digits) {
    // One character that is not a digit rejects the name: "attack_3_1" gives 0 at its underscore,
    // while "attack_10" gives 10. With no digits the number stays 0 and fails the range test too.
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return (number == 1 || number == 2 || (number >= 4 && number <= 10)) ? number : 0;
}

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

// Null when no object has the player tag or the tagged object carries no BluePlayer.
BluePlayer* BluePlayer::LevelHero(World& world) {
  Object* tagged = world.FindWithTag(gc::TAG_PLAYER);
  return tagged ? tagged->GetComponent<BluePlayer>() : nullptr;
}

// ---- Start-up -------------------------------------------------------------------------------------

void BluePlayer::Start() {
  figure_ = Figure(parts_.figure.Get());
  PrepareMixes();
  ListenToFigure();
  if (MainModel::isTryingSkin) {
    skin_ = MainModel::tryingSkin;
    GameController::TrySkinOneLevel();
  } else {
    skin_ = MainModel::usedSkin;
  }
  figure_.SetMixSkin(skin_, gc::SKIN_DEFAULT_WEAPON);
  ShowHealth();
  // Until SetSlot gives the hero a floor, its castle is the starting one.
  castle_ = blueCastle_;
  // This parent and position are the home an unsuccessful drop returns to; OnBeginDrag refreshes
  // both.
  parent_ = Ref<Object>(GetObject().Parent());
  anchorPosition_ = GetObject().Transform().anchoredPosition;
  Idle();
  // Comes after Idle, whose idle loop would otherwise replace the fallen pose.
  if ((MainModel::showCutScene && MainModel::tuning.useCutScene && MainModel::level == 0) || MainModel::isCutSceneBossGirl()) {
    if (auto* scenes = GetObject().GetComponent<HeroCutScenes>()) scenes->LieFallen();
  }
}

// Makes strikes cut in without blending: between any two strikes, and between a strike and "hit",
// "win" or "idle" in both directions. Changes among those three, such as "hit" to "win", get no
// zero mix here, apart from each to itself.
void BluePlayer::PrepareMixes() const {
  for (std::string_view attack : kAttackAnimations) {
    for (std::string_view custom : kCustomMixAnimations) {
      figure_.SetMixZero(attack, custom);
      figure_.SetMixZero(custom, attack);
    }
    for (std::string_view other : kAttackAnimations) figure_.SetMixZero(attack, other);
  }
  for (std::string_view custom : kCustomMixAnimations) figure_.SetMixZero(custom, custom);
  figure_.ResetState();
}

void BluePlayer::ListenToFigure() {
  // Dropping the old connections first keeps a repeated call from delivering each notification
  // twice.
  figureConnections_.Clear();
  figureConnections_ += figure_.OnComplete([this](const std::string& animation, int) { OnAnimComplete(animation); });
  figureConnections_ += figure_.OnStart([this](const std::string& animation, int) { OnAnimStart(animation); });
  figureConnections_ += figure_.OnEvent(
      [this](const std::string& animation, const std::string& event) { OnAnimEvent(animation, event); });
}

void BluePlayer::Idle() {
  state_ = State::Idle;
  figure_.Play("idle", true);
}

// Any goal other than the two tested means killing all enemies. The goal is stored as a function
// and asked in OnPassTarget, so the ally and treasure goals judge the target recorded at that
// moment.
void BluePlayer::SetInfo(const PlayerInfo& info, std::string_view goal) {
  power_ = info.point;
  if (goal == gc::GOAL_SAVE_ALLY) {
    isAccomplishGoal_ = [this] { return IsSaveAlly(); };
  } else if (goal == gc::GOAL_FIND_TREASURE) {
    isAccomplishGoal_ = [this] { return IsFindTreasure(); };
  } else {
    isAccomplishGoal_ = [this] { return IsKillAllEnemies(); };
  }
  // The label may already show the template's power; it must start from the level's.
  ShowHealth();
}

// won_ is tested separately because OnPassTarget has already set the state to Idle when a castle
// is won.
bool BluePlayer::lockInput() const { return state_ != State::Idle || won_ || MainModel::isLockInput; }

Castle* BluePlayer::prevCastle() const { return prevFloor_ ? prevFloor_->castle() : nullptr; }

void BluePlayer::SetBlueCastle(Castle* castle) {
  blueCastle_ = Ref<Castle>(castle);
  // Once the hero stands on a floor, castle_ belongs to SetSlot and must not be pulled back to the
  // starting castle.
  if (!floor_) castle_ = blueCastle_;
}

// ---- Power label --------------------------------------------------------------------------------

void BluePlayer::ShowHealth() const {
  if (Text* label = parts_.textHealth.Get()) label->SetText(GroupedNumber(power_));
}

void BluePlayer::AnimTextHealth() {
  // Two counts running at once would both write to the label. The new one starts from the number
  // now shown, so an interrupted count goes on without a jump.
  StopSequence(animTextHealth_);
  animTextHealth_ = StartSequence(PlayAnimTextHealth(power_, 1, 0.5f));
  if (Text* label = parts_.textHealth.Get()) {
    Object& labelObject = label->GetObject();
    GetWorld().Tweens().Kill(labelObject, true);
    tween::PunchScale(labelObject, {1.0f, 1.0f}, 0.5f, 0, 0.5f);
  }
  StickEvolution();
}

Sequence BluePlayer::PlayAnimTextHealth(int32_t to, int32_t step, float duration) {
  Ref<Text> label = parts_.textHealth;
  if (!label) co_return;
  int64_t number = StringExtensions::GetBigNumberFormatted(label->GetText());
  // Worked out in 64 bits, since two int32 values can lie further apart than an int32 holds. The
  // zero case must leave before the division below.
  const int64_t distance = std::llabs(int64_t{to} - number);
  if (distance == 0) co_return;
  int64_t stride = step;
  float interval = duration / float(distance) * float(step);
  const float frame = Time().deltaTime;
  // A step cannot be shorter than a frame, so large distances take bigger strides. Counting 200 in
  // 0.5 s would need 0.0025 s per step; at 60 frames a second the stride becomes 6, and 34 steps
  // take about 0.57 s.
  if (interval < frame) {
    interval = frame;
    stride = std::max<int64_t>(int64_t(frame * float(distance) / duration), 1);
  }
  while (label && number != to) {
    // Clamping to the target makes the last step land on it exactly; an overshoot would swing back
    // and forth and keep the loop running.
    number = number < to ? std::min<int64_t>(number + stride, to) : std::max<int64_t>(number - stride, to);
    label->SetText(GroupedNumber(int32_t(number)));
    co_await Wait(interval);
  }
}

void BluePlayer::StickEvolution() {
  const int64_t threshold = MainModel::tuning.pointToScaleHero;
  // A threshold of 0 turns growth off. Growth happens once and stays, even if the power later
  // falls below the threshold.
  if (threshold == 0 || power_ < threshold || evolution_) return;
  evolution_ = true;
  // Stored as the rest scale as well, so SetRestScale keeps the hero grown after drags and moves.
  scaleBase_ = {1.2f, 1.2f};
  GetObject().Transform().localScale = scaleBase_;
}

void BluePlayer::SetRestScale() { GetObject().Transform().localScale = scaleBase_; }

// ---- Drag and drop --------------------------------------------------------------------------------

void BluePlayer::OnPointerDown(PointerEventData&) {
  if (lockInput()) return;
  // Added to the current scale, so a grown hero goes from 1.2 to 1.4. SetRestScale undoes it on
  // release, on a failed drop or on entering a place.
  GetObject().Transform().localScale += Vec2{0.2f, 0.2f};
}

void BluePlayer::OnPointerUp(PointerEventData& e) {
  if (lockInput()) return;
  // During a drag the scale is left to OnDrop or SetPositionInSlot.
  if (!isBeganDrag_) SetRestScale();
  // With nothing under the pointer no place can take the hero. After a plain tap this does
  // nothing, because OnDrop returns when no drag has begun.
  if (!e.pointerEnter) OnDrop(false);
}

void BluePlayer::OnBeginDrag(PointerEventData&) {
  if (lockInput()) return;
  // Home has to be read before the hero is moved under the main game object below.
  parent_ = Ref<Object>(GetObject().Parent());
  anchorPosition_ = GetObject().Transform().anchoredPosition;
  GameController::ShowStroke();
  GameController::DisableTutorial();
  isBeganDrag_ = true;
  if (Object* mainGame = parts_.mainGame.Get()) GetObject().SetParent(*mainGame, true);
  // The drag step of this same pointer move follows at once.
}

void BluePlayer::OnDrag(PointerEventData& e) {
  if (lockInput() || !isBeganDrag_) return;
  RectTransform& rect = GetObject().Transform();
  rect.SetWorldPosition(rect.WorldPosition() + e.delta);
  // The dragged figure lies under the pointer and would otherwise catch the rays meant for the
  // place beneath it. OnDrop turns this back on.
  figure_.SetCatchesRays(false);
}

void BluePlayer::OnEndDrag(PointerEventData&) {
  // A drop that reached no drop zone still sends the hero home.
  if (isBeganDrag_) OnDrop(false);
}

void BluePlayer::OnDrop(bool haveTarget) {
  // Several pointer callbacks can report the end of one drag; clearing the flag lets the first
  // report count and the rest fall through.
  if (!isBeganDrag_) return;
  Audio().Play(gc::AUDIO_CLICK);
  figure_.SetCatchesRays(true);
  isBeganDrag_ = false;
  GameController::HideStroke();
  // With a target the hero stays where it was released, still enlarged, until SetPositionInSlot
  // parents it to the place and restores its scale.
  if (haveTarget) return;
  // The parent comes back before the position, because anchorPosition_ was measured under that
  // parent.
  if (Object* parent = parent_.Get()) GetObject().SetParent(*parent, true);
  SetRestScale();
  GetObject().Transform().anchoredPosition = anchorPosition_;
  GameController::EnableTutorial(false, false);
}

// ---- Moving into a place ----------------------------------------------------------------------

void BluePlayer::SetSlot(Target* target, Target* targetBehind, FloorNode* floor, Castle* castle) {
  // Both checks come before any assignment, so a refused move leaves the earlier floor, castle and
  // targets as they were.
  if (!floor) {
    Log::Error("=============BluePlayer set floor: floor = null");
    return;
  }
  if (!castle) {
    Log::Error("=============BluePlayer set castle: castle = null");
    return;
  }
  // Has to be taken before floor_ is overwritten; MoveTo uses it to deal with the floor left
  // behind.
  prevFloor_ = floor_;
  // May be null, which Action treats as an empty place.
  target_ = Ref<Target>(target);
  targetBehind_ = Ref<Target>(targetBehind);
  castle_ = Ref<Castle>(castle);
  floor_ = Ref<FloorNode>(floor);
}

// The place is used only before the first wait. Code added after that wait should hold it by Ref,
// as IAutoEndBattle does. Action waits until the left floor's OnDestroyed has finished.
Sequence BluePlayer::MoveTo(Slot& slot, MoveType moveType) {
  state_ = State::Moving;
  SetPositionInSlot(slot, moveType);
  if (FloorNode* previous = prevFloor_.Get()) co_await previous->OnDestroyed();
  Action();
}

void BluePlayer::SetPositionInSlot(Slot& slot, MoveType moveType) {
  GetObject().SetParent(slot.GetObject(), true);
  SetRestScale();
  switch (moveType) {
    case MoveType::Blink:
      GetObject().Transform().anchoredPosition = {0.0f, 50.0f};
      break;
    case MoveType::Lerp:
      figure_.Play("run1", true);
      // MoveTo does not wait for this half-second slide, so the action can begin while it is still
      // running.
      tween::AnchorPosX(GetObject(), 0.0f, 0.5f);
      break;
    case MoveType::DontMove:
      break;
  }
}

// ---- Actions --------------------------------------------------------------------------------------

void BluePlayer::Action() {
  // Tested before the target because the bonus sweep clears the whole floor, whatever stands in
  // this place.
  if (context_.IsBonus() && !CutSceneController::isAttackLevelCutScene) {
    StartSequence(IAttackOneShot());
    return;
  }
  Target* target = target_.Get();
  if (!target) {
    OnPassTarget();
    return;
  }
  // The final boss is met with the tap duel until completeActionBattle is set. A hero without a
  // HeroTapDuel falls through to the ordinary attack.
  if (target->type() == TargetType::Enemy && EnemyPool::Instance().IsFinalBoss() &&
      !TapBattleController::completeActionBattle && MainModel::tuning.useBossTap) {
    if (auto* duel = GetObject().GetComponent<HeroTapDuel>()) {
      duel->Begin();
      return;
    }
  }
  switch (target->type()) {
    case TargetType::Ally:
      RescueAlly();
      break;
    case TargetType::MapObject:
      StartSequence(IPickUpItem());
      break;
    case TargetType::Enemy:
      StartSequence(IAttack());
      break;
  }
}

Sequence BluePlayer::IAttack() {
  state_ = State::Attacking;
  const std::string_view animation = kAttackAnimations[size_t(Rng().Range(0, int(kAttackAnimations.size())))];
  figure_.Play(animation, false);
  auto* enemy = dynamic_cast<RedEnemy*>(target_.Get());
  if (enemy) enemy->Attack(*this);
  Castle* castle = castle_.Get();
  // Noted before the target is removed, so the volley decision rests on the castle as it was when
  // the strike began.
  const bool archers = castle && !castle->GetArcherEnemies().empty();
  const int32_t point = target_ ? target_->point() : 0;
  // A tie loses: power 10 against 10 dies, while 12 against 10 wins and goes on with 22.
  const bool won = power_ > point;
  if (won) {
    power_ = int32::Add(power_, point);
    if (FloorNode* floor = floor_.Get()) floor->SetSlotState(floor->firstEnemyPosition(), SlotType::Empty);
    // First of two reports: it removes the enemy and starts the label count, but leaves the state
    // at Attacking so that archers can still answer.
    OnDoneAttack({.targetRemoved = true, .archersShot = true, .countPower = true});
    if (enemy) enemy->BeHit(animation);
  }
  // The outcome shows a quarter of a second into the strike, though a won fight has already
  // changed the power.
  co_await Wait(0.25f);

  if (MainModel::vibraState == 1) VibrationExtension::Vibrate(20);
  if (!won) {
    ShowEffect(parts_.effectBlood, true);
    Die();
    co_return;
  }
  bool animHealth = true;
  bool alive = true;
  // The two locals live in this coroutine's frame, which stays suspended while the volley writes
  // to them.
  if (archers) co_await IArcherVolley(&animHealth, &alive);
  if (!alive) co_return;
  // Second report, which passes the target and unlocks the hero. It must not be reached after
  // death, or the state would go back to Idle.
  OnDoneAttack({.targetRemoved = false, .archersShot = false, .countPower = animHealth});
  co_await NextFrame();
}

Sequence BluePlayer::IPickUpItem() {
  state_ = State::Attacking;
  auto* object = dynamic_cast<MapObject*>(target_.Get());
  if (object) object->DoAction(*this);
  // The object's action can kill the hero, for example through GetDamage. Going on would empty the
  // place and set a dead hero to Idle.
  if (state_ == State::Die) co_return;
  if (FloorNode* floor = floor_.Get()) floor->SetSlotState(floor->firstEnemyPosition(), SlotType::Empty);
  OnDoneAttack({.targetRemoved = true, .archersShot = true, .countPower = true});
  // A treasure is struck open, so its animation and sound play before any archers answer.
  if (dynamic_cast<ObjectTreasure*>(object)) {
    figure_.ClearTrack(0);
    figure_.Play("attack_1", false);
    co_await Wait(0.25f);
    Audio().Play(gc::AUDIO_SLASH_DOWN);
  }
  Castle* castle = castle_.Get();
  bool animHealth = true;
  bool alive = true;
  if (castle && !castle->GetArcherEnemies().empty()) co_await IArcherVolley(&animHealth, &alive);
  if (!alive) co_return;
  OnDoneAttack({.targetRemoved = false, .archersShot = false, .countPower = animHealth});
}

// The callers set both results to true beforehand, since they are not written on every path: death
// leaves animHealth alone, and survival leaves alive alone.
Sequence BluePlayer::IArcherVolley(bool* animHealth, bool* alive) {
  Castle* castle = castle_.Get();
  std::vector<ArcherEnemy*> living;
  if (castle)
    for (ArcherEnemy* archer : castle->GetArcherEnemies())
      if (archer->state() != RedEnemy::State::Die) living.push_back(archer);
  int32_t total = 0;
  for (const ArcherEnemy* archer : living) total = int32::Add(total, archer->point());
  // The volley is judged as a whole before any shot: archers of 5 and 4 leave a hero of 10 with 1,
  // but kill a hero of 9, whose power is then not reduced.
  const bool pass = total < power_;
  for (ArcherEnemy* archer : living) {
    if (pass) power_ = int32::Sub(power_, archer->point());
    archer->StartSequence(archer->DoAction(*this));
  }
  // With no living archers the total is 0, so the caller goes on after one frame and does not
  // count the label again.
  if (total <= 0) {
    co_await NextFrame();
    *animHealth = total != 0;
    co_return;
  }
  // The power has already dropped; this wait holds back the visible result while the archers act.
  co_await Wait(1.5f);
  if (pass) {
    StartSequence(IBloodEffect());
    *animHealth = true;
    co_return;
  }
  ShowEffect(parts_.effectBlood, true);
  Die();
  *alive = false;
}

// Started beside the volley and not awaited, so the caller can pass the target while the blood is
// still showing.
Sequence BluePlayer::IBloodEffect() {
  figure_.Play("hit", false);
  PlayDeathSound();
  RestartEffect(parts_.effectBlood);
  co_await Wait(0.5f);
  ShowEffect(parts_.effectBlood, false);
}

void BluePlayer::RescueAlly() {
  if (FloorNode* floor = floor_.Get()) floor->SetSlotState(floor->firstEnemyPosition(), SlotType::Empty);
  auto* ally = dynamic_cast<Ally*>(target_.Get());
  // With archersShot false, one report does both halves: no volley follows a rescue, and
  // OnDoneAttack skips the label count for an ally.
  OnDoneAttack({.targetRemoved = true, .archersShot = false, .countPower = true});
  figure_.Play("win", false);
  Audio().Play(gc::AUDIO_HEAL);
  if (ally) ally->Cheer();
}

Sequence BluePlayer::IAttackOneShot() {
  state_ = State::Attacking;
  figure_.Play("attack_3_1", false);
  co_await Wait(0.3f);
  // The slide can outlast the hero, so its callback checks a Ref and does not rely on this.
  Ref<BluePlayer> self(this);
  tween::AnchorPosX(GetObject(), 300.0f, 0.2f).OnComplete([self] {
    if (!self) return;
    if (self->figure_.HasAnimation("attack_3_3")) {
      // While set, GetDamage and Heal leave the figure's animation alone. Replacing the sweep
      // would lose the completion that ends it.
      self->sweeping_ = true;
      self->figure_.Play("attack_3_3", false);
    } else {
      // A figure without the sweep animation would send no completion and the hero would stay in
      // Attacking, so the handler is called directly.
      self->OnAnimComplete("attack_3_3");
    }
  });
  if (FloorNode* floor = floor_.Get()) floor->Clear();
  Audio().Play(gc::AUDIO_SLASH_DOWN);
}

// With archersShot set, the report stops after removal and the label count, and countPower is not
// read. Without it, the target is passed and countPower decides whether the label counts again.
void BluePlayer::OnDoneAttack(AttackOutcome outcome) {
  Target* target = target_.Get();
  if (target && target->type() == TargetType::Enemy && outcome.targetRemoved)
    if (auto* enemy = dynamic_cast<RedEnemy*>(target)) EnemyPool::Instance().RemoveEnemy(*enemy);
  if (outcome.archersShot) {
    AnimTextHealth();
    return;
  }
  const bool passesQuietly = target && (target->type() == TargetType::Ally || dynamic_cast<ObjectKey*>(target) ||
                                        dynamic_cast<ObjectTreasure*>(target));
  OnPassTarget();
  if (!passesQuietly && outcome.countPower) AnimTextHealth();
}

void BluePlayer::OnPassTarget() {
  // Must come before the checks below: IAutoEndBattle sets Moving, and a later Idle would unlock
  // dragging during its run.
  state_ = State::Idle;
  FloorNode* floor = floor_.Get();
  if (floor && floor->isClear())
    if (KeySpecial* key = floor->keySpecial()) key->OnClaim();
  Castle* castle = castle_.Get();
  const bool goalMet = isAccomplishGoal_ && isAccomplishGoal_();
  // A cleared castle wins whatever the goal. In the final castle a met goal wins even with enemies
  // left, except on bonus levels.
  if ((castle && castle->isClear()) ||
      (EnemyPool::Instance().IsFinalCastle() && goalMet && !context_.IsBonus())) {
    GameController::WinCastle();
    return;
  }
  if (IsAutoEnd()) {
    StartSequence(IAutoEndBattle());
    return;
  }
  if (castle) castle->OnLockFloor(floor);
  if (context_.tutorial) GameController::EnableTutorial(true, false);
}

// True when one uncleared floor remains in all the red castles, the hero is on it, and the only
// thing left is in its last place. On a floor of four places, firstEnemyPosition must be 3.
bool BluePlayer::IsAutoEnd() const {
  if (context_.cutSceneCastle) return false;
  int unclear = 0;
  const FloorNode* last = nullptr;
  for (const Castle* castle : EnemyPool::Instance().redCastles())
    for (const FloorNode* floor : castle->floorNodes())
      if (!floor->isClear()) {
        ++unclear;
        last = floor;
      }
  // The count is tested first because it guarantees that last is not null when it is read.
  return unclear == 1 && last == floor_.Get() && last->firstEnemyPosition() == last->SlotCount() - 1;
}

Sequence BluePlayer::IAutoEndBattle() {
  state_ = State::Moving;
  Ref<FloorNode> floor = floor_;
  // The hero stops in the place just before the last target: with that target at 3, this is place
  // 2.
  Slot* slot = floor ? floor->GetSlot(floor->firstEnemyPosition() - 1) : nullptr;
  if (!slot) co_return;
  Ref<Slot> place(slot);
  co_await Wait(0.65f);
  // Floor and place can be destroyed during the wait, so both are checked again.
  if (!floor || !place) co_return;
  floor->SetSlotForPlayer(false);
  // Otherwise a strike or "win" completing now would put the figure back to idle during the run.
  // The tween's callback, or the branch without a run, turns listening on again.
  listening_ = false;
  const Vec2 from = GetObject().Transform().WorldPosition();
  const Vec2 to = floor->GetObject().Transform().WorldPosition();
  // Distance over speed gives the run in seconds; the lower bound on the speed keeps a zero from
  // dividing.
  const float run = Vec2::Distance(from, to) / kCanvasUnitsPerWorldUnit / std::max(moveSpeed, 0.01f);
  float settle = 0.0f;
  if (run > 0.0f) {
    figure_.Play("run1", false);
    const float length = figure_.Duration("run1");
    // Stretches one run cycle over the whole way: a 0.6 s animation on a 1.5 s run plays at 0.4
    // speed. The callback restores normal speed for the idle loop.
    if (length > 0.0f) figure_.SetTrackTimeScale(0, length / run);
    Ref<BluePlayer> self(this);
    tween::MoveX(GetObject(), to.x, run).SetEase(Ease::Linear).OnComplete([self] {
      if (!self) return;
      self->figure_.SetTrackTimeScale(0, 1.0f);
      self->listening_ = true;
      self->figure_.Play("idle", true);
    });
    settle = run;
  } else {
    listening_ = true;
  }
  co_await Wait(settle + 0.15f);
  if (!place) co_return;
  StartSequence(MoveTo(*place, MoveType::Blink));
  place->SetType(SlotType::PlayerOn);
}

// ---- Damage, healing, weapons and keys --------------------------------------------------------

void BluePlayer::GetDamage(int32_t damage, PowerOp op) {
  // Other operations leave the power alone, yet the hit animation and sound still follow.
  if (op == PowerOp::Subtract || op == PowerOp::Divide) power_ = ApplyPowerOp(op, power_, damage);
  if (power_ <= 0) {
    Die();
    return;
  }
  if (!sweeping_) figure_.Play("hit", false);
  Audio().Play(gc::AUDIO_BE_HIT);
}

void BluePlayer::Heal(int32_t amount, PowerOp op) {
  // Like GetDamage, this changes the power without touching the label; UpgradePoint and
  // UpgradeChooseWeapon start the count themselves.
  if (op == PowerOp::Add || op == PowerOp::Multiply) power_ = ApplyPowerOp(op, power_, amount);
  StickEvolution();
  ShowEffect(parts_.effectBoost, true);
  if (!sweeping_) figure_.Play("win", false);
  Audio().Play(gc::AUDIO_BOOST);
}

void BluePlayer::ChangeWeapon(int weaponIndex) {
  // skin_ is passed again so that the body keeps its look while the weapon changes.
  figure_.SetMixSkin(skin_, Concat(gc::SKIN_PREFIX_WEAPON, weaponIndex));
}

// Returns the first floor in the hero's current castle whose lock type matches, or null. The cheer
// and sound play even when none is found.
FloorNode* BluePlayer::FindFloorLocked(std::string_view keyType) {
  if (!sweeping_) figure_.Play("win", false);
  Audio().Play(gc::AUDIO_BOOST);
  if (Castle* castle = castle_.Get())
    for (FloorNode* floor : castle->floorNodes())
      if (floor->lockType == keyType) return floor;
  Log::Error(
      "=======NOTE FOR DESIGNER====BluePlayer can not find floor locked: Castle set key but lock is not set yet");
  return nullptr;
}

void BluePlayer::UpgradePoint(int32_t ratio) {
  Heal(ratio, PowerOp::Multiply);
  AnimTextHealth();
}

void BluePlayer::UpgradeChooseWeapon(int32_t point) {
  Heal(point, PowerOp::Add);
  AnimTextHealth();
}

// ---- Goals ----------------------------------------------------------------------------------------

bool BluePlayer::IsKillAllEnemies() const { return EnemyPool::Instance().IsClearEnemies(); }

// Looks at the current target alone, so one rescued ally meets the goal however many others
// remain.
bool BluePlayer::IsSaveAlly() const { return target_ && target_->type() == TargetType::Ally; }

bool BluePlayer::IsFindTreasure() const { return dynamic_cast<const ObjectTreasure*>(target_.Get()) != nullptr; }

// ---- Death and victory ----------------------------------------------------------------------------

void BluePlayer::Die() {
  // Two traps of one bonus sweep can both be fatal; the level is lost once.
  if (dead_) return;
  dead_ = true;
  // Besides locking input, this state tells the pickup and sweep code to stop before passing the
  // target.
  state_ = State::Die;
  figure_.Play("die", false);
  if (Text* label = parts_.textHealth.Get()) label->GetObject().SetActive(false);
  PlayDeathSound();
  if (CutSceneController::isAttackLevelCutScene) {
    CutSceneController::LoseAttackBossGirl();
  } else {
    GameController::LoseGame();
  }
}

void BluePlayer::Win() { StartSequence(IWin()); }

Sequence BluePlayer::IWin() {
  // Set before the wait, so the hero cannot be dragged in the half second before the celebration.
  won_ = true;
  co_await Wait(0.5f);
  figure_.Play("win", true);
  ShowEffect(parts_.effectWin, true);
  Audio().Play(gc::AUDIO_YES);
}

// ---- Figure notifications ---------------------------------------------------------------------------

void BluePlayer::OnAnimComplete(const std::string& animation) {
  // While listening is off, other code drives the figure. Completions then only release the tap
  // sound and, after "attack_1", the state.
  if (!listening_) {
    // Has to be tested before the block below resets tapSound_.
    if (animation == "attack_1" && tapSound_) state_ = State::Idle;
    if ((animation == "attack_1" || animation == "hit") && tapSound_) {
      tapSound_->Destroy();
      tapSound_.Reset();
    }
    return;
  }
  if (animation == "attack_3_3") {
    sweeping_ = false;
    // A trap can kill the hero during the sweep; passing the target then would set the state back
    // to Idle.
    if (state_ == State::Die) return;
    Idle();
    OnPassTarget();
  } else if (animation == "nga_1") {
    // "nga_1" leads into a looping "nga_2", which lasts until other code plays something else;
    // "nga_3" returns to idle below.
    figure_.Play("nga_2", true);
  } else if (animation == "die") {
    GetObject().SetActive(false);
  } else if (animation == "hit" || animation == "win" || animation == "fight" || animation == "run1" ||
             animation == "nga_3" || StrikeNumber(animation) != 0) {
    figure_.Play("idle", true);
  }
}

void BluePlayer::OnAnimStart(const std::string& animation) const {
  if (const int strike = StrikeNumber(animation)) Audio().Play(Concat("attack-", strike));
}

void BluePlayer::OnAnimEvent(const std::string& animation, const std::string& event) const {
  // Blood is tied to the event inside the strike and not to its start. "attack_1" and "attack_2"
  // are left out by the lower bound of 4.
  if (event != "attack" || StrikeNumber(animation) < 4) return;
  if (auto* enemy = dynamic_cast<RedEnemy*>(target_.Get()); enemy && enemy->type() == TargetType::Enemy)
    enemy->PlayAnimBloodEffect();
}

// Redirects the hero's own parts and the figure wrapper built from them. Castle, floor and target
// are not remapped; SetBlueCastle and SetSlot supply those.
void BluePlayer::RemapReferences(const CloneMap& map) {
  parts_.figure = map.Map(parts_.figure);
  parts_.textHealth = map.Map(parts_.textHealth);
  parts_.effectWin = map.Map(parts_.effectWin);
  parts_.effectBlood = map.Map(parts_.effectBlood);
  parts_.effectBoost = map.Map(parts_.effectBoost);
  parts_.mainGame = map.Map(parts_.mainGame);
  figure_.Remap(map);
}

}  // namespace kf

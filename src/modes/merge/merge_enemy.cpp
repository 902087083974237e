/*
 * Takes a troop from its cell through the fight to its death. Init gives it kind, level, side and
 * stats; Update, a few frames later, sets its skin and subscribes to the figure's animation
 * events. In the fight SetTarget starts the Move sequence, which walks until the target is in
 * range and then calls Attack; the completion of the looping attack animation lands the blow in
 * OnComplete and asks MergeController for the next target. m_state and target tie these steps
 * together, and both can change while Move is suspended. The archer's arrow is for show: its
 * damage comes from the same OnComplete.
 */
#include "modes/merge/merge_enemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "modes/merge/board_ui.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_resources.h"
#include "tower/battle_effects.h"
#include "tower/data/int32_math.h"

namespace kf::merge {
namespace {

namespace gc = GameConstant;

constexpr float kMoveWaitSeconds = 0.5f;
// World units: at 200 canvas units each, a troop stops 30 to 120 canvas units short of its target.
constexpr float kStandOffMin = 0.15f;
constexpr float kStandOffMax = 0.6f;
constexpr float kArrowUnitsPerSecond = 5.0f;
constexpr float kArrowLongestFlight = 0.5f;

void PlaySound(std::string_view name) {
  if (AudioManager::HasInstance()) AudioManager::Instance().Play(name);
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------------

void MergeEnemy::Init(MergeEnemyType kind, int32_t level, bool isPlayer, bool showEffect) {
  // Kind and level go in before SetInfo, which looks the stats up by them. Only the player's
  // figure catches the pointer, so the other side cannot be picked up.
  enemyType = kind;
  m_level = level;
  teamType = isPlayer ? TeamEnemyType::Blue : TeamEnemyType::Red;
  if (Object* figure = parts_.figure.Get()) {
    if (auto* graphic = figure->GetComponent<SkeletonAnimation>()) {
      graphic->SetFigure(parts_.skeletonAsset[isPlayer ? 1 : 0]);
      graphic->SetRaycastTarget(isPlayer);
    }
  }
  Play("idle1", true);
  SetInfo();
  // Update counts this down: from 3, three updates bring it to 0, the fourth sets the skin and
  // leaves -1, which means nothing is pending.
  skinFrames_ = kSkinDelayFrames;
  if (showEffect) ShowEffect(parts_.effectSpawn);
}

// Current health is refilled to the maximum, so a merge also heals. Without MergeResources the
// troop gets a default Stats.
void MergeEnemy::SetInfo() {
  const MergeResources* resources = MergeResources::Instance();
  const Stats stats = resources ? StatsFor(resources->Unit(enemyType), m_level) : Stats{};
  m_health = m_maxHealth = stats.health;
  m_damage = stats.damage;
  m_speed = stats.speed;
  ShowHealth();
}

void MergeEnemy::Start() {
  target.Reset();
  // Parent and position are the place a refused drag returns to; OnBeginDrag and PlaceIn renew
  // them.
  m_parent = Ref<Object>(GetObject().Parent());
  m_anchorPosition = GetObject().Transform().anchoredPosition;
  listenFrames_ = kSkinDelayFrames;
}

void MergeEnemy::Update() {
  if (skinFrames_ >= 0 && skinFrames_-- == 0) GetFigure().SetSkin(SkinFor(m_level));
  if (listenFrames_ >= 0 && listenFrames_-- == 0) {
    // PlaceIn may have set the block already; otherwise it is looked up on the parent.
    if (!m_block) {
      if (Object* parent = GetObject().Parent()) m_block = Ref<Block>(parent->GetComponent<Block>());
    }
    // A troop that is already running or attacking by now keeps its animation.
    if (m_state == State::Idle) Idle();
    Listen();
  }
}

// Track 0 alone drives the fight. The calls are virtual, so the sword man and the archer get their
// own handling.
void MergeEnemy::Listen() {
  const Figure figure = GetFigure();
  connections_ += figure.OnComplete([this](const std::string& animation, int track) {
    if (track == 0) OnComplete(animation);
  });
  connections_ += figure.OnStart([this](const std::string& animation, int track) {
    if (track == 0) OnStart(animation);
  });
}

// The handlers capture this, so they must not outlive the troop.
void MergeEnemy::OnDestroy() { connections_.Clear(); }

void MergeEnemy::UpgradeLevel() {
  // The level rises before SetInfo, which reads it; the skin follows after the same countdown as
  // in Init.
  m_level = int32::Add(m_level, 1);
  SetInfo();
  ShowEffect(parts_.effectMerge);
  skinFrames_ = kSkinDelayFrames;
  GetObject().Transform().anchoredPosition = {};
}

void MergeEnemy::PlaceIn(Block& block) {
  block.SetEnemy(this);
  m_block = Ref<Block>(block);
  GetObject().SetParent(block.GetObject(), false);
  GetObject().Transform().anchoredPosition = {};
  // The new cell also becomes the place to return to; otherwise the next refused drag would send
  // the troop back to its former cell.
  m_parent = Ref<Object>(block.GetObject());
  m_anchorPosition = {};
}

void MergeEnemy::MoveToMainGame() {
  Object* layer = parts_.mainGame.Get();
  if (layer && GetObject().Parent() != layer) GetObject().SetParent(*layer, true);
}

// ---- Looks --------------------------------------------------------------------------------------

void MergeEnemy::Play(const char* animation, bool loop) { GetFigure().Play(animation, loop); }

void MergeEnemy::Idle() {
  m_state = State::Idle;
  Play("idle1", true);
}

void MergeEnemy::Run() {
  m_state = State::Moving;
  Play("run1", true);
}

void MergeEnemy::Attack() {
  // A second call would restart the loop and put off the blow that comes at its end; a dying troop
  // must keep its death animation.
  if (m_state == State::Attack || m_state == State::Die) return;
  m_state = State::Attack;
  Play(AttackAnimation(), true);
}

void MergeEnemy::Die() {
  // Alive() turns false at once, but the object stays until OnComplete hears "die" finish and
  // destroys it.
  m_state = State::Die;
  Play("die", false);
  PlayDeathSound();
}

void MergeEnemy::Win() {
  m_state = State::Idle;
  Play(Rng().Range(1, 3) == 1 ? "win1" : "win2", true);
}

void MergeEnemy::ShowEffect(const Ref<Object>& effect) {
  Object* object = effect.Get();
  if (!object) return;
  RestartEffect(effect);
  // The callback holds a Ref rather than a pointer, so an effect that is gone before the 2 seconds
  // are up is skipped.
  tween::DelayedCall(*object, kEffectSeconds, [effect] {
    if (Object* shown = effect.Get()) shown->SetActive(false);
  });
}

void MergeEnemy::ShowHealth() {
  if (Image* bar = parts_.progressHp.Get()) bar->SetFillAmount(m_maxHealth > 0 ? float(m_health) / float(m_maxHealth) : 0.0f);
}

// Gives 1 for right and -1 for left. A Red figure with a positive x scale looks left, so it gives
// -1.
float MergeEnemy::Facing() const {
  const Object* figure = parts_.figure.Get();
  const float sign = figure && figure->Transform().localScale.x < 0.0f ? -1.0f : 1.0f;
  // The enemy's figures face left as drawn.
  return teamType == TeamEnemyType::Red ? -sign : sign;
}

void MergeEnemy::FaceTowards(const MergeEnemy& other) {
  Object* figure = parts_.figure.Get();
  if (!figure) return;
  const float facing = other.Position().x < Position().x ? -1.0f : 1.0f;
  const float drawn = teamType == TeamEnemyType::Red ? -facing : facing;
  Vec2& scale = figure->Transform().localScale;
  // Only the sign changes, so the figure keeps its size: a Red troop at scale 0.5 with its target
  // on the left stays at 0.5, and with the target on the right goes to -0.5.
  scale.x = std::abs(scale.x) * drawn;
}

Vec2 MergeEnemy::Position() const { return GetObject().Transform().WorldPosition() / kPixelsPerUnit; }

// ---- Dragging -----------------------------------------------------------------------------------

void MergeEnemy::OnBeginDrag(PointerEventData& e) {
  if (teamType != TeamEnemyType::Blue || fighting_) return;
  dragging_ = true;
  // The cell must be noted before MoveToMainGame changes the parent, or the free layer would be
  // taken for the home.
  m_parent = Ref<Object>(GetObject().Parent());
  m_anchorPosition = GetObject().Transform().anchoredPosition;
  MoveToMainGame();
  OnDrag(e);
}

void MergeEnemy::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  RectTransform& rect = GetObject().Transform();
  rect.SetWorldPosition(rect.WorldPosition() + e.delta);
  // While dragged, the figure must not cover what lies under the pointer.
  GetFigure().SetCatchesRays(false);
}

void MergeEnemy::OnPointerUp(PointerEventData& e) {
  // Over nothing, the troop goes straight back. Over something, the drag stays open for a cell to
  // take it; if none has, OnEndDrag returns it. OnDrop clears dragging_, so the return happens
  // once.
  if (dragging_ && !e.pointerEnter) OnDrop(false);
}

void MergeEnemy::OnEndDrag(PointerEventData&) {
  if (dragging_) OnDrop(false);
}

void MergeEnemy::OnDrop(bool haveTarget) {
  PlaySound(gc::AUDIO_POP_WHEN_DRAG);
  // If the fight began during the drag, the figure stays deaf to the pointer.
  GetFigure().SetCatchesRays(!fighting_);
  dragging_ = false;
  if (haveTarget) return;
  if (Object* parent = m_parent.Get()) GetObject().SetParent(*parent, true);
  GetObject().Transform().anchoredPosition = m_anchorPosition;
}

// ---- The fight ----------------------------------------------------------------------------------

void MergeEnemy::PrepareForFight() {
  fighting_ = true;
  GetFigure().SetCatchesRays(false);
  target.Reset();
}

void MergeEnemy::SetTarget(MergeEnemy* choice) {
  if (!choice) {
    // No opponent is left. Several survivors can report the same win; MergeGamePlay::OnFinish acts
    // on the first.
    StopAllSequences();
    Win();
    MergeController::Finish(teamType);
    return;
  }
  target = Ref<MergeEnemy>(choice);
  MoveToMainGame();
  // The former walk ends first, or two sequences would move the troop at once.
  StopSequence(move_);
  move_ = StartSequence(Move());
}

Sequence MergeEnemy::Move() {
  co_await Wait(Rng().Range(0.0f, kMoveWaitSeconds));
  Run();
  float standOff = Rng().Range(kStandOffMin, kStandOffMax);
  // The offset points from the troop towards its target. With 0.4 and a target at x = 3 on the
  // right, the walk aims for x = 2.6; for a target at x = 0 on the left it aims for 0.4. The side
  // is chosen once per walk.
  if (const MergeEnemy* aim = target.Get(); aim && aim->Position().x < Position().x) standOff = -standOff;
  const Vec2 offset{standOff, 0.0f};
  for (;;) {
    if (!Alive()) co_return;
    const MergeEnemy* aim = target.Get();
    if (!aim) break;
    const Vec2 way = aim->Position() - (Position() + offset);
    const float length = way.Length();
    // Already on the point, there is no direction to divide out.
    if (length > 1e-6f) {
      RectTransform& rect = GetObject().Transform();
      // World units turned into canvas units: speed 2 over a 0.02 s frame is 0.04 units, or 8
      // canvas units.
      rect.SetWorldPosition(rect.WorldPosition() + way / length * (m_speed * Time().deltaTime * kPixelsPerUnit));
    }
    FaceTowards(*aim);
    co_await NextFrame();
    // The target may have been destroyed during the frame, so the pointer from before the wait
    // cannot be reused.
    aim = target.Get();
    if (!aim) break;
    if (IsTargetInRange(aim->Position() - (Position() + offset))) {
      Attack();
      co_return;
    }
  }
  // The target went before it was reached: the next one, rather than standing idle.
  Idle();
  // This stays the last step: SetTarget, on taking a new choice, stops move_, the very sequence
  // running here.
  MergeController::FindTarget(*this);
}

// A square, not a circle: with range 0.5 an offset of (0.4, 0.4) counts as reached, though it is
// 0.57 long.
bool MergeEnemy::IsTargetInRange(Vec2 v) const {
  return std::abs(v.x) <= parts_.rangeAttack && std::abs(v.y) <= parts_.rangeAttack;
}

void MergeEnemy::OnStart(const std::string&) {}

void MergeEnemy::OnComplete(const std::string& animation) {
  if (animation == "die") {
    GetObject().Destroy();
    return;
  }
  if (animation != AttackAnimation()) return;
  MergeEnemy* aim = target.Get();
  if (aim) aim->OnHurt(-m_damage);
  // Read after the blow, so a target killed by it counts as dead. A dead attacker whose target
  // lives on looks for no new one.
  const bool targetLives = aim && aim->Alive();
  if (targetLives && !Alive()) return;
  target.Reset();
  MergeController::FindTarget(*this);
}

void MergeEnemy::OnHurt(int32_t delta) {
  // Later blows on a dying troop are ignored, so death is not started twice. With 30 health, a
  // delta of -50 gives -20 and starts it.
  if (m_state == State::Die) return;
  m_health = int32::Add(m_health, delta);
  if (m_health <= 0) {
    Die();
    ShowEffect(parts_.effectBlood);
  }
  ShowHealth();
}

void MergeEnemy::RemapReferences(const CloneMap& map) {
  // A copy must drive its own figure, bar and effects, not those of the template it was cloned
  // from.
  parts_.figure = map.Map(parts_.figure);
  parts_.progressHp = map.Map(parts_.progressHp);
  parts_.effectSpawn = map.Map(parts_.effectSpawn);
  parts_.effectMerge = map.Map(parts_.effectMerge);
  parts_.effectBlood = map.Map(parts_.effectBlood);
  parts_.mainGame = map.Map(parts_.mainGame);
  target = map.Map(target);
  m_block = map.Map(m_block);
  m_parent = map.Map(m_parent);
}

// ---- Sword man ----------------------------------------------------------------------------------

void MergeSwordMan::OnStart(const std::string& animation) {
  // The sound belongs to the start of the swing; the damage follows at its end.
  if (animation == AttackAnimation()) PlaySound(gc::AUDIO_SLASH_DOWN);
}

bool MergeSwordMan::IsTargetInRange(Vec2 v) const {
  // 0.05 units is 10 canvas units, so the sword man must be almost level with his target before he
  // strikes, whatever his range along the board.
  return std::abs(v.x) <= RangeAttack() && std::abs(v.y) <= kSwordManReachY;
}

// ---- Archer -------------------------------------------------------------------------------------

void MergeArcher::OnComplete(const std::string& animation) {
  if (animation == AttackAnimation()) PlaySound(gc::AUDIO_GUN);
  MergeEnemy::OnComplete(animation);
}

void MergeArcher::OnStart(const std::string& animation) {
  if (animation == AttackAnimation()) StartSequence(IShootArrow());
}

Sequence MergeArcher::IShootArrow() {
  co_await Wait(kArrowDelay);
  // Read after the wait, during which the template, the layer or the target may have gone.
  const Object* templ = m_arrow.Get();
  Object* layer = parts_.mainGame.Get();
  if (!templ || !layer) co_return;
  Object& arrow = GetWorld().Instantiate(*templ, *layer);
  arrow.SetActive(true);
  // The arrow starts 0.2 units, 40 canvas units, ahead of the bone on the side the archer faces.
  const Vec2 start = GetFigure().BoneWorldPosition(kArmBone) + Vec2{kArrowLead * Facing() * kPixelsPerUnit, 0.0f};
  arrow.Transform().SetWorldPosition(start);
  arrow.Transform().localScale = templ->Transform().localScale * 0.5f;
  MergeEnemy* aim = target.Get();
  if (!aim || !aim->Alive()) {
    arrow.Destroy();
    co_return;
  }
  const Vec2 way = aim->GetObject().Transform().WorldPosition() - start;
  // Degrees from pointing right: a target straight above gives 90, one straight to the left 180.
  arrow.Transform().localRotation = std::atan2(way.y, way.x) * 180.0f / std::numbers::pi_v<float>;
  // As a child of the target, the arrow follows it while flying to its anchor, and can be
  // destroyed along with it; hence the Ref in the callback below.
  arrow.SetParent(aim->GetObject(), true);
  // A target 2 units away is hit after 0.4 s; at 4 units the 0.8 s are cut to 0.5, so beyond 2.5
  // units the arrow flies faster.
  const float seconds = std::min(way.Length() / kPixelsPerUnit / kArrowUnitsPerSecond, kArrowLongestFlight);
  Ref<Object> flying(&arrow);
  tween::AnchorPos(arrow, {}, seconds).SetEase(Ease::Linear).OnComplete([flying] {
    if (Object* landed = flying.Get()) landed->Destroy();
  });
}

void MergeArcher::RemapReferences(const CloneMap& map) {
  MergeEnemy::RemapReferences(map);
  m_arrow = map.Map(m_arrow);
}

}  // namespace kf::merge

/*
 * Plays a shot as two overlapping sequences joined by an animation name. DoAction draws the bow on
 * track 0 and aims on track 1, swings the marker, then sends the arrow to the hero. When the draw
 * clip ends, OnAnimComplete starts IFireBow, which puts the arrow back at the bow and plays the
 * closing clip before idling. LateUpdate copies the marker's position to the aiming bone, so
 * aiming is done by moving the marker.
 */
#include "tower/actors/archer_enemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "tower/blue_player.h"

namespace kf {
namespace {

constexpr std::string_view kAimBone = "IK_1";
constexpr std::string_view kArmBone = "2/ten";
constexpr std::string_view kBowBone = "cung";
constexpr std::string_view kArrowSlot = "ten";
constexpr float kAimReach = 180.0f;

}  // namespace

float ArcherEnemy::AimAngle(Vec2 from, Vec2 to) {
  const Vec2 delta = to - from;
  const float length = delta.Length();
  // Coincident points give a zero direction instead of a division by zero; the dot is then 0 and
  // the result -90.
  const Vec2 d = length > 0.0f ? delta / length : Vec2{};
  const Vec2 up{0.0f, 1.0f};
  const float dot = std::clamp(d.x * up.x + d.y * up.y, -1.0f, 1.0f);
  float angle = std::acos(dot) * 180.0f / std::numbers::pi_v<float>;
  // The sign comes from the cross product with up. A target straight to the right has d = (1, 0),
  // so acos(0) gives 90, the cross is 1 and the result is -90; straight left gives 90.
  if (d.x * up.y - d.y * up.x >= 0.0f) angle = -angle;
  return angle;
}

float ArcherEnemy::FlightTime(Vec2 from, Vec2 to, float maxSpeed) {
  const float distance = Vec2::Distance(from, to) / kCanvasUnitsPerWorldUnit;
  // At speed 8, 2 world units take 0.25 s, while 8 units would take 1 s and are cut to 0.5 s. A
  // speed of zero or less takes the longest time.
  const float time = maxSpeed > 0.0f ? distance / maxSpeed : MAX_TIME;
  return std::clamp(time, MIN_TIME, MAX_TIME);
}

void ArcherEnemy::ParseData(std::string_view type, int32_t point, int32_t, Color textHealthColor, int) {
  // The base reading sets the count to 0, so it is saved first and put back afterwards.
  const int keptIndex = indexAnim();
  RedEnemy::ParseData(type, point, 0, textHealthColor, 0);
  SetIndexAnim(keptIndex);
}

void ArcherEnemy::Idle() {
  if (state() != State::Die) SetState(State::Idle);
  figure().Play("idle1", true);
}

void ArcherEnemy::Attack(BluePlayer&) {
  if (state() == State::Die) return;
  SetState(State::Attacking);
  figure().Play("bancung_preview", false);
  AudioManager::Instance().Play(GameConstant::AUDIO_SLASH_DOWN);
}

void ArcherEnemy::OnAnimComplete(const std::string& animation, int track) {
  if (animation == "bancung_preview") {
    Idle();
  } else if (animation == "bancung_1") {
    StartSequence(IFireBow());
  } else {
    RedEnemy::OnAnimComplete(animation, track);
  }
}

void ArcherEnemy::LateUpdate() {
  if (Object* marker = archer_.target.Get())
    figure().SetBoneWorldPosition(kAimBone, marker->Transform().WorldPosition());
}

Sequence ArcherEnemy::DoAction(BluePlayer& player) {
  // The hero may be gone after a wait, so it is held by a Ref that is tested before each later
  // use.
  Ref<BluePlayer> hero(&player);
  figure().Play("bancung_1", false, 0);
  figure().Play("aim", false, 1);
  const Vec2 from = GetObject().Transform().WorldPosition();
  const Vec2 to = player.GetObject().Transform().WorldPosition();
  const float angle = AimAngle(from, to);
  const float flight = FlightTime(from, to, maxSpeed);
  co_await Wait(0.5f);

  Object* marker = archer_.target.Get();
  if (marker && hero) {
    const Object* parent = marker->Parent();
    Vec2 aim = parent ? parent->Transform().WorldToLocal(hero->GetObject().Transform().WorldPosition()) : Vec2{};
    aim.x = std::clamp(aim.x, -kAimReach, kAimReach);
    aim.y = std::clamp(aim.y, -kAimReach, kAimReach);
    tween::AnchorPos(*marker, aim, 0.5f).SetEase(Ease::Linear);
  }
  co_await Wait(0.5f);

  Object* arrow = archer_.arrow.Get();
  if (!arrow || !hero) co_return;
  AudioManager::Instance().VolumeSound(GameConstant::AUDIO_CUT_SCENE_SLASH, 0.5f);
  // With the hero as parent, a tween to anchored position zero still ends on the hero if the hero
  // moves during the flight.
  arrow->SetParent(hero->GetObject(), true);
  figure().SetSlotAlpha(kArrowSlot, 0.0f);
  arrow->SetActive(true);
  Ref<ArcherEnemy> self(this);
  Ref<Object> flying(arrow);
  tween::AnchorPos(*arrow, {}, flight).SetEase(Ease::Linear).OnComplete([self, flying] {
    AudioManager::Instance().Play(GameConstant::AUDIO_CUT_SCENE_SLASH);
    if (flying) flying->SetActive(false);
    if (self) self->figure().SetSlotAlpha(kArrowSlot, 1.0f);
  });
  tween::Rotate(*arrow, angle, 0.7f * flight).SetEase(Ease::Linear);
  if (marker) tween::AnchorPos(*marker, baseTarget, 0.3f).SetEase(Ease::Linear);
}

Sequence ArcherEnemy::IFireBow() {
  if (Object* arrow = archer_.arrow.Get()) {
    arrow->SetParent(GetObject(), true);
    arrow->Transform().SetWorldPosition(figure().BoneWorldPosition(kBowBone));
    arrow->Transform().localRotation = figure().BoneWorldRotation(kArmBone);
  }
  co_await Wait(0.5f);
  figure().Play("bancung_3", false);
  co_await Wait(figure().Duration("bancung_3") / 3.0f);
  Idle();
}

void ArcherEnemy::RemapReferences(const CloneMap& map) {
  RedEnemy::RemapReferences(map);
  archer_.arrow = map.Map(archer_.arrow);
  archer_.target = map.Map(archer_.target);
}

}  // namespace kf

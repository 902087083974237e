/*
 * Flies a weapon icon to the hero in timed stages, then applies the upgrade and releases the input
 * lock. SetPositionMove must come first, then MoveToTarget, FlyToHero, Arrive and Finish follow
 * one another through tween callbacks. Update and OnDestroy also lead to Finish, so a broken chain
 * still gives input back.
 */
#include "tower/level/meters/upgrade_point.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace kf {

void UpgradePoint::SetPositionMove(std::string picture, Object& start, Vec2 center, Object& target, Vec2 size) {
  m_sprite = std::move(picture);
  m_posStart = Ref<Object>(start);
  m_posCenter = center;
  m_target = Ref<Object>(target);
  m_size = size;
}

void UpgradePoint::MoveToTarget() {
  if (moving_ || !m_posStart) return;
  moving_ = true;
  arrived_ = false;
  MainModel::isLockInput = true;

  Object& start = *m_posStart;
  // The icon shares the start object's parent, so that the local position copied below means the
  // same place.
  Object& parent = start.Parent() ? *start.Parent() : GetObject();
  Object& icon = parent.CreateChild("sword-upgrade");
  icon.Transform().sizeDelta = m_size;
  icon.Transform().SetLocalPosition(start.Transform().LocalPosition());
  icon.Transform().localScale = {1.0f, 1.0f};
  ImageDef picture;
  picture.picture = m_sprite;
  // The icon must not catch taps meant for what lies under it.
  picture.raycastTarget = false;
  icon.AddComponent<Image>(picture);
  m_objectSword = Ref<Object>(icon);

  // The growth waits half a second and ends together with the one-second move. After another half
  // second's rest the second leg begins, 1.5 seconds in.
  tween::Scale(icon, 2.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::InBack);
  tween::NewSequence(icon)
      .Append(tween::Move(icon, m_posCenter, 1.0f).SetEase(Ease::InBack))
      .AppendInterval(0.5f)
      .AppendCallback([self = Ref<UpgradePoint>(this)] {
        if (self) self->FlyToHero();
      });
}

void UpgradePoint::FlyToHero() {
  if (!m_objectSword) return;
  const Vec2 to = m_target ? m_target->Transform().WorldPosition() + Vec2{0.0f, kAboveHero} : m_objectSword->Transform().WorldPosition();
  // An icon 200 high ends at scale 0.5, which is 100 units. A height of zero is skipped to avoid
  // dividing by it.
  if (m_size.y > 0.0f) tween::Scale(*m_objectSword, kLandingHeight / m_size.y, 1.0f).SetEase(Ease::OutQuad);
  tween::Move(*m_objectSword, to, 1.0f).OnComplete([self = Ref<UpgradePoint>(this)] {
    if (self) self->Arrive();
  });
}

void UpgradePoint::Arrive() {
  // Set before the icon is destroyed, so that Update does not take its absence for a flight cut
  // short.
  arrived_ = true;
  GameController::UpgradePoint(2);
  if (m_objectSword) m_objectSword->Destroy();
  m_objectSword.Reset();
  if (!m_target) {
    Finish();
    return;
  }
  Object& hero = *m_target;
  const Vec2 scale = hero.Transform().localScale;
  tween::NewSequence(hero)
      .Append(tween::Scale(hero, scale * 1.1f, 0.2f))
      .Append(tween::Scale(hero, scale, 0.2f).SetEase(Ease::OutBack))
      .AppendCallback([self = Ref<UpgradePoint>(this)] {
        if (self) self->Finish();
      });
}

void UpgradePoint::Finish() {
  // Without this check, destroying an idle component would release a lock it had not taken.
  if (!moving_) return;
  moving_ = false;
  MainModel::isLockInput = false;
}

void UpgradePoint::Update() {
  // An icon or hero taken away mid-flight (its screen closed) must not leave the hero locked.
  if (!moving_) return;
  // Before arrival the icon carries the callbacks, afterwards the hero does. Losing the current
  // carrier means that Finish would not be reached through them.
  if ((!arrived_ && !m_objectSword) || (arrived_ && !m_target)) Finish();
}

void UpgradePoint::OnDestroy() { Finish(); }

}  // namespace kf

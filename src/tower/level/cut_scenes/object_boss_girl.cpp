/*
 * Plays the boss girl's animations on track 0 and returns how long a caller should wait for the
 * blow or the summoning to take effect. The skin id decides both her look and the moment her blow
 * lands. Without a figure the calls do nothing and still return a usable time.
 */
#include "tower/level/cut_scenes/object_boss_girl.h"

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tower/boss_girl/update_skin_girl.h"

namespace kf {

void ObjectBossGirl::Start() {
  // Skipped once SetSkin has run, or a later Start would replace an animation already begun with
  // "idle".
  if (!dressed_) SetSkin(m_skin);
}

void ObjectBossGirl::SetSkin(int32_t skin) {
  m_skin = skin;
  dressed_ = true;
  SkeletonAnimation* figure = m_skeleton.Get();
  if (!figure) return;
  if (auto* dresser = figure->GetObject().GetComponent<UpdateSkinGirl>()) dresser->UpdateSkeleton(skin);
  figure->SetAnimation(0, "idle", true);
}

float ObjectBossGirl::BlowShare() const {
  return BossGirlLookOf(m_skin).newerSet ? kBlowShareSecondSet : kBlowShareFirstSet;
}

float ObjectBossGirl::Duration(const char* animation) const {
  SkeletonAnimation* figure = m_skeleton.Get();
  const SkeletonData* data = figure ? figure->Data() : nullptr;
  const Animation* found = data ? data->FindAnimation(animation) : nullptr;
  return found ? found->duration : 0.0f;
}

float ObjectBossGirl::Attack() const {
  if (SkeletonAnimation* figure = m_skeleton.Get()) {
    figure->SetAnimation(0, "attack", false);
    figure->AddAnimation(0, "idle", true, 0.0f);
  }
  // An attack of 2 seconds gives 1.225 for the first set and 1.16 for the second; a missing figure
  // or animation gives 0.
  return Duration("attack") * BlowShare();
}

void ObjectBossGirl::Hit(bool thenIdle) const {
  SkeletonAnimation* figure = m_skeleton.Get();
  if (!figure) return;
  figure->SetAnimation(0, "hit", false);
  if (thenIdle) figure->AddAnimation(0, "idle", true, 0.0f);
}

float ObjectBossGirl::Summon() const {
  SkeletonAnimation* figure = m_skeleton.Get();
  if (!figure || !figure->HasAnimation("summon")) return 1.0f;
  figure->SetAnimation(0, "summon", false);
  figure->AddAnimation(0, "idle", true, 0.0f);
  // The wait ends at 60% of the animation, so the caller goes on while she is still moving.
  return 0.6f * Duration("summon");
}

void ObjectBossGirl::SetTimeScale(float scale) const {
  if (SkeletonAnimation* figure = m_skeleton.Get()) figure->SetTimeScale(scale);
}

void ObjectBossGirl::RemapReferences(const CloneMap& map) { m_skeleton = map.Map(m_skeleton); }

}  // namespace kf

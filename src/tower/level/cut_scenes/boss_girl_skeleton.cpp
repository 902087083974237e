/*
 * Turns one running skin number into a figure set and a skin name within it.
 */
#include "tower/level/cut_scenes/boss_girl_skeleton.h"

#include <string>

#include "core/game_constant.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {

bool IsSecondBossGirlSet(int32_t skin) { return skin > GameConstant::MAX_COLLECTION_BOSS_GIRL_OLD; }

void DressBossGirl(SkeletonAnimation& figure, int32_t skin) {
  const bool second = IsSecondBossGirlSet(skin);
  figure.SetFigure(second ? "boss-girl-2" : "boss-girl");
  // Skin 8 becomes "2" of the second set; the skeleton is fetched after SetFigure so the name
  // applies there.
  const int32_t name = second ? skin - GameConstant::MAX_COLLECTION_BOSS_GIRL_OLD : skin;
  if (Skeleton* skeleton = figure.GetSkeleton()) {
    skeleton->SetSkin(std::to_string(name));
    skeleton->SetSlotsToSetupPose();
  }
}

}  // namespace kf

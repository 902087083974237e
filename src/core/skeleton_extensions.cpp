/*
 * Both public calls only build a part list; WearCombined does the work, and leaves a figure
 * without a skeleton untouched.
 */
#include "core/skeleton_extensions.h"

#include <string>
#include <vector>

#include "core/game_constant.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {
namespace {

void WearCombined(SkeletonAnimation& figure, std::vector<std::string> parts) {
  Skeleton* skeleton = figure.GetSkeleton();
  if (!skeleton) return;
  skeleton->SetCombinedSkin(std::string(GameConstant::SKIN_CHARACTER_BASE), parts);
  // The reset also discards the animated slot state, so ApplyNow must follow it to put the current
  // animation's pose back.
  skeleton->SetSlotsToSetupPose();
  figure.ApplyNow();
}

}  // namespace

void SkeletonExtensions::SetSkin(SkeletonAnimation& figure, std::string_view skinName) {
  WearCombined(figure, {std::string(skinName)});
}

void SkeletonExtensions::SetMixSkin(SkeletonAnimation& figure, std::string_view skinName, std::string_view weapon) {
  WearCombined(figure, {std::string(skinName), std::string(weapon)});
}

}  // namespace kf

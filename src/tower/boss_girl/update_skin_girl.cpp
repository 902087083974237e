/*
 * Maps a boss-girl id to a figure set and a skin, puts that set on the figure beside it and wears
 * the skin a few frames later. The chosen name is stored at once and read when the wait ends, and
 * a flag lets enabling the object start an interrupted wait again.
 */
#include "tower/boss_girl/update_skin_girl.h"

#include <string>

#include "core/game_constant.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {

BossGirlLook BossGirlLookOf(int skin) {
  constexpr int kOld = GameConstant::MAX_COLLECTION_BOSS_GIRL_OLD;
  constexpr int kNew = GameConstant::MAX_COLLECTION_BOSS_GIRL_NEW;
  if (skin < 1 || skin > kOld + kNew) {
    Log::Error(Concat("=======NOTE FOR DESIGNER: boss-girl skin ", skin, " does not exist; skin 1 is worn"));
    skin = 1;
  }
  if (skin <= kOld) return {UpdateSkinGirl::kFigureOld, skin, false};
  // With 10 skins in the first set, id 12 would wear skin 2 of the second.
  return {UpdateSkinGirl::kFigureNew, skin - kOld, true};
}

int UpdateSkinGirl::UpdateSkeleton(int skin) {
  const BossGirlLook look = BossGirlLookOf(skin);
  skinName_ = std::to_string(look.skinName);
  // An earlier wait is dropped so that two calls in a row wear the skin once.
  if (pending_) StopSequence(pending_);
  pending_ = {};
  if (auto* figure = GetObject().GetComponent<SkeletonAnimation>()) {
    if (figure->FigureName() != look.figure) figure->SetFigure(std::string(look.figure));
    else figure->Initialize();
  }
  if (IsActiveAndEnabled()) {
    pending_ = StartSequence(ISetSkinLater());
  } else {
    WearSkin();
    wearPending_ = false;
  }
  return look.skinName;
}

void UpdateSkinGirl::OnEnable() {
  if (wearPending_) pending_ = StartSequence(ISetSkinLater());
}

Sequence UpdateSkinGirl::ISetSkinLater() {
  // Stays set if the wait is cut short, which is how OnEnable knows to begin it anew.
  wearPending_ = true;
  for (int frame = 0; frame < kSkinDelayFrames; ++frame) co_await NextFrame();
  WearSkin();
  wearPending_ = false;
  pending_ = {};
}

void UpdateSkinGirl::WearSkin() const {
  if (auto* figure = GetObject().GetComponent<SkeletonAnimation>())
    if (!skinName_.empty()) SkeletonExtensions::SetSkin(*figure, skinName_);
}

}  // namespace kf

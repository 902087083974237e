/*
 * Holds what one collection frame stands for and draws it. SetBoss or SetEmpty only store the
 * state; Display turns it into colour, motion, label and button, first from Start and later when
 * onUpdateCollectionBoss names this frame's skin. A tap on the watch button only asks for the
 * video, and the unlock reaches the frame through that event.
 */
#include "home/collection/item_boss.h"

#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "home/collection/boss_girl_collection.h"
#include "home/collection/boss_ui.h"
#include "services/ads_manager.h"
#include "tower/boss_girl/update_skin_girl.h"

namespace kf {
namespace {

namespace GC = GameConstant;

}  // namespace

void ItemBoss::SetBoss(int32_t skin, int position, bool unlocked) {
  m_empty = false;
  m_skin = skin;
  m_position = position;
  m_unlock = unlocked;
}

void ItemBoss::SetEmpty() {
  m_empty = true;
  m_skin = -1;
  m_unlock = false;
}

void ItemBoss::Awake() {
  connections_ += MainController::onUpdateCollectionBoss.Subscribe([this](int32_t skin) { OnUpdateCollectionBoss(skin); });
  if (parts_.buttonWatch) connections_ += parts_.buttonWatch->onClick.Subscribe([this] { WatchOnClick(); });
}

void ItemBoss::OnDestroy() { connections_.Clear(); }

void ItemBoss::Start() { Display(); }

void ItemBoss::OnUpdateCollectionBoss(int32_t skin) {
  // Frames out of sight skip the update; the collection popup builds its frames anew whenever it
  // is enabled.
  if (m_empty || skin != m_skin || !GetObject().ActiveInHierarchy()) return;
  // IsCollectionBossGirl is true while she is still to be won, hence the negation.
  m_unlock = !MainModel::IsCollectionBossGirl(skin);
  Display();
}

void ItemBoss::Display() {
  SkeletonAnimation* figure = parts_.skeleton.Get();
  auto show = [](auto& part, bool shown) {
    if (part) part->GetObject().SetActive(shown);
  };
  // A placeholder returns early, so its skin of -1 reaches neither the store nor UpdateSkeleton.
  if (m_empty) {
    if (figure) {
      figure->SetTimeScale(0.0f);
      figure->SetColor(Color::Black());
      SkeletonExtensions::SetSkin(*figure, "1");
    }
    show(parts_.buttonWatch, false);
    show(parts_.textUnlockLevel, false);
    if (parts_.bossUI) parts_.bossUI->SetEnabled(false);
    return;
  }
  // Being unlocked outranks an entry in the pending list, so the watch button cannot show for a
  // girl already won.
  const bool pending = !m_unlock && IsPendingBossGirl(m_skin);
  if (parts_.textUnlockLevel)
    parts_.textUnlockLevel->SetText(Concat("Unlock at level ", BossGirlLevelShown(m_position)));
  if (parts_.skinGirl) parts_.skinGirl->UpdateSkeleton(m_skin);
  if (figure) {
    figure->SetColor(m_unlock ? parts_.colorEnable : parts_.colorDisable);
    figure->SetTimeScale(m_unlock ? 1.0f : 0.0f);
  }
  // Label and button share one place in the frame: the label shows while she is ahead, the button
  // while she is pending, and neither once she is unlocked.
  show(parts_.textUnlockLevel, !m_unlock && !pending);
  // Enabling BossUi starts her walk or emotes; disabling it puts her back at her authored place.
  if (parts_.bossUI) parts_.bossUI->SetEnabled(m_unlock);
  show(parts_.buttonWatch, pending);
}

void ItemBoss::WatchOnClick() {
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_CLICK);
  if (m_empty || m_unlock) return;
  // The skin travels with the request, so that the reward can tell which girl was meant.
  AdsManager::Instance(&GetWorld()).RequestReward(GC::ADS_WATCH_COLLECTION_BOSS, AdData(m_skin));
}

// Points a cloned frame at its own figure, button and label instead of those of the frame it was
// copied from.
void ItemBoss::RemapReferences(const CloneMap& map) {
  parts_.skeleton = map.Map(parts_.skeleton);
  parts_.skinGirl = map.Map(parts_.skinGirl);
  parts_.bossUI = map.Map(parts_.bossUI);
  parts_.buttonWatch = map.Map(parts_.buttonWatch);
  parts_.textUnlockLevel = map.Map(parts_.textUnlockLevel);
}

}  // namespace kf

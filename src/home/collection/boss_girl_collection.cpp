/*
 * Keeps the pending and unlocked lists in MainModel in step, turns a collection position into the
 * level number shown, and adds the two collection popups to a level scene.
 */
#include "home/collection/boss_girl_collection.h"

#include <algorithm>
#include <string>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "home/collection/popup_free_boss_girl.h"
#include "home/collection/popup_my_cards.h"

namespace kf {

// The pending list holds skins as text, so the number is turned into a string before the search.
bool IsPendingBossGirl(int32_t skin) {
  const std::string text = std::to_string(skin);
  return std::find(MainModel::collectionBoss.begin(), MainModel::collectionBoss.end(), text) !=
         MainModel::collectionBoss.end();
}

void UnlockBossGirl(int32_t skin) {
  MainModel::AddUnlockCollectionBoss(skin);
  MainModel::RemoveCollectionBoss(skin);
}

// Position 1 gives 5 x 1 + 1 = 6.
int32_t BossGirlLevelShown(int position) { return GameConstant::LEVELS_PER_BOSS_GIRL * position + 1; }

void AddBossGirlPopupsToLevel(Object& sceneRoot) {
  Object* layer = sceneRoot.Find("popups");
  PopupManager* manager = layer ? layer->GetComponent<PopupManager>() : nullptr;
  // A "popups" layer without a PopupManager is left alone too.
  if (!manager) return;
  manager->Register(PopupType::FreeBossGirl, BuildPopupFreeBossGirl(*layer));
  manager->Register(PopupType::MyCards, BuildPopupMyCards(*layer));
}

}  // namespace kf

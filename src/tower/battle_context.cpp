/*
 * Takes a snapshot of MainModel's static progress values, so a context must be made after the
 * level to play is chosen.
 */
#include "tower/battle_context.h"

#include "core/main_model.h"

namespace kf {

BattleContext BattleContext::ForTowerLevel() {
  return {.levelType = MainModel::GetLevelType(MainModel::levelPlaying),
          .tutorial = MainModel::isTutorial(),
          .cutSceneCastle = MainModel::isLevelShowCutScene(),
          .mode = ModeType::Normal};
}

}  // namespace kf

/*
 * Moves the Halloween progress on between two events: unlock listeners run before the count
 * changes, skip listeners after it.
 */
#include "modes/halloween/halloween_controller.h"

#include "core/main_model.h"

namespace kf {

void HalloweenController::UnlockNewLevel() {
  onUnlockNewLevel();
  MainModel::UnlockNewHalloweenLevel();
}

void HalloweenController::SkipLevel() {
  UnlockNewLevel();
  MainModel::SetHalloweenLevelPlaying(MainModel::halloweenLevel);
  onSkipLevel();
}

}  // namespace kf

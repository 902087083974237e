/*
 * Advances the saved link level, and on a skip does so before the event, so handlers read the new
 * level.
 */
#include "core/link_game_controller.h"

#include "core/main_model.h"

namespace kf {

void LinkGameController::SkipLevel() {
  MainModel::PassLinkGameLevel();
  onSkipLevel();
}

void LinkGameController::WinLevel() { MainModel::PassLinkGameLevel(); }

}  // namespace kf

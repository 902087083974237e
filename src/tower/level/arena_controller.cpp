/*
 * Winning and skipping share one step forward; only skipping then tells listeners.
 */
#include "tower/level/arena_controller.h"

#include "core/main_model.h"

namespace kf {

void ArenaController::WinLevel() { MainModel::PassArenaLevel(); }

void ArenaController::SkipLevel() {
  MainModel::PassArenaLevel();
  onSkipLevel();
}

}  // namespace kf

/*
 * Brings process-wide state back to its starting point by calling the reset of each class that
 * owns some, and then clearing the hero held by two scenes. Test fixtures call it before and after
 * a case, so a class that gains static state needs its reset added here, or one test's values
 * reach the next in the same process.
 */
#include "support/game/game_statics.h"

#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/popup_gdpr.h"
#include "core/service_hooks.h"
#include "core/utc_clock.h"
#include "services/app_open_ad_manager.h"
#include "services/telemetry.h"
#include "tower/cut_scene_controller.h"
#include "modes/arena/arena_controller.h"
// Header-only statics: the Halloween hub and the event scene's hero need no link to the mode.
#include "modes/halloween/halloween_controller.h"
#include "modes/halloween/halloween_game_play.h"
#include "tower/level/game_play_scene.h"
#include "tower/tap_battle_controller.h"

namespace kf::test {

void ResetGameStatics() {
  MainModel::ResetForTests();
  GameController::ResetForTests();
  MainController::ResetForTests();
  LinkGameController::ResetForTests();
  ArenaController::ResetForTests();
  HalloweenController::ResetForTests();
  CutSceneController::ResetForTests();
  TapBattleController::ResetForTests();
  PopupGDPR::ResetForTests();
  ServiceHooks::ResetForTests();
  Telemetry::ResetForTests();
  AppOpenAdManager::ResetForTests();
  UtcClock::ResetForTests();
  // These two are cleared directly, not through a ResetForTests of their scene.
  GamePlayScene::s_player.Reset();
  HalloweenGamePlay::s_player.Reset();
}

}  // namespace kf::test

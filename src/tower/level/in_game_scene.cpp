/*
 * Assembles the tower level scene in a fixed order: the shared level builder fills `parts`, the
 * cut scenes are added to the same struct's owner level, and the controller component finally
 * takes the collected parts.
 */
#include "tower/level/in_game_scene.h"

#include <string>
#include <utility>

#include "core/game_constant.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "tower/level/end_screen_rules.h"
#include "tower/level/cut_scenes/cut_scene_prefabs.h"
#include "tower/level/game_play_scene.h"

namespace kf {

void BuildInGameScene(Object& root) {
  GamePlayParts parts;
  // Named after the scene, as every scene controller object is.
  Object& level = BuildLevelScene(root, GameConstant::SCENE_GAME, TowerEndScreenRules(),
                                  {.bossRaceHolder = true, .tutorialHand = true, .noInternetPause = true, .rescueTimer = true}, parts);
  // Without a "popups" child that carries a PopupManager, the cut scenes are skipped and the level
  // is still built.
  if (Object* popups = root.Find("popups"); popups && popups->GetComponent<PopupManager>())
    BuildCutScenes(level, *popups, *popups->GetComponent<PopupManager>(), parts);
  // Has to come last, because the move gives `parts` away.
  level.AddComponent<GamePlayScene>(std::move(parts));
}

}  // namespace kf

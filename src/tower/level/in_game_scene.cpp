#include "tower/level/in_game_scene.h"

#include <string>
#include <utility>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "tower/level/end_screen_rules.h"
#include "tower/level/game_play_scene.h"

namespace kf {

void BuildInGameScene(Object& root) {
  GamePlayParts parts;
  // Named after the scene, as every scene controller object is.
  Object& level = BuildLevelScene(root, GameConstant::SCENE_GAME, TowerEndScreenRules(),
                                  {.bossRaceHolder = true, .tutorialHand = true, .noInternetPause = true, .rescueTimer = true}, parts);
  level.AddComponent<GamePlayScene>(std::move(parts));
}

}  // namespace kf

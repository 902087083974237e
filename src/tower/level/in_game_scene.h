#pragma once
// The scene "InGame" as content, made by code: the common level scene (level_scene.h) with the
// tower's end screens, the boss race's holder, the tutorial hand and the no-internet panel.
// GamePlayScene builds the level itself when the scene starts.

#include "tower/level/level_scene.h"

namespace kf {

class Object;

/// The scene builder registered as "InGame".
void BuildInGameScene(Object& root);

}  // namespace kf

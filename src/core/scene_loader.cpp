/*
 * Passes both requests to the current world's Scenes(), looking the world up afresh on each call.
 */
#include "core/scene_loader.h"

#include <string>

#include "engine/core/world.h"

namespace kf {

void LoadSceneByName(std::string_view name) {
  if (World* world = World::Current()) world->Scenes().Load(std::string(name));
}

void ReloadCurrentScene() {
  if (World* world = World::Current()) world->Scenes().Reload();
}

}  // namespace kf

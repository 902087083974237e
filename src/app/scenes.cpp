#include "app/scenes.h"

#include "app/demo_scene.h"
#include "engine/core/world.h"

namespace kf {

bool RegisterScenes(World& world, const std::string& first) {
  SceneManager& scenes = world.Scenes();
  if (scenes.SceneCount() == 0) RegisterDemoScene(scenes);
  if (first.empty()) {
    scenes.Load(0);
    return true;
  }
  if (!scenes.IsRegistered(first)) return false;
  scenes.Load(first);
  return true;
}

}  // namespace kf

#include "app/scenes.h"

#include "app/command_line.h"
#include "app/demo_scene.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/skeleton/gallery.h"
#include "home/scene/home_scene.h"
#include "modes/halloween/halloween_scene.h"
#include "tower/level/in_game_scene.h"
#include "services/services.h"

namespace kf {

bool RegisterScenes(World& world, const CommandLine& line, const std::string& first) {
  const std::filesystem::path dataDir = ResolveDataDirectory(line.saveDir);
  Log::SetFile((dataDir / "keepfall.log").string());
  GameOptions options;
  options.saveDir = dataDir.string();
  RegisterGame(world, options);
  ServicesSettings services;
  services.dataDirectory = dataDir;
  const bool windowed = line.command == "play" && !line.headless;
  services.ads = DesktopAdSettings::ForRun(!windowed, line.ads);
  if (line.noAds) services.ads.available = false;
  InstallDesktopServices(world, services);
  SceneManager& scenes = world.Scenes();
  scenes.Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
  scenes.Register(std::string(GameConstant::SCENE_GAME), BuildInGameScene);
  scenes.Register(std::string(GameConstant::SCENE_HALLOWEEN), BuildHalloweenScene);
  RegisterGalleryScene(scenes);
  RegisterDemoScene(scenes);
  if (first.empty()) return true;
  if (!scenes.IsRegistered(first)) return false;
  scenes.Load(first);
  return true;
}

void QuitGame() { AppEvents::Global().onPause(); }

}  // namespace kf

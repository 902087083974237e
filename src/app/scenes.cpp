/*
 * Prepares what a run needs before its first frame: the save folder, and a World filled with the
 * game, its services and its scenes. OpenSaves comes first and yields the folder, lock and store;
 * RegisterScenes hands that same store to the game, so the two must come from one run. QuitGame
 * closes the sequence once stepping is over.
 */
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
#include "home/collection/boss_girl_collection.h"
#include "home/scene/home_scene.h"
#include "modes/arena/arena_scene_builder.h"
#include "modes/halloween/halloween_scene.h"
#include "modes/link/link_game_scene.h"
#include "modes/merge/merge_review.h"
#include "modes/merge/merge_scene.h"
#include "tower/level/in_game_scene.h"
#include "tower/level/level_review.h"
#include "services/services.h"
#include "ui/popup_gdpr_frame.h"

namespace kf {

std::optional<Saves> OpenSaves(const CommandLine& line, std::string& error) {
  Saves saves;
  std::optional<std::filesystem::path> folder = ResolveDataDirectory(line.saveDir, error);
  if (!folder) return std::nullopt;
  saves.folder = std::move(*folder);
  const std::filesystem::path file = saves.folder / kSaveFileName;
  // Taken before the store is opened, so the save is not read until this run holds the lock. It
  // lives in Saves, so the caller must keep that for the whole run.
  saves.lock = SaveLock::Take(file, error);
  if (!saves.lock) return std::nullopt;
  saves.store = std::make_shared<PreferenceStore>(file);
  if (!saves.store->Usable()) {
    error = Concat("the save ", saves.store->Problem(), ", so progress could not be kept; play would start afresh "
                   "and be lost, so Keepfall stops here");
    return std::nullopt;
  }
  // From here on, so what the window and the sound output say before the first scene is kept too.
  Log::SetFile((saves.folder / "keepfall.log").string());
  return saves;
}

bool RegisterScenes(World& world, const CommandLine& line, const Saves& saves, const std::string& first) {
  Log::SetFile((saves.folder / "keepfall.log").string());
  GameOptions options;
  options.saveDir = saves.folder.string();
  options.store = saves.store;
  RegisterGame(world, options);
  ServicesSettings services;
  services.dataDirectory = saves.folder;
  // A replay counts as not windowed even when it is shown in a window, so it relies on line.ads,
  // which StartingConditions sets from the journey.
  const bool windowed = line.command == "play" && !line.headless;
  services.ads = DesktopAdSettings::ForRun(!windowed, line.ads);
  // Comes after ForRun so that --no-ads wins when both switches are given.
  if (line.noAds) services.ads.available = false;
  services.remoteConfig.address = RemoteConfigSettings::ResolveAddress(line.remoteConfig, saves.folder);
  InstallDesktopServices(world, services);
  SceneManager& scenes = world.Scenes();
  scenes.Register(std::string(GameConstant::SCENE_LOADING), [](Object& root) {
    BuildLoadingScene(root);
    BuildPopupGDPR(root);
  });
  scenes.Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
  scenes.Register(std::string(GameConstant::SCENE_GAME), [](Object& root) {
    BuildInGameScene(root);
    AddBossGirlPopupsToLevel(root);
  });
  scenes.Register(std::string(GameConstant::SCENE_ARENA), BuildArenaScene);
  RegisterLinkScenes(scenes);
  scenes.Register(std::string(GameConstant::SCENE_MERGE), merge::BuildMergeScene);
  scenes.Register(std::string(GameConstant::SCENE_HALLOWEEN), BuildHalloweenScene);
  RegisterGalleryScene(scenes);
  merge::RegisterMergeReviewScenes(scenes);
  RegisterLevelReviewScenes(scenes);
  RegisterDemoScene(scenes);
  if (first.empty()) return true;
  // Checked only once the scenes above are registered, so each of them can be named; an unknown
  // name is told to the caller and nothing is loaded.
  if (!scenes.IsRegistered(first)) return false;
  scenes.Load(first);
  return true;
}

// Raises the event that also marks going to the background, so what the game does on a pause
// happens at exit too. Call it while the World still lives, since handlers such as
// DemoController's go with its objects.
void QuitGame() { AppEvents::Global().onPause(); }

}  // namespace kf

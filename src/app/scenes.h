#pragma once
// Which scenes the program runs: the game's own, the figure gallery for review, and the demo
// scene. Every way of running (window, headless, screenshot) goes through here, so all three
// show the same scenes.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/save_lock.h"

namespace kf {

class PreferenceStore;
class World;
struct CommandLine;

/// The saves of one run: their folder (the log goes there too), the store on its file, and the
/// lock that keeps a second copy of the game off them.
struct Saves {
  std::filesystem::path folder;
  std::shared_ptr<PreferenceStore> store;
  std::optional<SaveLock> lock;
};

/// Opens the saves the command line names (--save-dir, else the data directory). None, with
/// `error` a sentence for the player, when they cannot be used: the folder is unusable, another
/// copy of the game plays on them, or the file cannot be opened. Nothing falls back elsewhere.
std::optional<Saves> OpenSaves(const CommandLine& line, std::string& error);

/// Puts the game into `world` on `saves` and asks for `first` (the boot scene when empty); the
/// switch happens at the end of the next frame. False, having asked for nothing more, when no
/// scene has that name.
bool RegisterScenes(World& world, const CommandLine& line, const Saves& saves, const std::string& first = "");

/// Tells the game the app is closing, so progress is saved as when it goes to the background.
void QuitGame();

}  // namespace kf

#pragma once
// Puts the game into a world: the progress store and asset roots, the services that live for
// the whole run (the level files and the sound service), every scene built so far with
// "Loading" first (build index 0), and a request to open "Loading". Scenes whose own code has
// not landed yet stand in as empty scenes holding one controller object named after the scene.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kf {

class Object;
class PreferenceStore;
class World;

struct GameOptions {
  /// Where saves live; empty for the default data directory (see ResolveDataDirectory).
  std::string saveDir;
  /// A store to use instead of the file under saveDir (tests pass an in-memory one).
  std::shared_ptr<PreferenceStore> store;
  /// Asset roots searched in order; empty for the build's default roots.
  std::vector<std::filesystem::path> assetRoots;
};

/// The file of saved progress inside the data directory.
inline constexpr const char* kSaveFileName = "progress.sqlite";

/// Call once, on a fresh world, before its first frame.
void RegisterGame(World& world, const GameOptions& options);
/// The boot screen "Loading" without its consent popup (the app adds the one drawn with the UI kit).
void BuildLoadingScene(Object& root);

}  // namespace kf

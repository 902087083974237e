#pragma once
// The level scene "InGame" in the headless world, played with the finger: a catalogue of level
// records written by the test, the saved progress the test sets, the real scene builder, and a
// stand-in "Home" scene so a test can see the level scene leave for it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_world.h"
#include "tower/data/level_config.h"
#include "tower/level/simulator.h"

namespace kf {
class GamePlayScene;
class ScriptedAdProvider;
}

namespace kf::test {

/// A floor of places from the entrance inwards: {"enemy-1", 5}; {} leaves a place empty.
struct Occupant {
  std::string type;
  int point = 0;
};
FloorConfig Floor(std::vector<Occupant> occupants, std::string locked = "", bool specialKey = false);
CastleModeConfig Level(int power, std::vector<std::vector<FloorConfig>> castles, std::string levelType = "normal",
                       std::string goal = "Kill enemies");
/// One castle with one enemy the hero of power 10 beats.
CastleModeConfig EasyLevel(std::string levelType = "normal");

/// Resets every static the level scene touches.
void ResetLevelStatics();

class LevelSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// A fresh world and statics, for tests that try a table of cases.
  void Restart() {
    TearDown();
    SetUp();
  }

  /// Installs the advert services on a scripted provider (nothing is shown without it).
  void InstallAds();
  /// Makes `levels` the catalogue, with saved progress at `saved` playing `playing`.
  void SetCatalogue(std::vector<CastleModeConfig> levels, int saved, int playing);
  /// Opens "InGame" and runs the frame that builds it.
  void Open();
  /// Opens the level and waits until the hero can be dragged.
  void OpenAndWaitForPlay();
  /// Plays the drops as the simulator would: each as soon as the hero is ready.
  void Play(const std::vector<DropPlace>& drops);

  GamePlayScene& scene() const;
  Object* Find(std::string_view name) { return world->Find(name); }
  std::string ActiveScene() const { return world->world().Scenes().ActiveName(); }
  /// Taps the middle of the object's rectangle.
  void TapOn(const Object& object);
  void TapOn(std::string_view name);
  bool Shown(std::string_view name);
  std::string TextOf(std::string_view name);
  /// The text at `path` below `object`.
  static std::string TextIn(const Object& object, std::string_view path);

  /// Steps until the object is shown; false when `seconds` pass first.
  bool WaitUntilShown(std::string_view name, float seconds);

  std::unique_ptr<TestWorld> world;
  std::unique_ptr<LevelPlayer> player;
  std::shared_ptr<ScriptedAdProvider> ads;
  /// How many times "InGame" has been built.
  int levelScenesBuilt = 0;
};

}  // namespace kf::test

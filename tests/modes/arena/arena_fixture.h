#pragma once
// The scene "Arena" in the headless world, played with the finger: arena level records written
// by the test (or the shipped ones), the saved progress the test sets, and a stand-in "Home".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/arena/arena_level_config.h"
#include "modes/arena/arena_simulator.h"
#include "support/test_world.h"

namespace kf {
class ScriptedAdProvider;
}

namespace kf::test {

/// A level whose formations have these points, one soldier each, the boss in the last.
ArenaLevelConfig Formations(std::vector<int> points, int damagePlus = 15, int price = 500);

/// Every static the arena and its end screens touch, back to a fresh start.
void ResetArenaStatics();

class ArenaSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Restart() {
    TearDown();
    SetUp();
  }

  /// Adverts on a scripted provider (nothing is shown without it).
  void InstallAds();
  /// Opens "Arena" playing `levels` and runs the frames that build and start it.
  void Open(std::vector<ArenaLevelConfig> levels);
  /// Presses Fight and plays until an end screen is up.
  void Fight();

  ArenaScene& scene() { return *player->Scene(); }
  Object* Find(std::string_view name) { return world->Find(name); }
  bool Shown(std::string_view name);
  std::string TextOf(std::string_view name);
  std::string ActiveScene() { return world->world().Scenes().ActiveName(); }
  bool Tap(std::string_view name) { return player->Tap(name); }

  std::unique_ptr<TestWorld> world;
  std::unique_ptr<ArenaPlayer> player;
  std::shared_ptr<ScriptedAdProvider> ads;
  std::vector<ArenaLevelConfig> levels;
  /// How many times "Arena" has been built.
  int arenaScenesBuilt = 0;
};

}  // namespace kf::test

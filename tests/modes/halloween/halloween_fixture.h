#pragma once
// The scene "Halloween" in the headless world, played with the finger: a Halloween catalogue
// written by the test (and a tower catalogue beside it), the event's saved progress, the real
// scene builder, and a stand-in "Home".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/popup_type.h"
#include "engine/event/event.h"
#include "support/test_world.h"
#include "tower/data/level_config.h"
#include "tower/level/simulator.h"

namespace kf {
class HalloweenGamePlay;
class PreferenceStore;
class ScriptedAdProvider;
}

namespace kf::test {

/// One castle of `floors` floors, each with one enemy of power 3 that a hero of 10 beats.
CastleModeConfig EventLevel(int gold, int castles = 1, std::string goal = "");
/// A level the hero of power 10 loses on its first drop.
CastleModeConfig LosingEventLevel();

class HalloweenSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Restart() {
    TearDown();
    SetUp();
  }

  void InstallAds();
  /// The event's catalogue, with `won` levels won and level `playing` being played.
  void SetEvent(std::vector<CastleModeConfig> levels, int won, int playing);
  void Open();
  void OpenAndWaitForPlay();
  /// Plays the drops as the simulator would, then lets the level hand over to its end screen.
  void PlayAndSettle(const std::vector<DropPlace>& drops, float settleSeconds = 4.0f);

  HalloweenGamePlay* scene() const;
  bool Shown(std::string_view name);
  std::string TextOf(std::string_view name);
  /// The text of `path` below the object named `holder` ("screen-lose", "Halloween").
  std::string TextIn(std::string_view holder, std::string_view path);
  /// Taps the object at `path` below the object named `holder`, or named `path` when none.
  void TapOn(std::string_view path, std::string_view holder = {});

  std::unique_ptr<TestWorld> world;
  std::unique_ptr<LevelPlayer> player;
  std::shared_ptr<ScriptedAdProvider> ads;
  std::shared_ptr<PreferenceStore> store;
  std::vector<PopupType> popupsOpened;
  ConnectionSet connections;
  int scenesBuilt = 0;
};

}  // namespace kf::test

#pragma once
// The link scene "LinkGame" in the headless world, played with the finger on records the test
// writes (or the shipped ones), with stand-in "Home" and counted rebuilds of "LinkGame".

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "modes/link/data/cell_game_data.h"
#include "support/test_world.h"

namespace kf {
class Cell;
class CellGameScene;
class ScriptedAdProvider;
}  // namespace kf

namespace kf::test {

/// A record from rows of cell values (0 stone, 1 soldier, 2 start).
CellGameData Board(int heroPower, int enemyTotalPower, std::vector<std::vector<int>> rows, int skinEnemy = 0);

/// Resets every static the link scene touches.
void ResetLinkStatics();

/// Whether the object named so is shown; a tap on the middle of its rectangle.
bool Shown(TestWorld& world, std::string_view name);
void TapOn(TestWorld& world, std::string_view name);

class LinkSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Restart() {
    TearDown();
    SetUp();
  }

  /// Installs the advert services on a scripted provider.
  void InstallAds();
  /// Opens "LinkGame" at link level counter `level` with `records` and lets the board link up.
  void Open(std::vector<CellGameData> records, int level = 1);

  CellGameScene& scene() const;
  Cell& CellAt(int row, int column) const;
  Vec2 CentreOf(int row, int column) const;
  /// The finger down on a cell, then moved to each of `cells` in turn, `secondsApart` apart.
  void PressOn(int row, int column);
  void MoveOnto(int row, int column);
  void Draw(std::initializer_list<std::pair<int, int>> cells, float secondsApart = 0.25f);
  void Lift();
  /// Steps until the outcome is known; false when `seconds` pass first.
  bool RunToVerdict(float seconds = 15.0f);
  bool Shown(std::string_view name);
  std::string ActiveScene() const;
  void TapOn(std::string_view name);

  std::unique_ptr<TestWorld> world;
  std::shared_ptr<ScriptedAdProvider> ads;
  std::vector<CellGameData> records_;
  int linkScenesBuilt = 0;

 private:
  Vec2 finger_{};
};

}  // namespace kf::test

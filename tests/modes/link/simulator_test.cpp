// Every shipped link level played through the real scene by the simulator, and its command line.

#include <gtest/gtest.h>

#include <sstream>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/world.h"
#include "link_fixture.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/link_game_scene.h"
#include "modes/link/data/link_content.h"
#include "modes/link/link_simulator.h"

namespace kf::test {
namespace {

// Turns flat cell indices into row and column: in a board 4 wide, index 6 becomes row 1, column 2.
// It takes the first count cells and stops at the end of the list if count is larger.
std::vector<LinkCellPlace> Places(const CellGameData& level, const std::vector<int>& cells, std::size_t count) {
  std::vector<LinkCellPlace> places;
  for (std::size_t i = 0; i < count && i < cells.size(); ++i)
    places.push_back({cells[i] / level.Width(), cells[i] % level.Width()});
  return places;
}

TEST(LinkSimulator, WinsEveryShippedLevelWithItsLongestChainAndLosesOneCellShortOfWinning) {
  const std::vector<LinkLevelFigures> levels = CheckLinkLevels(KEEPFALL_SOURCE_ASSET_DIR);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const LinkLevelFigures& figures = levels[i];
    // Both optionals are dereferenced below, so a level that failed to load or cannot be won ends
    // the test here, with its name in the message.
    ASSERT_TRUE(figures.level && figures.cellsToWin) << figures.name;
    const std::vector<int>& longest = figures.longest.cells;
    const LinkSimulationReport win = SimulateLink(int32_t(i), Places(*figures.level, longest, longest.size()));
    // The length is compared as well as the outcome: a cell refused by the scene would shorten the
    // chain and could still leave enough worth to win.
    EXPECT_EQ(win.chain, figures.longest.Length()) << figures.name;
    EXPECT_EQ(win.outcome, LinkOutcome::Win) << figures.name;
    // The losing run uses the front part of the same chain. If 4 cells are needed, the first 3 are
    // drawn; they still begin at the start cell and still touch one another, so the worth alone
    // makes the difference.
    const std::size_t short_ = std::size_t(*figures.cellsToWin - 1);
    const LinkSimulationReport lose = SimulateLink(int32_t(i), Places(*figures.level, longest, short_));
    EXPECT_EQ(lose.outcome, LinkOutcome::Lose) << figures.name << " with " << short_ << " cells";
  }
  // There is no LinkSceneTest fixture around this test, so it clears the static link state itself
  // before another test runs.
  ResetLinkStatics();
}

TEST_F(LinkSceneTest, TheAutoplayReviewSceneWinsWithTheLongestChain) {
  RegisterLinkScenes(world->world().Scenes());
  // The level is set before the load, since the scene picks its record from this counter.
  MainModel::linkGameLevel = 3;
  world->world().Scenes().Load(std::string(GameConstant::SCENE_LINK_GAME) + "-Autoplay");
  world->Step();
  // No press or move is sent by the test: the scene draws its own chain and releases it.
  ASSERT_TRUE(RunToVerdict(30.0f));
  EXPECT_TRUE(scene().Won());
  EXPECT_EQ(scene().CurrentLevel(), 3);
}

TEST(LinkSimulator, PrintsOneLineAndRefusesMalformedWords) {
  std::ostringstream out;
  // Cells are written as row,column and parted by semicolons. Four cells worth 12 are 3 each, and
  // the whole report is one JSON line with a fixed field order.
  ASSERT_EQ(RunLinkSimulate({"--level", "0", "--chain", "0,0;0,1;0,2;0,3"}, out), 0);
  EXPECT_EQ(out.str(), "{\"chain\":4,\"worth\":12,\"outcome\":\"win\"}\n");
  // In turn: no chain, no level, a level that is no number, cells without a column, and an unknown
  // option. Each must give 2, where a played game gives 0.
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"--level", "0"}, {"--chain", "0,0"}, {"--level", "x", "--chain", "0,0"},
        {"--level", "0", "--chain", "0;1"}, {"--level", "0", "--chain", "0,0", "--speed", "2"}}) {
    std::ostringstream ignored;
    EXPECT_EQ(RunLinkSimulate(words, ignored), 2) << words.back();
  }
  ResetLinkStatics();
}

}  // namespace
}  // namespace kf::test

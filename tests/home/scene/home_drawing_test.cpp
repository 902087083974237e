// What the home screen asks the renderer to draw: its sun's rays turn as upright frames, never as
// a turned picture, one frame at a time and clockwise through every frame; and while the skin shop
// is open, everything under the shop's panel is the same from frame to frame, so the renderer
// draws it once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/draw_collector.h"
#include "engine/render/draw_list.h"
#include "home_fixture.h"

namespace kf {
namespace {

using test::HomeTest;

class HomeDrawingTest : public HomeTest {
 protected:
  /// The commands of the next frame up to and including the first `picture`; all if none is.
  std::vector<DrawCommand> DrawnUpTo(std::string_view picture) {
    DrawList list;
    CollectDrawList(world(), list);
    std::vector<DrawCommand> drawn;
    for (const DrawCommand& command : list.Commands()) {
      drawn.push_back(command);
      if (command.kind == DrawCommand::Kind::Picture && command.picture.picture == picture) break;
    }
    return drawn;
  }

  /// Every rays picture the next frame draws, and whether each is upright.
  std::vector<std::pair<std::string, bool>> RaysDrawn() {
    DrawList list;
    CollectDrawList(world(), list);
    std::vector<std::pair<std::string, bool>> rays;
    for (const DrawCommand& command : list.Commands()) {
      if (command.kind != DrawCommand::Kind::Picture || !command.picture.picture.starts_with("ui/rays")) continue;
      const Affine& transform = command.placement.transform;
      rays.emplace_back(command.picture.picture, transform.b == 0 && transform.c == 0);
    }
    return rays;
  }
};

TEST_F(HomeDrawingTest, TheRaysTurnClockwiseThroughEveryUprightFrameOneAtATime) {
  OpenHome();
  std::vector<std::string> shown;
  for (int frame = 0; frame < 150; ++frame) {
    const auto rays = RaysDrawn();
    ASSERT_EQ(rays.size(), 1u) << "frame " << frame;
    EXPECT_TRUE(rays.front().second) << rays.front().first << " is turned";
    if (shown.empty() || shown.back() != rays.front().first) shown.push_back(rays.front().first);
    game->Step();
  }
  // Two and a half seconds at a turn in 24 s: 37.5 degrees, a frame a degree, 30 frames a cycle.
  ASSERT_GE(shown.size(), 37u);
  auto number = [](const std::string& picture) { return std::stoi(picture.substr(picture.rfind('/') + 1)); };
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(number(shown[i]), (number(shown[i - 1]) + 1) % 30) << shown[i];
}

TEST_F(HomeDrawingTest, UnderTheOpenShopNothingMovesAndTheHomeMovesAgainOnceItCloses) {
  OpenHome();
  const std::vector<DrawCommand> home = DrawnUpTo("ui/popup-panel");
  game->StepSeconds(0.5f);
  ASSERT_NE(DrawnUpTo("ui/popup-panel"), home) << "the home breathes while nothing covers it";

  TapAndSettle("btn-skin");
  const std::vector<DrawCommand> covered = DrawnUpTo("ui/popup-panel");
  ASSERT_EQ(covered.back().picture.picture, "ui/popup-panel");
  for (int frame = 0; frame < 90; ++frame) {
    game->Step();
    ASSERT_EQ(DrawnUpTo("ui/popup-panel"), covered) << "frame " << frame;
  }

  TapAndSettle("PopupSkin/content/btn-close");
  const std::vector<DrawCommand> uncovered = DrawnUpTo("ui/popup-panel");
  game->StepSeconds(0.5f);
  EXPECT_NE(DrawnUpTo("ui/popup-panel"), uncovered);
}

}  // namespace
}  // namespace kf

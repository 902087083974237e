// The on-screen message: one box at a time, up for three seconds of real time.

#include "engine/render/draw_collector.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

// Builds a fresh draw list from the world, so the tests check what would be painted and not only
// what the manager says.
bool Draws(World& world, std::string_view text) {
  DrawList list;
  CollectDrawList(world, list);
  for (const DrawCommand& command : list.Commands())
    if (command.kind == DrawCommand::Kind::Text && command.text.text == text) return true;
  return false;
}

TEST_F(ServicesTest, AMessageWhileOneShowsIsDroppedNotQueued) {
  Install();
  MessageManager::Show("first");
  game.StepSeconds(1.0f);
  MessageManager::Show("second");
  EXPECT_EQ(Messages().Message(), "first");

  // 1.0 + 1.9 is 2.9 seconds after "first"; the next step makes 3.1. The dropped message must not
  // have restarted the three seconds.
  game.StepSeconds(1.9f);
  EXPECT_TRUE(Draws(game.world(), "first"));
  game.StepSeconds(0.2f);
  EXPECT_FALSE(Messages().IsShowing());
  EXPECT_FALSE(Draws(game.world(), "first"));
  game.StepSeconds(3.0f);
  EXPECT_FALSE(Draws(game.world(), "second")) << "the dropped message never comes back";

  MessageManager::Show("third");
  EXPECT_TRUE(Draws(game.world(), "third"));
}

TEST_F(ServicesTest, AMessageOutlastsAPausedGameClockButNoLonger) {
  MessageManager::Show("made on first use");
  // With the game clock at a standstill, a countdown in game time would never finish.
  game.world().Time().timeScale = 0.0f;
  game.StepSeconds(2.9f);
  EXPECT_TRUE(Messages().IsShowing());
  game.StepSeconds(0.2f);
  EXPECT_FALSE(Messages().IsShowing());
}

}  // namespace
}  // namespace kf::test

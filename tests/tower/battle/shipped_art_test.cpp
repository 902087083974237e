// The battle with the shipped figures: every animation, skin, bone and slot the battle asks
// for exists, so a whole level plays without a single complaint from the figures.

#include <gtest/gtest.h>

#include <string>

#include "battle_level.h"
#include "tower/blue_player.h"

namespace kf::test {
namespace {

TEST(ShippedArt, ALevelPlaysWithoutAnyFigureComplaint) {
  TestWorld t;
  LogCapture log;
  BattleLevel level(t,
                    Level(100, {{Floor({{"enemy-1", 1}, {"archer-3", 1}, {"boss-2", 1}}),
                                 Floor({{"enemy-5", 1, 9}, {"alphabet-d", 1}, {"ally-2", 0}}),
                                 Floor({{"weapon-9", 1}, {"object-treasure", 10}, {"object-key-x", 0}}, "", true),
                                 Floor({{"archer-1", 1}}, "object-key-x")}}),
                    BattleArt{});
  for (int drop = 0; drop < 3; ++drop) level.Play(0, 0);
  for (int drop = 0; drop < 3; ++drop) level.Play(0, 1);
  for (int drop = 0; drop < 3; ++drop) level.Play(0, 2);
  level.Play(0, 3);
  EXPECT_EQ(level.gamesWon, 1);
  for (const std::string& line : log.Lines())
    if (line.starts_with("figure ")) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace kf::test

// A boss level in the level scene: the castles give way to the race, the race waits for the
// level to be paid, and its end goes through the level's own win and try-again screens.

#include <gtest/gtest.h>

#include "core/main_model.h"
#include "tower/boss/minigame_boss.h"
#include "tower/level/game_play_scene.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

// The race's slot in the catalogue and also the level that SetCatalogue opens; it must stay below
// the eight entries OpenRace makes.
constexpr int kIndex = 4;

// Without an argument the requirement stays empty, and the race then starts without a payment.
CastleModeConfig Race(RequireCondition require = {}) {
  CastleModeConfig level;
  level.levelType = "boss";
  level.countTime = 40;
  level.gold = 100;
  level.require = require;
  return level;
}

class BossLevelTest : public LevelSceneTest {
 protected:
  void OpenRace(const CastleModeConfig& race) {
    std::vector<CastleModeConfig> levels(8, EasyLevel());
    levels[kIndex] = race;
    SetCatalogue(levels, kIndex, kIndex);
    Open();
    // The first step after opening lets the scene run a frame before a test looks at what it
    // shows.
    world->Step();
  }
  bool WaitUntilRacing(float seconds) {
    for (int frame = 0; frame < int(seconds * 60.0f); ++frame) {
      // Race() is tested before use because it can be null while the scene is still setting up; 6
      // s means at most 360 steps.
      if (player->Race() && player->Race()->Ready()) return true;
      world->Step();
    }
    return false;
  }
};

TEST_F(BossLevelTest, TheRaceReplacesTheCastlesWaitsForThePriceAndItsWinShowsTheWinScreen) {
  MainModel::totalGold = 1000;
  OpenRace(Race({.gold = 300}));
  EXPECT_FALSE(Shown("game")) << "no castles are built for a race";
  EXPECT_TRUE(Shown("boss-race"));
  ASSERT_TRUE(WaitUntilShown("popup-level-challenge", 6.0f)) << "the race asks for its price after the opening";
  // A further 2 s with the price unpaid shows that the race is held, not merely slow.
  world->StepSeconds(2.0f);
  EXPECT_FALSE(player->Race()->Ready()) << "the count-down waits for the payment";
  TapOn(*Find("popup-level-challenge")->Find("content/btn-cost-money"));
  EXPECT_EQ(MainModel::totalGold, 700);
  ASSERT_TRUE(WaitUntilRacing(6.0f));

  ASSERT_TRUE(player->PlayRaceByTheLights(60.0f));
  EXPECT_EQ(player->Outcome(), SimulationOutcome::Win);
  EXPECT_TRUE(WaitUntilShown("screen-win", 6.0f));
}

TEST_F(BossLevelTest, HoldingThroughASearchLosesToTheTryAgainPanel) {
  OpenRace(Race());
  ASSERT_TRUE(WaitUntilRacing(8.0f)) << "a free race starts right after the opening";
  player->Hold();
  // The hold lasts throughout; the 1200 frames (20 s) are a bound for a race that is never
  // decided.
  for (int frame = 0; frame < 20 * 60 && !player->Decided(); ++frame) world->Step();
  player->Lift();
  EXPECT_EQ(player->Outcome(), SimulationOutcome::Lose);
  EXPECT_TRUE(WaitUntilShown("popup-try-again", 4.0f)) << "a boss level is a challenge level";
  EXPECT_FALSE(scene().LockClickButton());
}

}  // namespace
}  // namespace kf::test

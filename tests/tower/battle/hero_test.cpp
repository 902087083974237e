// The hero: the fight by power, the archers' volley, the power label's count, growth, the bonus
// sweep, the automatic last fight and the goals that end a castle, all by real drags.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_level.h"
#include "core/main_model.h"
#include "core/string_extensions.h"
#include "engine/ui/text.h"
#include "engine/core/object.h"
#include "tower/actors/red_enemy.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/floor_node.h"
#include "tower/slot.h"
#include "tower/tap_battle_controller.h"
#include "tower/target.h"

namespace kf::test {
namespace {

// Most rules of the fight are written as tables: a case gives a starting power, floors and a
// series of drops, and PlayCase plays them on a fresh level, comparing the power after each. Where
// timing or the number of events matters, a test drives the level itself with DropOn and Settle.
// Outcomes are read from the hero's power and state and from the level's counts of games won and
// lost. Tuning values are shared and are set after the level is built but before the drop they
// affect.
struct Drop {
  int floor;
  int power;  ///< expected once the drop has played out
};

// The drops are played in order on the same level, so each expected power builds on the one
// before; lost describes the state after the last drop.
struct BattleCase {
  const char* name;
  int power;
  std::vector<FloorConfig> floors;
  std::vector<Drop> drops;
  bool lost;
};

// The loss is compared as a count and not as a flag, so a level that reported its loss twice would
// fail.
void PlayCase(const BattleCase& c, std::string levelType = "normal") {
  TestWorld t;
  BattleLevel level(t, Level(c.power, {c.floors}, "Kill enemies", std::move(levelType)));
  for (const Drop& drop : c.drops) {
    level.Play(0, drop.floor);
    EXPECT_EQ(level.power(), drop.power) << c.name;
  }
  EXPECT_EQ(level.gamesLost, c.lost ? 1 : 0) << c.name;
  EXPECT_EQ(level.hero().state() == BluePlayer::State::Die, c.lost) << c.name;
}

// A win adds the enemy's point, and then the archers still alive subtract theirs together: 11 + 10
// = 21, less 5 and 6, leaves 10. If their total reaches the power, as 10 + 11 does at 21, the hero
// dies and the power stays at 21. A beaten archer drops out: 12 + 5 - 6 = 11, then 11 + 6 = 17
// with nobody left to shoot.
TEST(Fight, PowerDecidesAndArchersShootAfterAWin) {
  const BattleCase cases[] = {
      {"a tie loses", 10, {Floor({{"enemy-1", 10}}), Floor({{"enemy-1", 1}})}, {{0, 10}}, true},
      {"more power absorbs the point", 11, {Floor({{"enemy-1", 10}}), Floor({{"enemy-1", 1}})}, {{0, 21}}, false},
      {"archers 5 and 6 after a win at 21 leave 10",
       11,
       {Floor({{"enemy-1", 10}}), Floor({{"archer-1", 5}}), Floor({{"archer-2", 6}})},
       {{0, 10}},
       false},
      {"archers totalling the power kill",
       11,
       {Floor({{"enemy-1", 10}}), Floor({{"archer-1", 10}}), Floor({{"archer-2", 11}})},
       {{0, 21}},
       true},
      {"archers above the power kill", 11, {Floor({{"enemy-1", 10}}), Floor({{"archer-1", 30}})}, {{0, 21}}, true},
      {"an archer fought shoots no more",
       12,
       {Floor({{"archer-1", 5}}), Floor({{"archer-2", 6}}), Floor({{"enemy-1", 1}})},
       {{0, 11}, {1, 17}},
       false},
  };
  for (const BattleCase& c : cases) PlayCase(c);
}

// Division drops the remainder, 25 / 4 = 6, and a zero divisor sets the power to 0 and kills.
// Multiplying by 0 leaves the hero alive at 0, but the next enemy, also 0, makes a tie, and a tie
// loses. The pickup case runs 10 + 5 = 15, less the archer's 4, which is 11.
TEST(Pickup, ObjectsActOnThePowerAndArchersShootAfterThem) {
  const BattleCase cases[] = {
      {"multiply", 25, {Floor({{"object-food", 3}}), Floor({{"enemy-1", 1}})}, {{0, 75}}, false},
      {"divide truncates", 25, {Floor({{"object-boom", 4}}), Floor({{"enemy-1", 1}})}, {{0, 6}}, false},
      {"subtract below zero kills", 25, {Floor({{"object-flax", 30}}), Floor({{"enemy-1", 1}})}, {{0, -5}}, true},
      {"divide by 0 kills", 25, {Floor({{"object-boom", 0}}), Floor({{"enemy-1", 1}})}, {{0, 0}}, true},
      {"multiply by 0 lives until the next fight",
       25,
       {Floor({{"object-shield", 0}}), Floor({{"enemy-1", 0}})},
       {{0, 0}, {1, 0}},
       true},
      {"a pickup lets the archers shoot", 10, {Floor({{"weapon", 5}}), Floor({{"archer-1", 4}})}, {{0, 11}}, false},
  };
  for (const BattleCase& c : cases) PlayCase(c);
}

TEST(Fight, BeatingTheLastArcherFiresNoArrowAndCountsTheLabelOnce) {
  TestWorld t;
  BattleLevel level(t, Level(11, {{Floor({{"archer-1", 10}}), Floor({{"enemy-1", 1}})}}));
  level.DropOn(0, 0);
  // This is just past the half second the count takes. A second count started by a volley would
  // still be running and the label would not yet read 21.
  level.Settle(0.55f);
  EXPECT_EQ(level.label(), "21");  // one count of 0.5 s, not restarted by a volley
  level.Settle(2.0f);
  EXPECT_EQ(t.platform().audio.PlayCount("slash"), 0);
  EXPECT_FALSE(level.hero().GetObject().Find("effect-blood")->ActiveSelf());
}

TEST(Pickup, ArchersAlreadyBeatenDoNotShoot) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"archer-1", 1}, {"weapon", 5}}), Floor({{"enemy-1", 1}})}}));
  level.Play(0, 0);
  ASSERT_EQ(level.power(), 11);
  // The archer was beaten by the first drop, so the weapon gives the full 11 + 5 = 16; a shot from
  // it would have left 15.
  level.Play(0, 0);  // the hero now stands on the beaten archer's place
  EXPECT_EQ(level.power(), 16);
  EXPECT_EQ(t.platform().audio.PlayCount("slash"), 0);
}

TEST(Label, CountsToThePowerInHalfASecondFromWhatItShows) {
  struct CountCase {
    int32_t gain;
    size_t updates;   ///< changes of the label, the first one at once
    uint64_t frames;  ///< frames between two changes, at most
    int32_t step;     ///< the change at each update but the last
  };
  // 10 to 21: 11 updates about 0.045 s apart. 10 to 1,010: an interval shorter than a frame,
  // so one update a frame with a larger step.
  for (const CountCase& c : {CountCase{11, 11, 3, 1}, CountCase{1000, 31, 1, 33}}) {
    TestWorld t;
    BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}})}}));
    // The label shows grouped text, so it is turned back into a number for measuring the steps.
    const auto shown = [&] { return StringExtensions::GetBigNumberFormatted(level.label()); };
    // The gain is applied directly, with no fight, so that the count starts at a known frame.
    level.hero().UpgradeChooseWeapon(c.gain);
    // The first entry is read before any frame has run and already holds the first change: 11 for
    // the small gain, 43 for the large one. From 43, 29 more steps of 33 reach 1000, and a last
    // step of 10 gives 1010, making 31 entries.
    std::vector<std::pair<uint64_t, int32_t>> updates{{t.world().Time().frameCount, shown()}};
    // Sixty frames run well past the end of the count, so a label that overshot or kept changing
    // would add entries.
    for (int frame = 0; frame < 60; ++frame) {
      t.Step();
      if (shown() != updates.back().second) updates.emplace_back(t.world().Time().frameCount, shown());
    }
    ASSERT_EQ(updates.size(), c.updates) << c.gain;
    EXPECT_EQ(updates.back().second, 10 + c.gain);
    EXPECT_EQ(level.label(), GroupedNumber(10 + c.gain));
    for (size_t i = 1; i < updates.size(); ++i) {
      EXPECT_LE(updates[i].first - updates[i - 1].first, c.frames) << c.gain << " update " << i;
      // The last change is exempt because it covers only what is left, as with the 10 that ends
      // the count to 1010.
      if (i + 1 < updates.size()) {
        EXPECT_EQ(updates[i].second - updates[i - 1].second, c.step) << c.gain << " update " << i;
      }
    }
  }
}

// The enemy of 50 is there to stay: the hero beats the first one, 30 + 1 = 31, and waits beside
// it, so the two labels can be compared on one floor. The heights may differ by up to 5 units.
TEST(Label, StandsOnTheHerosOwnFloorAtTheEnemiesHeight) {
  TestWorld t;
  BattleLevel level(t, Level(30, {{Floor({{"enemy-1", 1}, {"enemy-1", 50}}), Floor({{"enemy-1", 5}})}}));
  level.Play(0, 0);
  ASSERT_EQ(level.power(), 31);
  const Vec2 number = level.hero().label()->GetObject().Transform().WorldPosition();
  EXPECT_TRUE(level.floor(0, 0).GetObject().Transform().ContainsWorldPoint(number));
  EXPECT_FALSE(level.floor(0, 1).GetObject().Transform().ContainsWorldPoint(number));
  const Target* waiting = level.occupant(0, 0, 2);
  ASSERT_TRUE(waiting && waiting->PointLabel());
  EXPECT_NEAR(number.y, waiting->PointLabel()->GetObject().Transform().WorldPosition().y, 5.0f);
}

TEST(Growth, TheHeroGrowsOnceAtTheThresholdAndNeverShrinks) {
  struct GrowthCase {
    int64_t threshold;
    float scaleAfterWin;
  };
  // A threshold of 0 means no growth at all, even though 21 exceeds it. With 20 the win at 21
  // scales the hero to 1.2, and with 50 the same win is not enough.
  for (const GrowthCase& c : {GrowthCase{0, 1.0f}, GrowthCase{20, 1.2f}, GrowthCase{50, 1.0f}}) {
    TestWorld t;
    BattleLevel level(t,
                      Level(11, {{Floor({{"enemy-1", 10}}), Floor({{"object-flax", 15}}), Floor({{"enemy-1", 1}})}}));
    MainModel::tuning.pointToScaleHero = c.threshold;
    level.Play(0, 0);
    ASSERT_EQ(level.power(), 21);
    EXPECT_FLOAT_EQ(level.hero().GetObject().Transform().localScale.x, c.scaleAfterWin) << c.threshold;
    // The trap takes the power to 21 - 15 = 6, back under the threshold of 20, and the scale must
    // not follow it down.
    level.Play(0, 1);
    ASSERT_EQ(level.power(), 6);
    EXPECT_FLOAT_EQ(level.hero().GetObject().Transform().localScale.x, c.scaleAfterWin) << c.threshold;
    // The growth has to reach the base scale as well as the current one.
    EXPECT_FLOAT_EQ(level.hero().scaleBase().x, c.scaleAfterWin) << c.threshold;
  }
}

// Place 2 is a gap and place 3 holds the last enemy. After the first win at 11 the hero moves by
// itself to place 2, fights for 11 + 3 = 14 and wins the game, with no second drop.
TEST(AutoEnd, TheLastOccupantInTheLastPlaceIsFoughtWithoutADrag) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}, {}, {"enemy-1", 3}})}}));
  FloorNode& floor = level.floor(0, 0);
  level.DropOn(0, 0);
  level.Settle(0.3f);
  ASSERT_EQ(level.power(), 11);
  level.Settle(0.6f);  // 0.65 s after the first fight ended the hero sets off
  EXPECT_EQ(level.power(), 11);
  EXPECT_EQ(level.hero().state(), BluePlayer::State::Moving);
  level.Settle(3.0f);
  EXPECT_EQ(level.power(), 14);
  EXPECT_EQ(level.hero().GetObject().Parent(), &floor.GetSlot(2)->GetObject());
  EXPECT_EQ(level.gamesWon, 1);
}

// The first floor is the same as in the automatic case, but an enemy on another floor leaves the
// player a choice, so even after 5 s the hero stays Idle at 11.
TEST(AutoEnd, TwoFloorsLeftWaitForADrag) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}, {}, {"enemy-1", 3}}), Floor({{"enemy-1", 1}})}}));
  level.Play(0, 0, 5.0f);
  EXPECT_EQ(level.power(), 11);
  EXPECT_EQ(level.hero().state(), BluePlayer::State::Idle);
}

TEST(Goals, TheLastCastleFallsAsSoonAsItsGoalIsMet) {
  struct GoalCase {
    const char* goal;
    std::vector<std::vector<FloorConfig>> castles;
    int castle;  ///< where the hero takes the first floor's occupant
    int gamesWon;
  };
  // The enemy of 5 left on the upper floor tells the goals apart: a rescue or a treasure ends the
  // game despite it, while "Kill enemies" does not. The last row has a second castle, so saving
  // the ally in the first one wins nothing yet.
  const GoalCase cases[] = {
      {"Save ally", {{Floor({{"ally", 0}}), Floor({{"enemy-1", 5}})}}, 0, 1},
      {"Find treasure", {{Floor({{"object-treasure", 30}}), Floor({{"enemy-1", 5}})}}, 0, 1},
      {"Kill enemies", {{Floor({{"ally", 0}}), Floor({{"enemy-1", 5}})}}, 0, 0},
      {"Save ally", {{Floor({{"ally", 0}}), Floor({{"enemy-1", 5}})}, {Floor({{"enemy-1", 5}})}}, 0, 0},
  };
  for (const GoalCase& c : cases) {
    TestWorld t;
    BattleLevel level(t, Level(10, c.castles, c.goal));
    level.Play(c.castle, 0);
    EXPECT_EQ(level.gamesWon, c.gamesWon) << c.goal << " with " << c.castles.size() << " castles";
    EXPECT_EQ(level.castlesWon, c.gamesWon) << c.goal;
  }
}

TEST(BonusSweep, OneDropSetsOffEveryObjectOfTheFloor) {
  // Objects act in place order: (10 + 5) * 2 / 3 = 10. In the fatal case the first trap already
  // gives -10, but the sweep goes on through -30 to -25, and the loss is still counted once.
  const BattleCase cases[] = {
      {"every object acts in turn",
       10,
       {Floor({{"weapon", 5}, {"object-food", 2}, {"object-boom", 3}})},
       {{0, 10}},
       false},
      {"two fatal traps lose the level once",
       10,
       {Floor({{"object-flax", 20}, {"object-pillar", 20}, {"weapon", 5}})},
       {{0, -25}},
       true},
  };
  for (const BattleCase& c : cases) PlayCase(c, "bonus");
  TestWorld t;
  BattleLevel level(
      t, Level(10, {{Floor({{"weapon", 5}, {"object-food", 2}}), Floor({{"weapon", 1}})}}, "Kill enemies", "bonus"));
  level.DropOn(0, 0);
  // The hero stays on place 0 for the sweep. The objects act one after another, so the result, (10
  // + 5) * 2 = 30, is read only after 2 s.
  EXPECT_EQ(level.hero().GetObject().Parent(), &level.floor(0, 0).GetSlot(0)->GetObject());
  level.Settle(2.0f);
  EXPECT_EQ(level.power(), 30);
  EXPECT_EQ(level.hero().state(), BluePlayer::State::Idle);
  level.Play(0, 1);
  EXPECT_EQ(level.gamesWon, 1);
}

TEST(Fight, EachStrikePlaysItsOwnSound) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  level.Play(0, 0);
  int strikes = 0;
  // The strike sounds share the prefix "attack-", so clips are counted by prefix whichever strike
  // was played.
  for (const std::string& clip : t.platform().audio.Played()) strikes += clip.starts_with("attack-") ? 1 : 0;
  EXPECT_EQ(strikes, 1);
}

TEST(TapDuel, TheLastLivingBossIsMetWithADuelWhenTheSwitchIsOn) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"boss-1", 5}})}}));
  MainModel::tuning.useBossTap = true;
  int zooms = 0;
  int duels = 0;
  RedEnemy* opponent = nullptr;
  // Declared after the counters and the pointer that its listeners capture by reference, so it is
  // destroyed before them.
  ConnectionSet listening;
  listening += TapBattleController::onZoomToTarget.Subscribe([&] { ++zooms; });
  listening += TapBattleController::onInitTapBattle.Subscribe([&] { ++duels; });
  listening += TapBattleController::onReferenceAttackTapBattle.Subscribe(
      [&](BluePlayer*, RedEnemy* enemy) { opponent = enemy; });
  // The hero wins this one normally, 10 + 1 = 11, which leaves the boss as the last enemy and sets
  // up the duel.
  level.Play(0, 0);  // a boss still has company: an ordinary fight
  EXPECT_EQ(zooms, 0);
  EXPECT_EQ(level.power(), 11);
  level.DropOn(0, 1);
  level.Settle(0.1f);
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(duels, 1);
  // The duel must be given the boss standing on the floor, the very same object, and must be
  // announced only once.
  EXPECT_EQ(opponent, level.occupant(0, 1, 1));
  level.Settle(2.0f);
  EXPECT_EQ(level.power(), 11);  // the duel comes before the fight
  EXPECT_EQ(level.gamesWon, 0);
}

}  // namespace
}  // namespace kf::test

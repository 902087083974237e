/*
 * Checks the rules of a tower battle and the solver that searches them. Hand-built levels are
 * played drop by drop through TowerBattle to fix the arithmetic, volleys, locks and goals, and
 * LevelSolver is then held to the same rules. Random levels compare its verdict and win chance
 * with a brute-force walk over every order of drops, and its winning sequence is replayed on a
 * fresh battle. The remaining tests cover the text form of drops, the state budget, very deep
 * levels and the size limits of the level format.
 */
#include "tower/data/solver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "level_builders.h"
#include "tower/data/battle_model.h"
#include "tower/data/int32_math.h"

namespace kf {
namespace {

using test::Castle;
using test::Floor;
using test::Level;

// Plays `drops` ("0:0,0:1") and returns the battle for inspection.
TowerBattle Play(const CastleModeConfig& level, std::string_view drops, BattleOptions options = {}) {
  TowerBattle battle(level, options);
  // Malformed text makes value() throw, so a typing slip in a test fails it instead of quietly
  // playing nothing.
  const std::vector<DropPlace> places = ParseDrops(drops).value();
  for (const DropPlace& drop : places) {
    // Only a refused drop counts as a failure here; a drop that loses the battle is a valid
    // outcome, which the caller checks through lost().
    EXPECT_NE(battle.Drop(drop), StepResult::Refused) << drop.castle << ":" << drop.floor;
  }
  return battle;
}

TEST(Int32Math, WrapsAndTruncates) {
  EXPECT_EQ(int32::Add(INT_MAX, 1), INT_MIN);
  EXPECT_EQ(int32::Sub(INT_MIN, 1), INT_MAX);
  EXPECT_EQ(int32::Mul(65536, 65536), 0);
  EXPECT_EQ(int32::Mul(INT_MAX, 2), -2);
  EXPECT_EQ(int32::Div(7, 2), 3);
  EXPECT_EQ(int32::Div(-7, 2), -3);
  // A zero divisor yields 0 instead of trapping. INT_MIN / -1 needs its own rule too, since 2^31
  // does not fit and the plain C++ division is undefined.
  EXPECT_EQ(int32::Div(25, 0), 0);
  EXPECT_EQ(int32::Div(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(int32::Div(9, -1), -9);
}

TEST(DropRules, FightsNeedStrictlyMorePower) {
  // The enemy of 100 is never fought. It keeps the castle standing after the first win, so the
  // power of 11 + 10 = 21 can be read in mid-battle.
  const CastleConfig castle = Castle({Floor({{"enemy-1", 10}}), Floor({{"enemy-1", 100}})});
  EXPECT_TRUE(Play(Level(10, {castle}), "0:0").lost());
  const TowerBattle won = Play(Level(11, {castle}), "0:0");
  EXPECT_EQ(won.power(), 21);
  EXPECT_FALSE(won.lost());
}

TEST(DropRules, ObjectArithmetic) {
  struct Case {
    const char* type;
    int point;
    int power;  // before
    int after;  // power after, when the hero lives
    bool dies;
  };
  // Division truncates, 25 / 4 = 6, and a divisor of 0 or below kills. Subtraction kills when it
  // leaves nothing: 25 - 30 does, 25 - 24 = 1 does not. The wrapped weapon row shows that a
  // negative power reached by adding is not a death.
  const Case cases[] = {
      {"weapon-7", 5, 25, 30, false},         {"object-food", 3, 25, 75, false},
      {"object-shield", 0, 25, 0, false},  // a multiplier never kills, even down to 0
      {"object-boom", 4, 25, 6, false},       {"object-boom", 0, 25, 0, true},
      {"object-boom", -1, 25, 0, true},       {"object-flax", 30, 25, 0, true},
      {"object-pillar", 24, 25, 1, false},    {"object-treasure", 900, 25, 25, false},
      {"weapon", 1, INT_MAX, INT_MIN, false},  // 32-bit wrap-around, like the game
  };
  for (const Case& c : cases) {
    // A second floor keeps the castle from falling so the power can be read.
    const CastleModeConfig level = Level(c.power, {Castle({Floor({{c.type, c.point}}), Floor({{"enemy-1", 1}})})});
    const TowerBattle battle = Play(level, "0:0");
    EXPECT_EQ(battle.lost(), c.dies) << c.type << " " << c.point;
    // The expected power of a row that dies is not compared.
    if (!c.dies) {
      EXPECT_EQ(battle.power(), c.after) << c.type << " " << c.point;
    }
  }
}

TEST(DropRules, ArchersShootAfterFightsAndPickupsButNotRescues) {
  // Archers of 7 and 7 (or 7 and 6) wait on the upper floors; the hero first takes floor 0.
  const auto level = [](int secondArcher, std::string first) {
    return Level(
        10, {Castle({Floor({{std::move(first), 4}}), Floor({{"archer-1", 7}}), Floor({{"archer-2", secondArcher}})})});
  };
  EXPECT_TRUE(Play(level(7, "enemy-1"), "0:0").lost());  // 14 power against a volley of 14
  // 10 + 4 = 14, less a volley of 7 + 6 = 13, leaves 1. The volley above left exactly 0, which is
  // already a loss. The ally adds nothing and draws no fire, hence 10.
  EXPECT_EQ(Play(level(6, "enemy-1"), "0:0").power(), 1);
  EXPECT_EQ(Play(level(6, "weapon"), "0:0").power(), 1);
  EXPECT_EQ(Play(level(7, "ally"), "0:0").power(), 10);
  // Beating an archer: it no longer shoots, the other one does.
  EXPECT_EQ(Play(level(6, "enemy-1"), "0:1").power(), 11);
}

TEST(DropRules, AKeyOpensTheFloorLockedWithItsExactType) {
  const auto level = [](std::string key) {
    return Level(10, {Castle({Floor({{std::move(key), 0}}), Floor({{"enemy-1", 5}}, "object-key-2"),
                              Floor({{"enemy-1", 50}}, "object-key-3")})});
  };
  TowerBattle battle(level("object-key-2"));
  EXPECT_EQ(battle.OpenFloors(), (std::vector<int>{0}));
  // A refused drop must leave the battle as it was, because the same battle goes on with the key
  // next.
  EXPECT_EQ(battle.Drop({0, 1}), StepResult::Refused);
  EXPECT_EQ(battle.Drop({0, 0}), StepResult::Playing);
  // Floor 0 drops off the list once its key is taken, and floor 2 stays shut because its lock
  // names another key.
  EXPECT_EQ(battle.OpenFloors(), (std::vector<int>{1}));

  EXPECT_FALSE(LevelSolver().Solve(level("object-key")).winnable);
  EXPECT_FALSE(LevelSolver().Solve(level("object-key-2")).winnable);  // the boss floor stays shut
}

TEST(DropRules, TheLastCastleFallsAsSoonAsTheGoalIsMet) {
  // Castle 0 holds an ally: on an earlier castle a rescue is no win. On the last castle two
  // archers of 11 shoot 22, more than the hero's 21, until one of them falls.
  const auto level = [](std::string goal) {
    return Level(20,
                 {Castle({Floor({{"ally", 1}}), Floor({{"enemy-1", 1}})}),
                  Castle({Floor({{"object-treasure", 50}}), Floor({{"ally-1", 1}}), Floor({{"archer-1", 11}}),
                          Floor({{"archer-2", 11}}), Floor({{"object-boom", 0}})})},
                 std::move(goal));
  };
  struct Case {
    const char* goal;
    std::string_view drops;  // played in order; only the last one wins
  };
  // For the treasure, the first archer gives 21 + 11 = 32 and the other shoots it back to 21; the
  // second gives 32 with nobody left to shoot, so the chest can be taken.
  const Case cases[] = {
      {"Save ally", "0:0,0:1,1:1"},              // the rescue ends it with the archers alive
      {"Find treasure", "0:0,0:1,1:2,1:3,1:0"},  // archers first, or the volley after the chest kills
      {"Kill enemies", "0:0,0:1,1:2,1:3"},       // the objects left behind do not matter
      {"Cut scene", "0:0,0:1,1:2,1:3"},          // judged as Kill enemies
  };
  for (const Case& c : cases) {
    TowerBattle battle(level(c.goal));
    const std::vector<DropPlace> drops = ParseDrops(c.drops).value();
    for (std::size_t i = 0; i < drops.size(); ++i) {
      const StepResult result = battle.Drop(drops[i]);
      // Checking each result, not just the last, also catches a battle that ends too early.
      EXPECT_EQ(result, i + 1 == drops.size() ? StepResult::Won : StepResult::Playing) << c.goal << " drop " << i;
    }
    EXPECT_TRUE(LevelSolver().Solve(level(c.goal)).winnable) << c.goal;
  }
  // Taking the chest first leaves 21 against a volley of 22.
  EXPECT_TRUE(Play(level("Find treasure"), "0:0,0:1,1:0").lost());
}

TEST(DropRules, TheLoneLastOccupantIsFoughtWithoutADrop) {
  const CastleModeConfig level =
      Level(10, {Castle({Floor({{"weapon", 1}, {"enemy-1", 3}})})}, "Kill enemies", "cutscene");
  TowerBattle automatic(level);
  EXPECT_EQ(automatic.Drop({0, 0}), StepResult::Won);
  // Actions count objects dealt with, not drops: one drop took the weapon and then fought the
  // enemy that was left.
  EXPECT_EQ(automatic.actions(), 2);

  // With the boss girl scenes on, the same last enemy needs a drop of its own.
  TowerBattle manual(level, {.bossGirlScenes = true});
  EXPECT_EQ(manual.Drop({0, 0}), StepResult::Playing);
  EXPECT_EQ(manual.Drop({0, 0}), StepResult::Won);

  // Alone in its floor's last place, but not the level's last: it waits for a drop, as in play.
  for (const CastleModeConfig& more :
       {Level(10, {Castle({Floor({{"weapon", 1}, {"enemy-1", 3}}), Floor({{"enemy-1", 2}})})}),
        Level(10, {Castle({Floor({{"weapon", 1}, {"enemy-1", 3}})}), Castle({Floor({{"enemy-1", 2}})})})}) {
    // The first level leaves another floor standing, the second another castle. Either is enough
    // to stop the automatic fight, so the enemy of 3 takes a second drop.
    TowerBattle waits(more);
    EXPECT_EQ(waits.Drop({0, 0}), StepResult::Playing);
    EXPECT_EQ(waits.actions(), 1);
    EXPECT_EQ(waits.Drop({0, 0}), StepResult::Playing);
    EXPECT_EQ(waits.actions(), 2);
  }
}

TEST(DropRules, WithTheBossGirlEndingEveryCastleMustBeCleared) {
  const CastleModeConfig level =
      Level(10, {Castle({Floor({{"enemy-1", 1}}), Floor({{"object-boom", 0}})})}, "Kill enemies", "cutscene");
  // Beating the enemy meets the goal and the bomb can stay. With the scenes on, the bomb must be
  // taken as well, and its 0 kills in either order.
  EXPECT_TRUE(LevelSolver().Solve(level).winnable);
  EXPECT_FALSE(LevelSolver({.bossGirlScenes = true}).Solve(level).winnable);
}

TEST(DropRules, BonusLevelsSweepAWholeFloorWithoutVolleys) {
  const CastleModeConfig level = Level(10,
                                       {Castle({Floor({{"object-food", 2}, {"object-flax", 15}, {"archer-1", 99}}),
                                                Floor({{"weapon", 3}, {"object-pillar", 20}})})},
                                       "Kill enemies", "bonus");
  TowerBattle battle(level);
  EXPECT_EQ(battle.Drop({0, 0}), StepResult::Playing);
  EXPECT_EQ(battle.power(), 5);                      // 10 x2 - 15, the archer swept aside
  EXPECT_EQ(battle.Drop({0, 1}), StepResult::Lost);  // 5 + 3 - 20
  // The other order fails too: 10 + 3 - 20 is below zero on the upper floor.
  EXPECT_FALSE(LevelSolver().Solve(level).winnable);
}

TEST(DropRules, CastlesThatCanNeverFall) {
  const CastleModeConfig cases[] = {
      Level(10, {}),                                                        // no castle at all
      Level(10, {Castle({Floor({{"enemy-1", 1}})}), Castle({Floor({})})}),  // nothing to take
      Level(10, {Castle({Floor({{"rock", 1}})})}),                          // unplayable occupant
      Level(10, {Castle({Floor({{"enemy-1", 1}}, "object-key")})}),         // locked for good
  };
  for (const CastleModeConfig& level : cases) {
    const SolveResult result = LevelSolver().Solve(level);
    EXPECT_FALSE(result.winnable) << nlohmann::json(level).dump();
    // An unwinnable level carries no partial sequence that a caller could mistake for a solution.
    EXPECT_TRUE(result.drops.empty());
  }
}

TEST(Solver, FiguresOfASmallCastle) {
  // 10 beats 7 (margin 3), then 17 beats 12 (margin 5); 12 first loses.
  const SolveResult result =
      LevelSolver().Solve(Level(10, {Castle({Floor({{"enemy-1", 7}}), Floor({{"enemy-1", 12}})})}));
  EXPECT_TRUE(result.winnable);
  EXPECT_EQ(FormatDrops(result.drops), "0:0,0:1");
  EXPECT_EQ(result.actions, 2);
  // Both floors are open at the start, but only the one with the 7 leads to a win. A random player
  // picks it half the time and then has a single choice left, hence the chance of 0.5.
  EXPECT_EQ(result.firstDrops, 2);
  EXPECT_EQ(result.winningFirstDrops, 1);
  EXPECT_DOUBLE_EQ(result.randomWinChance, 0.5);
  // The tightest fight is the one with the smallest margin, 10 - 7 = 3, reported with the power
  // held going into it.
  EXPECT_EQ(result.tightest.margin, 3);
  EXPECT_EQ(result.tightest.power, 10);
}

TEST(Solver, PrefersTheOrderThatKeepsTheMostMargin) {
  // Either order wins; taking the weapon first keeps the hero further from the enemy's 9.
  const SolveResult result = LevelSolver().Solve(
      Level(10, {Castle({Floor({{"enemy-1", 9}}), Floor({{"weapon", 5}})}), Castle({Floor({{"enemy-1", 1}})})}));
  EXPECT_EQ(FormatDrops(result.drops), "0:1,0:0,1:0");
  // Weapon first gives 15 - 9 = 6; enemy first would give only 10 - 9 = 1. The last fight, 24
  // against 1, is looser than either.
  EXPECT_EQ(result.tightest.margin, 6);
  EXPECT_DOUBLE_EQ(result.randomWinChance, 1.0);
  // Without a fight there is no margin to report, which any() tells apart from a margin of 0.
  EXPECT_FALSE(LevelSolver().Solve(Level(10, {Castle({Floor({{"weapon", 5}})})})).tightest.any());
}

TEST(Solver, RacesAndOversizedCastles) {
  CastleModeConfig race;
  // A race needs no castles and counts as winnable without a sequence of drops.
  race.levelType = "boss";
  EXPECT_TRUE(LevelSolver().Solve(race).race);
  EXPECT_TRUE(LevelSolver().Solve(race).winnable);

  CastleConfig tall;
  // One floor over the limit of the battle rules must come back with a reason in unsupported, so
  // that it does not look like an ordinary unwinnable level.
  tall.floors.assign(BattleRules::kMaxFloors + 1, Floor({{"enemy-1", 1}}));
  const SolveResult result = LevelSolver().Solve(Level(10, {tall}));
  EXPECT_FALSE(result.winnable);
  EXPECT_FALSE(result.unsupported.empty());
}

TEST(Solver, DropsTextRoundTrips) {
  const std::vector<DropPlace> drops{{0, 0}, {0, 1}, {1, 0}, {12, 15}};
  EXPECT_EQ(FormatDrops(drops), "0:0,0:1,1:0,12:15");
  EXPECT_EQ(ParseDrops("0:0,0:1,1:0,12:15"), drops);
  // Empty text is a valid list of no drops, distinct from the nullopt that malformed text gives.
  EXPECT_EQ(ParseDrops(""), std::vector<DropPlace>{});
  for (const std::string_view bad : {"0", "0:", ":1", "0:1,", "0:1;1:0", "-1:0", "a:b"}) {
    EXPECT_FALSE(ParseDrops(bad).has_value()) << bad;
  }
}

// Random small levels: the memoised search must agree with playing out every order of drops,
// and its own winning sequence must win when replayed drop by drop.
class RandomLevels {
 public:
  explicit RandomLevels(unsigned seed) : random_(seed) {}

  // Every draw advances the one generator, so adding, removing or reordering a draw changes all
  // the levels that follow. At most 2 castles of 3 floors with 2 occupants each come out, which
  // keeps playing every order affordable: up to 90 orders per castle, 8,100 for two.
  CastleModeConfig Next() {
    static const char* kTypes[] = {"enemy-1",     "enemy-2",         "boss-1",      "archer-1",
                                   "ally",        "weapon",          "object-food", "object-flax",
                                   "object-boom", "object-treasure", "object-key",  "object-key-2"};
    static const char* kGoals[] = {"Kill enemies", "Save ally", "Find treasure"};
    // Listing normal twice gives it half of the levels, and the other two types a quarter each.
    static const char* kLevelTypes[] = {"normal", "normal", "bonus", "cutscene"};
    CastleModeConfig level;
    level.player.point = Int(1, 30);
    level.goal = kGoals[Int(0, 2)];
    level.levelType = kLevelTypes[Int(0, 3)];
    for (int c = Int(1, 2); c > 0; --c) {
      CastleConfig castle;
      for (int f = Int(1, 3); f > 0; --f) {
        FloorConfig floor;
        // About one floor in six is locked. Nothing ensures that its key exists, so levels that
        // can never be won turn up as well.
        if (Int(0, 5) == 0) floor.locked = Int(0, 1) ? "object-key" : "object-key-2";
        // Fills the floor from its last slot backwards without gaps: a draw of 2 starts at slot 1
        // and fills 1 and 2, while a draw of 0 starts at 3 and leaves the floor empty.
        for (int s = 3 - Int(0, 2); s < 3; ++s) {
          floor.Slot(s).type = kTypes[Int(0, 11)];
          // The range reaches below zero so that bombs of 0 and -1 and negative points are tried
          // too.
          floor.Slot(s).point = Int(-1, 25);
        }
        castle.floors.push_back(floor);
      }
      level.castles.push_back(castle);
    }
    return level;
  }

 private:
  // Both bounds are inclusive, so an index into a table of n entries is drawn from 0 to n - 1.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
  std::mt19937 random_;
};

struct Exhaustive {
  bool win = false;
  double chance = 0;
};

// Has no test for a loss: a lost or stuck battle must report no open floors, which skips the loop
// and returns no win and a chance of 0. A lost battle that still listed floors would keep the
// recursion going.
Exhaustive PlayEveryOrder(const TowerBattle& battle) {
  if (battle.won()) return {true, 1};
  const std::vector<int> open = battle.OpenFloors();
  Exhaustive result;
  for (const int floor : open) {
    // Each branch plays on its own copy, so one floor's drop cannot leak into the next.
    TowerBattle next = battle;
    next.Drop({battle.castle(), floor});
    const Exhaustive after = PlayEveryOrder(next);
    result.win = result.win || after.win;
    // Every open floor is equally likely, so each adds its share: with two floors, one sure win
    // and one sure loss give 0.5.
    result.chance += after.chance / static_cast<double>(open.size());
  }
  return result;
}

TEST(Solver, AgreesWithEveryOrderOfDropsAndItsSequenceWins) {
  RandomLevels levels(20240611);
  int winnable = 0;
  for (int i = 0; i < 300; ++i) {
    const CastleModeConfig level = levels.Next();
    const SolveResult solved = LevelSolver().Solve(level);
    const Exhaustive truth = PlayEveryOrder(TowerBattle(level));
    const std::string dump = nlohmann::json(level).dump();
    ASSERT_EQ(solved.winnable, truth.win) << dump;
    // The two sides may add the same fractions in a different order, so the chances are compared
    // with a tolerance.
    ASSERT_NEAR(solved.randomWinChance, truth.chance, 1e-9) << dump;
    if (!solved.winnable) continue;
    ++winnable;
    TowerBattle replay(level);
    for (const DropPlace& drop : solved.drops) ASSERT_NE(replay.Drop(drop), StepResult::Refused) << dump;
    EXPECT_TRUE(replay.won()) << dump;
    // Automatic fights are included in both counts, so this can exceed the number of drops.
    EXPECT_EQ(replay.actions(), solved.actions) << dump;
  }
  EXPECT_GT(winnable, 50);  // the generator of cases must exercise winning levels too
}

/// A castle of `floors` floors, each holding three weak enemies: every order of drops wins, so
/// the states multiply with every floor.
CastleConfig WideOpenCastle(int floors) {
  CastleConfig castle;
  for (int f = 0; f < floors; ++f) castle.floors.push_back(Floor({{"enemy-1", 1}, {"enemy-1", 1}, {"enemy-1", 1}}));
  return castle;
}

TEST(LevelSolver, ARecordPastTheStateBudgetIsTooLargeToProveNotAVerdict) {
  CastleModeConfig level = Level(1000, {});
  // Each floor has 3, 2, 1 or 0 enemies left, so 12 floors allow 4^12 = 16,777,216 positions,
  // against 64 for the 3 floors used below.
  level.castles = {WideOpenCastle(kMaxFloorsPerCastle)};
  const SolveResult solved = LevelSolver().Solve(level);
  EXPECT_TRUE(solved.tooLarge);
  EXPECT_FALSE(solved.winnable) << "a search cut short proves nothing";
  EXPECT_GE(solved.states, kSolverStateBudget);

  level.castles = {WideOpenCastle(3)};
  EXPECT_FALSE(LevelSolver().Solve(level).tooLarge);
  EXPECT_TRUE(LevelSolver().Solve(level).winnable);
  // The castle just proven winnable is given a budget of 10 states, so it is the budget that
  // decides and not the level.
  EXPECT_TRUE(LevelSolver({}, 10).Solve(level).tooLarge);
}

TEST(LevelSolver, ADeepRecordIsSearchedWithoutRecursion) {
  // 20,000 castles of one enemy each: a drop per castle, each one a level deeper.
  CastleModeConfig level = Level(100, {});
  // Built in memory, so the format's limit of 10 castles does not apply. A search with one call
  // per drop would need 20,000 nested frames and could exhaust the stack.
  level.castles.assign(20'000, Castle({Floor({{"enemy-1", 1}})}));
  const SolveResult solved = LevelSolver().Solve(level);
  EXPECT_TRUE(solved.winnable);
  EXPECT_EQ(solved.drops.size(), 20'000u);
}

TEST(LevelFormat, ARecordBeyondTheFormatsLimitsIsRefusedWithItsFigures) {
  struct Case {
    int castles;
    int floors;
    const char* message;
  };
  // The messages spell the limits out as text, so changing either constant means changing them
  // here too.
  const Case cases[] = {
      {kMaxCastlesPerLevel + 1, 1, "the level has 11 castles; a level holds at most 10"},
      {1, kMaxFloorsPerCastle + 1, "castle 0 has 13 floors; a castle holds at most 12"},
  };
  for (const Case& c : cases) {
    CastleModeConfig level = Level(10, {});
    level.castles.assign(static_cast<std::size_t>(c.castles), WideOpenCastle(c.floors));
    nlohmann::json text = level;
    std::optional<std::string> error;
    const CastleModeConfig read = ParseLevel(text.dump(), error);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(*error, c.message);
    EXPECT_EQ(read.nCastles(), 0) << "a refused record keeps its defaults";
  }
  CastleModeConfig largest = Level(10, {});
  // Both limits are inclusive: a level exactly at them still loads.
  largest.castles.assign(kMaxCastlesPerLevel, WideOpenCastle(kMaxFloorsPerCastle));
  std::optional<std::string> error;
  EXPECT_EQ(ParseLevel(nlohmann::json(largest).dump(), error).nCastles(), kMaxCastlesPerLevel);
  // The message after << is evaluated only when the check fails, which is when error holds a text
  // to read.
  EXPECT_FALSE(error.has_value()) << *error;
}

}  // namespace
}  // namespace kf

// The battle's rules live twice: in the hero and its castles, and in the solver's battle model.
// One table of levels and drops runs against both, so the two can never drift apart.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "battle_level.h"
#include "tower/data/battle_model.h"

namespace kf::test {
namespace {

// One row of the table: a level, the drops to make in order, and the outcome that both sides must
// reach. In a lost row the power is a filler, as neither side is asked for it.
struct TwinCase {
  std::string name;
  CastleModeConfig level;
  std::vector<DropPlace> drops;
  int32_t power;  ///< after the last drop, while the hero lives
  bool won;
  bool lost;
};

// GoogleTest finds this function by its name and argument type and prints the case's name in
// messages instead of its raw bytes.
void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

// Where a second fight follows, its enemy is one point below the power the first drop should
// leave, and an equal enemy kills, so a result that is too small loses. Examples: 10 x 3 = 30
// beats 29 and ends at 59; 10 / 3 is cut to 3, beats 2 and ends at 5. In the archer row 10 + 2 - 3
// leaves 9.
std::vector<TwinCase> Cases() {
  return {
      {"a fight won absorbs the enemy's point", Level(10, {{Floor({{"enemy-1", 5}})}}), {{0, 0}}, 15, true, false},
      {"an equal enemy kills", Level(5, {{Floor({{"enemy-1", 5}}), Floor({{"enemy-1", 1}})}}), {{0, 0}}, 0, false, true},
      {"a weapon adds", Level(10, {{Floor({{"weapon-7", 4}}), Floor({{"enemy-1", 13}})}}), {{0, 0}, {0, 1}}, 27, true, false},
      {"a shield multiplies", Level(10, {{Floor({{"object-shield", 3}}), Floor({{"enemy-1", 29}})}}), {{0, 0}, {0, 1}}, 59, true, false},
      {"a pillar subtracts", Level(10, {{Floor({{"object-pillar", 4}}), Floor({{"enemy-1", 5}})}}), {{0, 0}, {0, 1}}, 11, true, false},
      {"a bomb divides", Level(10, {{Floor({{"object-boom", 3}}), Floor({{"enemy-1", 2}})}}), {{0, 0}, {0, 1}}, 5, true, false},
      {"a bomb of 0 leaves nothing", Level(10, {{Floor({{"object-boom", 0}}), Floor({{"enemy-1", 1}})}}), {{0, 0}}, 0, false, true},
      {"archers shoot after a won fight",
       Level(10, {{Floor({{"enemy-1", 2}}), Floor({{"archer-1", 3}}), Floor({{"enemy-1", 1}})}}), {{0, 0}}, 9, false, false},
      {"the next castle is fought after the first falls",
       Level(10, {{Floor({{"enemy-1", 2}})}, {Floor({{"enemy-1", 11}})}}), {{0, 0}, {1, 0}}, 23, true, false},
  };
}

class TwinRules : public ::testing::TestWithParam<TwinCase> {};

// The model takes all drops at once, while the hero plays each one out in a world. Both are
// compared with the table and not with each other, so a failure tells which side is off.
TEST_P(TwinRules, TheHeroAndTheBattleModelAgree) {
  const TwinCase& c = GetParam();
  TowerBattle model(c.level);
  for (const DropPlace& drop : c.drops) model.Drop(drop);
  if (!c.lost) {
    EXPECT_EQ(model.power(), c.power) << "model";
  }
  EXPECT_EQ(model.won(), c.won) << "model";
  EXPECT_EQ(model.lost(), c.lost) << "model";

  TestWorld t;
  BattleLevel level(t, c.level);
  for (const DropPlace& drop : c.drops) level.Play(drop.castle, drop.floor);
  if (!c.lost) {
    EXPECT_EQ(level.power(), c.power) << "hero";
  }
  // Comparing counts also catches an outcome that is announced twice.
  EXPECT_EQ(level.gamesWon, c.won ? 1 : 0) << "hero";
  EXPECT_EQ(level.gamesLost, c.lost ? 1 : 0) << "hero";
}

INSTANTIATE_TEST_SUITE_P(Table, TwinRules, ::testing::ValuesIn(Cases()), [](const auto& info) {
  std::string name;
  // Test names may hold only letters, digits and underscores, so "a weapon adds" becomes
  // "a_weapon_adds". The cast is needed because isalnum is undefined for negative characters.
  for (const char ch : info.param.name) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

}  // namespace
}  // namespace kf::test

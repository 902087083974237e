// Faulty content: each fault is written to the log and play goes on.

#include <gtest/gtest.h>

#include "battle_level.h"
#include "engine/core/object.h"
#include "tower/actors/red_enemy.h"
#include "tower/blue_player.h"
#include "tower/floor_node.h"
#include "tower/slot.h"

namespace kf::test {

using kf::tower::Slot;
namespace {

TEST(BadInput, AnUnknownSlotTypeLeavesItsPlaceEmpty) {
  TestWorld t;
  LogCapture log;
  BattleLevel level(t, Level(10, {{Floor({{"dragon-9", 50}, {"enemy-1", 2}}), Floor({{"enemy-1", 1}})}}));
  EXPECT_EQ(log.Count("===========Slot: Tag is not set"), 1);
  EXPECT_EQ(level.floor(0, 0).GetSlot(1)->type(), SlotType::Empty);
  EXPECT_EQ(level.occupant(0, 0, 1), nullptr);
  // The enemy in the second place is still fought though the first place is empty: 10 + 2 = 12.
  level.Play(0, 0);
  EXPECT_EQ(level.power(), 12);
  level.Play(0, 1);
  EXPECT_EQ(level.gamesWon, 1);
}

TEST(BadInput, AKeyWithoutItsLockVanishesAndPlayGoesOn) {
  TestWorld t;
  LogCapture log;
  BattleLevel level(t, Level(10, {{Floor({{"object-key-gold", 0}}), Floor({{"enemy-1", 1}})}}));
  // Taken before the move, while the key is still in its place; afterwards the test looks at the
  // object itself.
  Object& key = level.occupant(0, 0, 1)->GetObject();
  level.Play(0, 0);
  EXPECT_TRUE(log.Contains(
      "=======NOTE FOR DESIGNER====BluePlayer can not find floor locked: Castle set key but lock is not set yet"));
  EXPECT_FALSE(key.ActiveSelf());
  EXPECT_EQ(level.hero().state(), BluePlayer::State::Idle);
  level.Play(0, 1);
  // The key adds no power, so only the enemy counts: 10 + 1 = 11.
  EXPECT_EQ(level.power(), 11);
  EXPECT_EQ(level.gamesWon, 1);
}

TEST(BadInput, AMissingPoppySkinIsReportedAndTheAllyKeepsItsOwn) {
  TestWorld t;
  LogCapture log;
  BattleLevel level(t, Level(10, {{Floor({{"ally-2", 0}}), Floor({{"enemy-1", 1}})}}), TestArt(false));
  // Checked before the first move: the report comes while the level is being built, not when the
  // hero meets the ally.
  EXPECT_TRUE(log.Contains("=======NOTE FOR DESIGNER==== Ally: the ally's figure has no skin poppy"));
  level.Play(0, 0);
  level.Play(0, 1);
  EXPECT_EQ(level.gamesWon, 1);
}

TEST(BadInput, AnEnemyVariantThatIsNotANumberReadsAsOne) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"boss-3", 5}})}}));
  auto* enemy = dynamic_cast<RedEnemy*>(level.occupant(0, 0, 1));
  ASSERT_NE(enemy, nullptr);
  // The good name comes first, so the fallback to 1 below is seen to replace a 3 and is not just a
  // starting value.
  EXPECT_EQ(enemy->variant(), 3);
  for (const char* type : {"boss-x", "boss", "boss-"}) {
    // A fresh capture for each name, or the message for the first would satisfy the checks for the
    // others.
    LogCapture log;
    enemy->Init(type, 5, 0, Color::White(), 0);
    EXPECT_TRUE(log.Contains("has no variant number; variant 1 is used")) << type;
    EXPECT_EQ(enemy->variant(), 1) << type;
    EXPECT_TRUE(enemy->IsBoss()) << type;
  }
}

TEST(BadInput, AHeroToldOfNoFloorOrCastleKeepsWhereItIs) {
  TestWorld t;
  LogCapture log;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  level.Play(0, 0);
  FloorNode* floor = level.hero().floor();
  // Each call leaves out one of the pair: first the floor, then the castle. The first must not
  // clear the hero's floor, and the second must not move him to the floor it names.
  level.hero().SetSlot(nullptr, nullptr, nullptr, &level.castle(0));
  level.hero().SetSlot(nullptr, nullptr, &level.floor(0, 1), nullptr);
  EXPECT_TRUE(log.Contains("=============BluePlayer set floor: floor = null"));
  EXPECT_TRUE(log.Contains("=============BluePlayer set castle: castle = null"));
  EXPECT_EQ(level.hero().floor(), floor);
  level.Play(0, 1);
  // Both moves counted and the faulty calls changed nothing: 10 + 1 + 1 = 12.
  EXPECT_EQ(level.power(), 12);
}

}  // namespace
}  // namespace kf::test

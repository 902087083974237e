// Castles, floors and places: building from a level record, where a dropped hero lands, which
// floors take drops, collapse and growth, locks and special keys.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "battle_level.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "tower/actors/ally.h"
#include "tower/actors/alphabet_enemy.h"
#include "tower/actors/archer_enemy.h"
#include "tower/actors/minion_shield.h"
#include "tower/blue_player.h"
#include "tower/bean_layout.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"
#include "tower/objects/object_key.h"
#include "tower/objects/object_multiply.h"
#include "tower/objects/object_plus.h"
#include "tower/objects/object_subtract.h"
#include "tower/objects/object_treasure.h"
#include "tower/slot.h"

namespace kf::test {

using kf::tower::Slot;
namespace {

// Each test builds a level from a record inside a fresh TestWorld, drives it with real presses,
// drags and simulated time, then reads the state of castles, floors and places. Floor indices run
// from the bottom up, place 0 starts empty, and occupants fill the places from 1. DropOn makes the
// drop without waiting it out, Settle lets time pass, and Play does both, so the choice among them
// decides which moment of an animation a check sees. Two tests instead copy the castle template
// and build it by hand, to control what happens before the build.
bool Active(const Object* object) { return object && object->ActiveInHierarchy(); }

// A landed hero becomes a child of its place's object, so comparing this pointer with a slot's
// object tells exactly where the hero stands.
Object* HeroPlace(const BattleLevel& level) { return level.hero().GetObject().Parent(); }

struct TagCase {
  const char* type;
  const char* tag;
};

// Several types can share one tag: "ally" and "ally-2" both give "Ally", and "weapon-14" falls
// back to the default weapon while "weapon-7" does not. The two types without a template,
// "enemy-9" and "dragon", give an empty tag and log one message each, which makes the count of 2
// at the end.
TEST(SlotTags, SlotTypesMapToTheirTemplateTags) {
  const TagCase cases[] = {
      {"enemy-3", "Minion-3"},
      {"archer-5", "Archer-5"},
      {"boss-4", "Boss-4"},
      {"alphabet-c", "Alphabet-C"},
      {"ally", "Ally"},
      {"ally-2", "Ally"},
      {"weapon", "Weapon-default"},
      {"weapon-14", "Weapon-default"},
      {"weapon-7", "Weapon"},
      {"object-key-blue", "ObjectKey"},
      {"object-treasure", "ObjectTreasure"},
      {"object-boom", "ObjectBoom"},
      {"enemy-9", ""},
      {"dragon", ""},
  };
  LogCapture log;
  for (const TagCase& c : cases) EXPECT_EQ(Slot::FindObjectTag(c.type), c.tag) << c.type;
  EXPECT_EQ(log.Count("===========Slot: Tag is not set"), 2);
}

// The record lists floors bottom first, 220 units apart, and the castle's height is 20 plus 220 a
// floor: 900 for these four.
TEST(CastleBuild, FloorsStackBottomUpAndPlacesHoldTheirOccupants) {
  TestWorld t;
  BattleLevel level(t, Level(100, {{Floor({{"enemy-1", 1}, {"archer-2", 2}, {"boss-1", 3}}),
                                    Floor({{"enemy-5", 4, 30}, {"alphabet-a", 5}, {"ally-1", 0}}),
                                    Floor({{"weapon-7", 6}, {"object-food", 2}, {"object-flax", 7}}),
                                    Floor({{"object-boom", 2}, {"object-key-x", 0}, {"object-treasure", 50}})}}));
  Castle& castle = level.castle(0);
  ASSERT_EQ(castle.floorNodes().size(), 4u);
  for (int f = 1; f < 4; ++f)
    EXPECT_FLOAT_EQ(level.floor(0, f).GetObject().Transform().anchoredPosition.y,
                    level.floor(0, f - 1).GetObject().Transform().anchoredPosition.y + 220.0f);
  EXPECT_FLOAT_EQ(castle.GetObject().Transform().Size().y, 20.0f + 4 * 220.0f);

  // Rows are floors and columns are places 1 to 3. Note that "enemy-5" must build a MinionShield,
  // while "enemy-1" and "boss-1" build plain RedEnemy objects.
  const std::vector<std::vector<const std::type_info*>> expected = {
      {&typeid(RedEnemy), &typeid(ArcherEnemy), &typeid(RedEnemy)},
      {&typeid(MinionShield), &typeid(AlphabetEnemy), &typeid(Ally)},
      {&typeid(ObjectWeapon), &typeid(ObjectFood), &typeid(ObjectFlax)},
      {&typeid(ObjectBoom), &typeid(ObjectKey), &typeid(ObjectTreasure)},
  };
  for (int f = 0; f < 4; ++f) {
    // Place 0 holds nobody after the build, which leaves room for a hero landing in front of an
    // occupant in place 1.
    EXPECT_EQ(level.floor(0, f).GetSlot(0)->type(), SlotType::Empty);
    for (int place = 1; place <= 3; ++place) {
      Target* occupant = level.occupant(0, f, place);
      ASSERT_NE(occupant, nullptr) << f << ":" << place;
      // Through a dereferenced pointer typeid gives the exact dynamic type, so a subclass of the
      // expected type would fail here where a dynamic_cast would pass. The null check has to come
      // first.
      EXPECT_EQ(typeid(*occupant), *expected[size_t(f)][size_t(place - 1)]) << f << ":" << place;
      EXPECT_EQ(level.floor(0, f).GetSlot(place)->type(), SlotType::Minion);
    }
  }
  // The five are enemy-1, archer-2, boss-1, enemy-5 and alphabet-a; the ally stands on a floor but
  // is not counted as an enemy.
  EXPECT_EQ(EnemyPool::Instance().enemies().size(), 5u);
  EXPECT_TRUE(castle.HasAllyInCastle());
  EXPECT_EQ(castle.GetArcherEnemies().size(), 1u);
}

TEST(CastleBuild, OnlyTheFifthMinionAndLettersKeepTheirTemplateScale) {
  TestWorld t;
  // The templates are scaled before the level is built; every copy is made at build time.
  CastleModeConfig record = Level(10, {{Floor({{"enemy-5", 1}, {"alphabet-b", 1}, {"enemy-1", 1}})}});
  // The level itself has no castles and only supplies the game object to build under, so nothing
  // is copied from the shelf before its templates are rescaled.
  BattleLevel level(t, Level(10, {}));
  for (const char* tag : {"Minion-5", "Alphabet-B", "Minion-1"})
    t.Find("shelf")->Find(tag)->Transform().localScale = {1.4f, 1.4f};
  Object& copy = t.world().Instantiate(*t.Find("castle"), level.game());
  copy.SetActive(true);
  Castle& castle = *copy.GetComponent<Castle>();
  // OnBuild is called by hand with the prepared record, after the scaling. Places 1 and 2 keep the
  // 1.4 of their templates, while the "enemy-1" in place 3 is set back to 1.0.
  castle.OnBuild(record.castles[0]);
  FloorNode& floor = *castle.floorNodes()[0];
  EXPECT_FLOAT_EQ(floor.GetSlot(1)->target()->GetObject().Transform().localScale.x, 1.4f);
  EXPECT_FLOAT_EQ(floor.GetSlot(2)->target()->GetObject().Transform().localScale.x, 1.4f);
  EXPECT_FLOAT_EQ(floor.GetSlot(3)->target()->GetObject().Transform().localScale.x, 1.0f);
}

// The upper floor holds enemies in places 1 and 3 with a gap at 2. The first drop lands on place 0
// and wins, 10 + 2 = 12. With place 1 beaten, the first occupied place is 3, so the second drop
// lands on place 2 and 12 + 3 = 15. The enemy on the lower floor keeps the castle unfinished
// throughout.
TEST(HeroLanding, TheHeroLandsJustBeforeTheFirstOccupiedPlace) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 2}, {}, {"enemy-1", 3}})}}));
  FloorNode& floor = level.floor(0, 1);
  ASSERT_EQ(floor.GetSlot(2)->type(), SlotType::Empty);
  level.DropOn(0, 1);
  EXPECT_EQ(HeroPlace(level), &floor.GetSlot(0)->GetObject());
  level.Settle(3.0f);
  EXPECT_EQ(level.power(), 12);
  level.DropOn(0, 1);
  EXPECT_EQ(HeroPlace(level), &floor.GetSlot(2)->GetObject());
  EXPECT_EQ(floor.GetSlot(2)->type(), SlotType::PlayerOn);
  level.Settle(3.0f);
  EXPECT_EQ(level.power(), 15);
}

struct RefusedDrop {
  const char* name;
  // A plain function pointer is enough because the lambdas capture nothing. The point is worked
  // out only once the case's level exists, since it depends on where that level laid out its
  // floors.
  Vec2 (*point)(const BattleLevel&);
};

// Whatever the reason for the refusal, the outcome must be the same: same parent, same position,
// rest scale, no drag in progress and no fight.
TEST(HeroLanding, RefusedDropsSendTheHeroBackWithItsRestScale) {
  const RefusedDrop drops[] = {
      {"empty space",
       [](const BattleLevel&) {
         return Vec2{0.0f, 700.0f};
       }},
      {"a clear floor", [](const BattleLevel& l) { return l.FloorPoint(0, 1); }},
      {"a locked floor", [](const BattleLevel& l) { return l.FloorPoint(0, 2); }},
      {"the next castle", [](const BattleLevel& l) { return l.FloorPoint(1, 0); }},
      {"the hero's own castle",
       [](const BattleLevel& l) {
         return l.startingCastle().GetObject().Transform().WorldPosition() + Vec2{150.0f, 120.0f};
       }},
  };
  for (const RefusedDrop& drop : drops) {
    TestWorld t;
    // One level offers every kind of refusal: floor 1 has no occupants, floor 2 is locked, and the
    // second castle is not yet open because the first still has enemies.
    BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({}), Floor({{"enemy-1", 1}}, "object-key-a")},
                                    {Floor({{"enemy-1", 1}})}}));
    Object* home = HeroPlace(level);
    const Vec2 start = level.HeroPoint();
    t.Drag(start, drop.point(level));
    EXPECT_EQ(HeroPlace(level), home) << drop.name;
    EXPECT_EQ(level.HeroPoint(), start) << drop.name;
    EXPECT_EQ(level.hero().GetObject().Transform().localScale, (Vec2{1.0f, 1.0f})) << drop.name;
    EXPECT_FALSE(level.hero().isBeganDrag()) << drop.name;
    // The two seconds give a fight started by mistake time to change the power or the state.
    level.Settle(2.0f);
    EXPECT_EQ(level.power(), 10) << drop.name;
    EXPECT_EQ(level.hero().state(), BluePlayer::State::Idle) << drop.name;
  }
}

// The press alone enlarges the hero to 1.2, so a release with no movement in between has to undo
// it just as a finished drag does.
TEST(HeroLanding, ATapWithoutADragRestoresTheRestScale) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}})}}));
  t.Press(level.HeroPoint());
  EXPECT_FLOAT_EQ(level.hero().GetObject().Transform().localScale.x, 1.2f);
  t.Release(level.HeroPoint());
  EXPECT_FLOAT_EQ(level.hero().GetObject().Transform().localScale.x, 1.0f);
}

TEST(Outlines, OpenFloorsAreOutlinedDuringADragAndTheOneUnderTheFingerStandsOut) {
  TestWorld t;
  BattleLevel level(
      t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}}, "object-key-a"), Floor({{"enemy-1", 1}})}}));
  // Find may give null, which Active reads as not shown.
  const auto stroke = [&](int f, const char* which) { return Active(level.floor(0, f).GetObject().Find(which)); };
  t.Press(level.HeroPoint());
  // A small move turns the press into a drag while the finger is still away from the floors, so
  // the plain outlines are checked before a hover.
  t.MoveTo(level.HeroPoint() + Vec2{40.0f, 0.0f});
  EXPECT_TRUE(stroke(0, "stroke"));
  EXPECT_FALSE(stroke(1, "stroke"));  // locked
  EXPECT_TRUE(stroke(2, "stroke"));
  t.MoveTo(level.FloorPoint(0, 2));
  EXPECT_TRUE(stroke(2, "stroke-hover"));
  EXPECT_FALSE(stroke(0, "stroke-hover"));
  t.MoveTo(level.FloorPoint(0, 0));
  EXPECT_FALSE(stroke(2, "stroke-hover"));
  EXPECT_TRUE(stroke(0, "stroke-hover"));
  // The release must clear both kinds of outline on all floors, including the floor that has just
  // taken the hero.
  t.Release(level.FloorPoint(0, 0));
  for (int f = 0; f < 3; ++f) {
    EXPECT_FALSE(stroke(f, "stroke")) << f;
    EXPECT_FALSE(stroke(f, "stroke-hover")) << f;
  }
}

TEST(Collapse, LeavingAClearedEnemyFloorMovesItIntoTheHerosCastle) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  Castle& enemy = level.castle(0);
  Castle& own = level.startingCastle();
  // Both heights are read before any fight, because the collapse shifts the enemy's floors down
  // and the growth must leave the hero's first floor where it was.
  const float secondFloorY = level.floor(0, 1).GetObject().Transform().anchoredPosition.y;
  const float ownFloorY = own.floorNodes()[0]->GetObject().Transform().anchoredPosition.y;
  level.Play(0, 0);
  EXPECT_EQ(enemy.floorNodes().size(), 3u);  // the floor goes only once the hero leaves it
  level.Play(0, 1, 0.1f);
  EXPECT_EQ(enemy.floorNodes().size(), 3u);  // still shrinking
  // Once the shrink is over, the enemy castle has lost one floor and 220 units of height. The
  // level.floor indices still follow the build order, so floor 0 is the inactive one and floor 1
  // has dropped into its position.
  level.Settle(0.5f);
  ASSERT_EQ(enemy.floorNodes().size(), 2u);
  EXPECT_FALSE(level.floor(0, 0).GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(level.floor(0, 1).GetObject().Transform().anchoredPosition.y, secondFloorY - 220.0f);
  EXPECT_FLOAT_EQ(enemy.GetObject().Transform().Size().y, 20.0f + 2 * 220.0f);

  // The gained floor goes on top: index 0 is still the original at its old height, index 1 sits
  // 220 above it, and the original is closed.
  const std::vector<FloorNode*> grown = own.floorNodes();
  ASSERT_EQ(grown.size(), 2u);
  EXPECT_FLOAT_EQ(grown[0]->GetObject().Transform().anchoredPosition.y, ownFloorY);
  EXPECT_FLOAT_EQ(grown[1]->GetObject().Transform().anchoredPosition.y, ownFloorY + 220.0f);
  EXPECT_FALSE(grown[0]->IsOpen());
  EXPECT_FLOAT_EQ(own.GetObject().Transform().Size().y, 20.0f + 2 * 220.0f);
}

// Leaving floor 0 moves it into the hero's castle, which then has two floors. Beating floor 2 wins
// the castle, so when the hero leaves for the next one floor 2 disappears without being added
// anywhere. The floor built clear, which the hero never stood on, stays as the one remaining.
TEST(Collapse, AConqueredCastleLosesItsClearedFloorsWithoutGrowingAnything) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({}), Floor({{"enemy-1", 1}})},
                                  {Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  level.Play(0, 0);
  level.Play(0, 2);
  ASSERT_EQ(level.castlesWon, 1);
  ASSERT_EQ(level.castle(0).floorNodes().size(), 2u);
  EXPECT_EQ(level.startingCastle().floorNodes().size(), 2u);
  level.Play(1, 0);
  EXPECT_EQ(level.castle(0).floorNodes().size(), 1u);
  EXPECT_FALSE(level.floor(0, 2).GetObject().ActiveSelf());
  EXPECT_EQ(level.startingCastle().floorNodes().size(), 2u);
  EXPECT_EQ(level.castle(1).floorNodes().size(), 2u);
}

TEST(CastleRun, TheFixtureScrollsTheBeanstalkAsTheLevelSceneDoes) {
  // The same run the level scene plays: half a step up to the second castle, then whole steps.
  TestWorld t;
  const FloorConfig weak = Floor({{"enemy-1", 1}});
  BattleLevel level(t, Level(10, {{weak}, {weak}, {weak}}, "Kill enemies", "bean"));
  const CastleRun& run = *level.game().GetComponent<CastleRun>();
  const float d = run.ScrollDistance();
  ASSERT_GT(d, 0.0f);
  float before = level.game().Transform().anchoredPosition.y;
  for (int castle = 0; castle < 2; ++castle) {
    level.Play(castle, 0);
    // The first win scrolls half the distance less the margin and the second a whole distance plus
    // the margin, so together they come to one and a half distances. The level moves down, hence
    // the subtraction from the earlier y.
    const float step = castle == 0 ? d / 2.0f - CastleRun::kBeanScrollMargin : d + CastleRun::kBeanScrollMargin;
    EXPECT_NEAR(before - level.game().Transform().anchoredPosition.y, step, 0.5f) << castle;
    before = level.game().Transform().anchoredPosition.y;
  }
  EXPECT_EQ(run.CastlesWon(), 2);
  EXPECT_EQ(EnemyPool::Instance().redCastles(), run.Remaining()) << "one list of castles";
}

// Even branches hang at x -300 and odd ones at 230. After two wins, 10 + 1 + 1 = 12, the beanstalk
// still has all five branches and the hero's castle its single floor, where an ordinary level
// would have moved one across.
TEST(Collapse, BeanLevelsNeitherCollapseNorGrowAndBranchesAlternate) {
  TestWorld t;
  std::vector<FloorConfig> floors(5, Floor({{"enemy-1", 1}}));
  BattleLevel level(t, Level(10, {floors}, "Kill enemies", "bean"));
  Castle& branches = level.castle(0);
  const float y0 = level.floor(0, 0).GetObject().Transform().anchoredPosition.y;
  const float expectedX[] = {-300.0f, 230.0f, -300.0f, 230.0f, -300.0f};
  for (int f = 0; f < 5; ++f) {
    EXPECT_FLOAT_EQ(level.floor(0, f).GetObject().Transform().anchoredPosition.x, expectedX[f]) << f;
    // A whole branch step apart, as the level scene lays them out.
    EXPECT_FLOAT_EQ(level.floor(0, f).GetObject().Transform().anchoredPosition.y, y0 + BeanLayout::kBranchStep * float(f)) << f;
    EXPECT_EQ(level.floor(0, f).GetObject().Name(), "branch-" + std::to_string(f));
  }
  EXPECT_GT(branches.nodeSpace(), 20.0f);
  level.Play(0, 0);
  level.Play(0, 1);
  EXPECT_EQ(level.power(), 12);
  EXPECT_EQ(branches.floorNodes().size(), 5u);
  EXPECT_EQ(level.startingCastle().floorNodes().size(), 1u);
}

TEST(Locks, ALockedFloorOpensOnlyWithItsKey) {
  TestWorld t;
  // A floor is locked by naming a key type, and an object of that same type opens it: the red key
  // on floor 0 matches the lock on floor 1. No blue key exists in this level, so the blue lock of
  // the next castle stays shut.
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}, {"object-key-red", 0}}),
                                   Floor({{"enemy-1", 2}}, "object-key-red"), Floor({{"enemy-1", 1}})},
                                  {Floor({{"enemy-1", 1}}, "object-key-blue"), Floor({{"enemy-1", 1}})}}));
  FloorNode& locked = level.floor(0, 1);
  EXPECT_TRUE(locked.isLock);
  level.Play(0, 1);
  EXPECT_EQ(level.power(), 10);  // refused
  level.Play(0, 0);              // the fight: the lock stays through the floors reopening
  EXPECT_FALSE(locked.IsOpen());
  // Dropping without a full wait lets the two half-second steps bracket the key's flight: still
  // locked after the first, open after the second. The power is 11 by then, so the locked enemy
  // brings it to 13.
  level.DropOn(0, 0);  // the key
  level.Settle(0.5f);
  EXPECT_FALSE(locked.IsOpen());
  level.Settle(0.5f);  // it has flown to its floor
  EXPECT_TRUE(locked.IsOpen());
  EXPECT_FALSE(locked.isLock);
  level.Play(0, 1);
  EXPECT_EQ(level.power(), 13);
  level.Play(0, 2);
  ASSERT_EQ(level.castlesWon, 1);
  // The next castle opens, all but its locked floor.
  EXPECT_FALSE(level.floor(1, 0).IsOpen());
  EXPECT_TRUE(level.floor(1, 1).IsOpen());
}

// The key's effect must not depend on the floor it was picked up from, which goes inactive during
// the flight. The two fights add 1 each, 10 to 12; the top floor's enemy is never fought, so the
// castle is not won during the test.
TEST(Locks, AKeyStillOpensItsFloorWhenTheHeroLeavesAtOnce) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"object-key-red", 0}}), Floor({{"enemy-1", 1}}, "object-key-red"),
                                   Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  level.DropOn(0, 0);
  level.DropOn(0, 2);  // the key's floor collapses while the key is still flying
  level.Settle(1.5f);
  EXPECT_FALSE(level.floor(0, 0).GetObject().ActiveSelf());
  EXPECT_TRUE(level.floor(0, 1).IsOpen());
  level.Play(0, 1);
  EXPECT_EQ(level.power(), 12);
}

// The third argument of Floor puts a special key on it. After 0.3 s its only enemy is beaten and
// the hero is dragged away, so the floor collapses before the key arrives, yet the meter must
// still gain exactly one.
TEST(SpecialKey, AClaimedKeyReachesTheMeterWhenTheHeroLeavesAtOnce) {
  TestWorld t;
  BattleLevel level(t,
                    Level(10, {{Floor({{"enemy-1", 1}}, "", true), Floor({{"enemy-1", 1}}), Floor({{"enemy-1", 1}})}}));
  level.DropOn(0, 0);
  level.Settle(0.3f);
  level.DropOn(0, 1);
  level.Settle(2.0f);
  EXPECT_FALSE(level.floor(0, 0).GetObject().ActiveSelf());
  EXPECT_EQ(level.keyMeter().keys, 1);
}

TEST(CastleBuild, AnEmptyCastleHasClearFloorsAndGrowsUnbuiltOnesOnTop) {
  TestWorld t;
  BattleLevel level(t, Level(10, {}));
  Object& copy = t.world().Instantiate(*t.Find("castle"), level.game());
  copy.SetActive(true);
  Castle& castle = *copy.GetComponent<Castle>();
  castle.OnBuildEmpty(4);
  ASSERT_EQ(castle.floorNodes().size(), 4u);
  EXPECT_TRUE(castle.isClear());
  // OnBuildEmpty leaves out the extra 20 units that a castle built from a record has: 880 for four
  // floors, and 1320 after two more are added.
  EXPECT_FLOAT_EQ(castle.GetObject().Transform().Size().y, 4 * 220.0f);
  for (FloorNode* floor : castle.floorNodes()) EXPECT_EQ(floor->GetSlotEnemis().size(), 0u);
  const float top = castle.floorNodes().back()->GetObject().Transform().anchoredPosition.y;
  castle.UpgradeBuildEmpty(2);
  ASSERT_EQ(castle.floorNodes().size(), 6u);
  // Index 3 was the top before the upgrade, so index 5 must stand two floor heights above it.
  EXPECT_FLOAT_EQ(castle.floorNodes()[5]->GetObject().Transform().anchoredPosition.y, top + 2 * 220.0f);
  EXPECT_FLOAT_EQ(castle.GetObject().Transform().Size().y, 6 * 220.0f);
  // One frame runs the added floors' updates, after which the castle must still count as clear.
  t.Step();
  EXPECT_TRUE(castle.isClear());
}

TEST(SpecialKey, ClearingItsFloorSendsTheKeyToTheMeterOnce) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}, {"enemy-1", 1}}, "", true), Floor({{"enemy-1", 1}})}}));
  int shown = 0;
  Connection counted = GameController::onClaimKeySpecial.Subscribe([&] { ++shown; });
  FloorNode& floor = level.floor(0, 0);
  ASSERT_NE(floor.keySpecial(), nullptr);
  // The key's object is kept by reference so that it can still be checked after it has left its
  // floor.
  Object& key = floor.keySpecial()->GetObject();
  level.Play(0, 0);
  EXPECT_EQ(shown, 0);  // one enemy still waits on the floor
  level.DropOn(0, 0);
  level.Settle(0.5f);
  // The event comes as soon as the floor is cleared, while the key is still visible and the meter
  // at 0. Only when the key arrives does it hide, the meter rise to 1 and the sound play.
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(key.ActiveSelf());
  EXPECT_EQ(level.keyMeter().keys, 0);
  level.Settle(1.5f);
  EXPECT_FALSE(key.ActiveSelf());
  EXPECT_EQ(level.keyMeter().keys, 1);
  EXPECT_EQ(t.platform().audio.PlayCount("boost"), 1);
  // Leaving the cleared floor makes it collapse, which must not claim the key a second time.
  level.Play(0, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(level.keyMeter().keys, 1);
}

}  // namespace
}  // namespace kf::test

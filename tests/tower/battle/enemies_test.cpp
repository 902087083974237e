// Enemies and allies: deaths by finishing move, shield bearers, the enemy pool, the archer's
// shot, and the captive ally's skins, cheer and burning.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_level.h"
#include "engine/core/object.h"
#include "engine/render/draw_collector.h"
#include "engine/ui/text.h"
#include "tower/actors/ally.h"
#include "tower/actors/archer_enemy.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/enemy_pool.h"

namespace kf::test {
namespace {

// Occupants are fetched from a built level, and their behaviour is timed by letting the simulated
// clock run in short steps. The death, arrow and burning tests check just before and just after an
// expected moment, so their Settle values depend on the delays being tested. The pool is a shared
// instance that follows the level's enemies as castles fall, and its answers are read between
// fights. Flight time and aim are also checked as plain calculations, without a level.
TEST(EnemyDeath, TheFinishingMoveChoosesTheDeathAnimationAndHowOftenItPlays) {
  struct DeathCase {
    const char* type;
    const char* move;
    const char* animation;
    int plays;
    float gap;  ///< seconds between two plays
  };
  // The move decides the repeats, and the kind of enemy decides which animation plays: attack_6
  // gives two plays 0.25 s apart for both "enemy-2" and the letter, but as "die" for one and
  // "dead" for the other.
  const DeathCase cases[] = {
      {"enemy-1", "attack_5", "die", 2, 0.3f},
      {"enemy-1", "attack_9", "die2", 1, 0.0f},
      {"enemy-1", "attack_1", "die", 1, 0.0f},
      {"enemy-2", "attack_6", "die", 2, 0.25f},
      {"boss-2", "attack_1", "die2", 1, 0.0f},
      {"boss-2", "attack_8", "die2", 2, 0.3f},
      {"alphabet-a", "attack_6", "dead", 2, 0.25f},
      {"alphabet-a", "attack_4", "dead", 1, 0.0f},
      {"archer-1", "attack_10", "die", 2, 0.3f},
      // A shield bearer does not remember the move that beat it.
      {"enemy-5", "attack_5", "die", 1, 0.0f},
  };
  for (const DeathCase& c : cases) {
    TestWorld t;
    BattleLevel level(t, Level(10, {{Floor({{c.type, 3}})}}));
    // Bosses, archers, letters and shield bearers all derive from RedEnemy, so one cast serves
    // every row.
    auto* enemy = dynamic_cast<RedEnemy*>(level.occupant(0, 0, 1));
    ASSERT_NE(enemy, nullptr) << c.type;
    std::vector<double> starts;
    Connection watching = enemy->figure().OnStart([&](const std::string& animation, int) {
      // Other animations start on the same figure, so only starts of the expected one are
      // recorded, with their world time.
      if (animation == c.animation) starts.push_back(t.world().Time().time);
    });
    const double hit = t.world().Time().time;
    enemy->BeHit(c.move);
    // Death begins 0.25 s after the hit: still Idle at 0.2 s, Die at 0.3 s. The next wait reaches
    // 0.9 s, well past the latest second play at about 0.55 s.
    level.Settle(0.2f);
    EXPECT_EQ(enemy->state(), RedEnemy::State::Idle) << c.type << " " << c.move;
    level.Settle(0.1f);
    EXPECT_EQ(enemy->state(), RedEnemy::State::Die) << c.type << " " << c.move;
    level.Settle(0.6f);
    ASSERT_EQ(int(starts.size()), c.plays) << c.type << " " << c.move;
    EXPECT_NEAR(starts.front() - hit, 0.25, 0.04) << c.type << " " << c.move;
    if (c.plays == 2) {
      EXPECT_NEAR(starts[1] - starts[0], c.gap, 0.04) << c.type << " " << c.move;
    }
    EXPECT_FALSE(enemy->PointLabel()->GetObject().ActiveSelf()) << c.type;
    level.Settle(kDeathSeconds);
    EXPECT_FALSE(enemy->GetObject().ActiveSelf()) << c.type << " " << c.move;
  }
}

// The hero has 6 against a point of 5 and a shield figure of 30. Winning with 6 + 5 = 11 shows
// that the 30 is only displayed; had it counted, 6 would have lost.
TEST(ShieldMinion, ShowsBothFiguresButFightsWithItsPointAlone) {
  TestWorld t;
  BattleLevel level(t, Level(6, {{Floor({{"enemy-5", 5, 30}}), Floor({{"enemy-1", 1}})}}));
  auto* minion = dynamic_cast<RedEnemy*>(level.occupant(0, 0, 1));
  ASSERT_NE(minion, nullptr);
  EXPECT_EQ(minion->PointLabel()->GetText(), "5");
  EXPECT_EQ(minion->GetObject().Find("label-shield")->GetComponent<Text>()->GetText(), "30");
  EXPECT_EQ(minion->shield(), 0);
  level.Play(0, 0);
  EXPECT_EQ(level.power(), 11);
}

TEST(EnemyPool, KnowsTheFinalBossAndTheFinalCastle) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"boss-1", 5}})}, {Floor({{"enemy-1", 1}})}}));
  EnemyPool& pool = EnemyPool::Instance();
  // The count covers both castles from the start. Beating the boss wins the first castle, leaving
  // one enemy: the final castle is reached, but the pool is not yet clear.
  EXPECT_EQ(pool.enemies().size(), 3u);
  EXPECT_FALSE(pool.IsFinalCastle());
  level.Play(0, 0);
  EXPECT_FALSE(pool.IsFinalBoss());  // the next castle's minion still lives
  level.Play(0, 1);
  ASSERT_EQ(level.castlesWon, 1);
  EXPECT_TRUE(pool.IsFinalCastle());
  EXPECT_EQ(pool.enemies().size(), 1u);
  EXPECT_FALSE(pool.IsClearEnemies());
  level.Play(1, 0);
  EXPECT_TRUE(pool.IsClearEnemies());
}

// With a single castle, beating the minion leaves the boss as the only enemy, so the answer
// changes from false to true without a castle being won.
TEST(EnemyPool, ALoneBossIsTheFinalBoss) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"enemy-1", 1}}), Floor({{"boss-1", 5}})}}));
  EXPECT_FALSE(EnemyPool::Instance().IsFinalBoss());
  level.Play(0, 0);
  EXPECT_TRUE(EnemyPool::Instance().IsFinalBoss());
}

TEST(ArcherShot, AimsByTheHerosSideAndFliesBetweenItsBounds) {
  struct AimCase {
    Vec2 to;
    float angle;
    float flight;
  };
  // Angle 0 points up, right is negative and left positive. At speed 8 the flight covers 800 units
  // a second, so 300 units take 0.375 s. The result is held between 0.05 and 0.5 s: about 14 units
  // would take 0.018 s and 2000 would take 2.5 s.
  const AimCase cases[] = {
      {{300.0f, 0.0f}, -90.0f, 0.375f}, {{-300.0f, 0.0f}, 90.0f, 0.375f},  {{0.0f, 100.0f}, 0.0f, 0.125f},
      {{10.0f, 10.0f}, -45.0f, 0.05f},  {{0.0f, -2000.0f}, -180.0f, 0.5f},
  };
  for (const AimCase& c : cases) {
    EXPECT_NEAR(ArcherEnemy::AimAngle({}, c.to), c.angle, 1e-3f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(ArcherEnemy::FlightTime({}, c.to, 8.0f), c.flight, 1e-4f) << c.to.x << "," << c.to.y;
  }
}

// With places 1 and 2 empty the hero lands on place 2, to the right of the archer in place 1
// above. The win and the volley give 10 + 1 - 2 = 9 by 0.3 s, while the arrow appears only between
// 1.2 and 1.35 s.
TEST(ArcherShot, AnArrowFliesToTheHeroAfterEachWin) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{}, {}, {"enemy-1", 1}}), Floor({{"archer-1", 2}})}}));
  Object& arrow = *level.occupant(0, 1, 1)->GetObject().Find("arrow");
  level.DropOn(0, 0);
  level.Settle(0.3f);
  EXPECT_EQ(level.power(), 9);  // the damage comes with the volley; the shot is only its picture
  EXPECT_FALSE(arrow.ActiveSelf());
  level.Settle(0.9f);
  EXPECT_FALSE(arrow.ActiveSelf());
  level.Settle(0.15f);
  EXPECT_TRUE(arrow.ActiveSelf());
  // During its flight the arrow is a child of the hero's object, so it moves along with its
  // target.
  EXPECT_EQ(arrow.Parent(), &level.hero().GetObject());
  level.Settle(0.5f);
  EXPECT_FALSE(arrow.ActiveSelf());
  EXPECT_LT(arrow.Transform().localRotation, 0.0f);  // the hero stands to the archer's right
  EXPECT_EQ(t.platform().audio.PlayCount("slash"), 1);
  level.Settle(1.0f);
  EXPECT_EQ(level.hero().state(), BluePlayer::State::Idle);
}

// The skin is judged by what is actually drawn, so the check covers the figure's rendering and not
// just a setting.
TEST(Ally, OnlyTheSecondAllyWearsPoppy) {
  struct SkinCase {
    const char* type;
    bool poppy;
  };
  for (const SkinCase& c : {SkinCase{"ally", false}, SkinCase{"ally-1", false}, SkinCase{"ally-2", true}}) {
    TestWorld t;
    BattleLevel level(t, Level(10, {{Floor({{c.type, 0}})}}));
    EXPECT_EQ(Draws(t, "test/poppy"), c.poppy) << c.type;
  }
}

TEST(Ally, ARescuedAllyCheersFacingTheOtherWay) {
  TestWorld t;
  BattleLevel level(t, Level(10, {{Floor({{"ally", 0}}), Floor({{"enemy-1", 1}})}}));
  Object& figure = *level.occupant(0, 0, 1)->GetObject().Find("figure");
  level.Play(0, 0, 1.0f);
  EXPECT_EQ(Figure(&figure).Current(), "win");
  // A negative x scale mirrors the figure. The rescue itself adds nothing to the power, which
  // stays at 10.
  EXPECT_LT(Figure(&figure).Scale().x, 0.0f);
  EXPECT_EQ(level.power(), 10);
  EXPECT_EQ(t.platform().audio.PlayCount("item-heal"), 1);
  EXPECT_FALSE(level.castle(0).HasAllyInCastle());
}

TEST(Ally, AnAllyOfATimedRescueWaitsInFireAndBurnsWhenToldTo) {
  TestWorld t;
  CastleModeConfig record = Level(10, {{Floor({{"ally", 0}}), Floor({{"enemy-1", 1}})}}, "Save ally");
  // The time limit is put into the record before the level is built from it, and the ally must
  // already be in its "idle2" pose right after the build.
  record.rescueAlly.time = 5.0f;
  BattleLevel level(t, record);
  auto* ally = dynamic_cast<Ally*>(level.occupant(0, 0, 1));
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(Figure(ally->GetObject().Find("figure")).Current(), "idle2");
  ally->BurnToDieAlly();
  // The loss comes between 0.4 and 0.6 s after the call. That is far short of the 5 s limit, so it
  // is the burning and not the timer that ends the game.
  level.Settle(0.4f);
  EXPECT_EQ(level.gamesLost, 0);
  level.Settle(0.2f);
  EXPECT_EQ(level.gamesLost, 1);
}

}  // namespace
}  // namespace kf::test

// The tap duel against a level's final boss, played through the real level scene with the
// finger: the cooldown between counted taps, the boss's blow and when it is skipped, the balance
// deciding exactly at its ends, the fight that follows a won duel, and the simulator tapping a
// shipped level whose last enemy is a boss.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/main_model.h"
#include "core/tuning_overrides.h"
#include "engine/core/object.h"
#include "tower/blue_player.h"
#include "tower/data/solver.h"
#include "tower/tap_battle/action_tap_battle.h"
#include "tower/tap_battle_controller.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

// The boss level is the last of the four catalogue entries that the tests create.
constexpr int kIndex = 3;
constexpr Vec2 kFinger{0.0f, -200.0f};

/// The hero of 10 against a boss alone on the one floor.
CastleModeConfig BossLevel(int bossPoint) { return Level(10, {{Floor({{}, {}, {"boss-1", bossPoint}})}}); }

// The fixture drives the hero into the boss's floor and hands control to the test once the duel
// runs. From there taps raise the balance and the boss's cycles lower it; at either end the duel
// completes, and the level's outcome follows a little later.
class TapDuelTest : public LevelSceneTest {
 protected:
  /// Plays into the duel and taps its overlay once it takes a tap: the boss cycle starts.
  void StartDuel(int bossPoint = 5) {
    std::vector<CastleModeConfig> levels(kIndex + 1, EasyLevel());
    levels[kIndex] = BossLevel(bossPoint);
    SetCatalogue(levels, kIndex, kIndex);
    // The switch has to be on before the scene opens; the test of an ordinary boss fight leaves it
    // alone.
    MainModel::tuning.useBossTap = true;
    OpenAndWaitForPlay();
    ASSERT_TRUE(player->Drop({0, 0}));
    // Steps frame by frame for at most 5 seconds and stops as soon as the duel waits for a tap.
    // Duel() is tested first because there is none until the fight begins.
    for (int frames = player->FramesFor(5.0f); frames > 0 && !(Duel() && Duel()->WaitingForFirstTap()); --frames) player->Step();
    ASSERT_TRUE(Duel() && Duel()->WaitingForFirstTap()) << "the duel never opened";
    // This tap starts the duel without counting: the balance is still 0.5 afterwards.
    world->Tap(kFinger);
    ASSERT_TRUE(Duel()->Dueling());
  }
  ActionTapBattle* Duel() const { return player->Duel(); }
  void TapDuel() { world->Tap(kFinger); }
  /// Taps every `interval` seconds until the level is decided or `seconds` pass.
  void TapEvery(float interval, float seconds) {
    // The tap comes before the wait, so the first one falls at time 0 and the n-th at (n - 1)
    // times the interval.
    for (float t = 0.0f; t < seconds && !player->Decided(); t += interval) {
      TapDuel();
      player->StepSeconds(interval);
    }
  }
  std::string HeroAnimation() const { return player->Hero()->figure().Current(); }
};

TEST_F(TapDuelTest, OpensOnlyWhenTheSwitchIsOnAndTheLastEnemyIsABoss) {
  StartDuel();
  EXPECT_FLOAT_EQ(Duel()->Balance(), 0.5f);
  EXPECT_TRUE(Shown("tap-battle-panel"));
  EXPECT_FALSE(Shown("tap-to-attack"));

  Restart();
  std::vector<CastleModeConfig> levels(kIndex + 1, EasyLevel());
  levels[kIndex] = BossLevel(5);
  SetCatalogue(levels, kIndex, kIndex);
  OpenAndWaitForPlay();
  ASSERT_TRUE(player->Drop({0, 0}));
  player->StepSeconds(6.0f);
  // The hero of 10 simply beats the boss of 5.
  EXPECT_EQ(player->Outcome(), SimulationOutcome::Win) << "with the switch off the boss is an ordinary fight";
  EXPECT_FALSE(Shown("tap-battle-panel"));
}

TEST_F(TapDuelTest, TapsInsideTheCooldownCountOnce) {
  StartDuel();
  TapDuel();
  player->StepSeconds(0.1f);
  TapDuel();  // 0.1 s after the first
  player->StepSeconds(0.1f);
  // A counted tap adds 0.075, so 0.5 becomes 0.575. The tap at 0.1 seconds falls in the cooldown
  // and adds nothing; the one at 0.3 brings 0.65. All of this happens before the boss first pushes
  // the bar back.
  EXPECT_FLOAT_EQ(Duel()->Balance(), 0.575f);
  player->StepSeconds(0.1f);
  TapDuel();  // 0.3 s after the first
  player->Step();
  EXPECT_FLOAT_EQ(Duel()->Balance(), 0.65f);
}

TEST_F(TapDuelTest, WithoutTapsTheBarEmptiesOnTheTenthBossCycleAndTheLevelIsLost) {
  StartDuel();
  // By now nine boss steps have passed, which leaves 0.5 - 9 * 0.05 = 0.05.
  player->StepSeconds(9.9f);
  EXPECT_GT(Duel()->Balance(), 0.0f);
  EXPECT_FALSE(TapBattleController::completeActionBattle);
  player->StepSeconds(0.2f);
  EXPECT_EQ(Duel()->Balance(), 0.0f) << "ten steps of 0.05 from the middle reach exactly 0";
  EXPECT_TRUE(TapBattleController::completeActionBattle);
  // The duel completes first; the hero's death and the lost level get another second to show.
  player->StepSeconds(1.0f);
  EXPECT_EQ(player->Outcome(), SimulationOutcome::Lose);
  EXPECT_EQ(player->Hero()->state(), BluePlayer::State::Die);
}

TEST_F(TapDuelTest, TheBossBlowIsSkippedRightAfterATap) {
  struct Case {
    bool tapBeforeTheBlow;
    bool heroHit;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    Restart();
    StartDuel();
    // The blow lands about 0.7 seconds into the cycle, so a tap here comes just before it.
    player->StepSeconds(0.6f);
    if (c.tapBeforeTheBlow) TapDuel();
    bool hit = false;
    for (int frames = player->FramesFor(0.2f); frames > 0; --frames) {
      player->Step();
      // The hit animation may be over before the window ends, so every frame is looked at and one
      // sighting is enough.
      hit = hit || HeroAnimation() == "hit";
    }
    EXPECT_EQ(hit, c.heroHit) << (c.tapBeforeTheBlow ? "tapped 0.1 s before the blow" : "no tap");
  }
}

TEST_F(TapDuelTest, AWonDuelIsFollowedByTheFightThePowersDecide) {
  struct Case {
    int bossPoint;
    SimulationOutcome outcome;
    int32_t power;
  };
  // A full bar only ends the duel; the powers still decide the fight. Against 5 the hero wins and
  // grows to 15, against 20 he loses and keeps his 10.
  for (const Case c : {Case{5, SimulationOutcome::Win, 15}, Case{20, SimulationOutcome::Lose, 10}}) {
    Restart();
    StartDuel(c.bossPoint);
    // From 0.5 the bar needs seven taps of 0.075, or eight if the boss takes back 0.05 on the way.
    // The eighth falls at 7 * 0.26 = 1.82 seconds.
    TapEvery(0.26f, 4.0f);
    EXPECT_EQ(Duel()->Balance(), 1.0f) << "steady tapping fills the bar in under 2 s";
    EXPECT_TRUE(TapBattleController::completeActionBattle);
    player->StepSeconds(6.0f);
    EXPECT_EQ(player->Outcome(), c.outcome) << "boss " << c.bossPoint;
    EXPECT_EQ(player->Hero()->power(), c.power);
    EXPECT_FALSE(Shown("tap-battle-panel"));
    EXPECT_FALSE(Shown("input-tap-battle"));
  }
}

/// The first shipped castle level whose winning drops leave a boss as the last enemy.
struct BossEnding {
  // Stays -1 until a level is found, which is also what keeps the search loop running.
  int index = -1;
  std::vector<DropPlace> drops;
};

const CastleLevel& Shipped() {
  // Loaded on the first call and kept until the program ends, so the pointer placed in the
  // simulation options stays valid.
  static const CastleLevel catalogue = CastleLevel::Load(MainModel::GetAssets(), TowerLevelAssets());
  return catalogue;
}

SimulationReport SimulateShipped(const BossEnding& level, float tapsPerSecond) {
  SimulationOptions options;
  options.level = Shipped().levels[size_t(level.index)];
  options.index = level.index;
  options.drops = level.drops;
  options.settleSeconds = 0.5f;
  options.catalogue = &Shipped();
  options.tapsPerSecond = tapsPerSecond;
  return Simulate(options);
}

TEST(TapDuelSimulator, SixTapsASecondWinAShippedBossEndingLevelAndNoTapsLoseIt) {
  std::string error;
  const std::optional<TuningOverride> duel = TuningOverrides::Parse("USE_BOSS_TAP=true", error);
  ASSERT_TRUE(duel) << error;
  // The override is global, so it applies to every simulation below until it is cleared at the
  // end.
  TuningOverrides::Install(std::vector<TuningOverride>{*duel});
  BossEnding found;
  for (int index = 20; index < Shipped().count() && found.index < 0; ++index) {
    const CastleModeConfig& level = Shipped().levels[size_t(index)];
    if (level.levelType != "normal" || level.castles.empty()) continue;
    const auto& last = level.castles.back();
    // A boss anywhere in the last castle only makes the level a candidate, since the winning drops
    // may leave another enemy for last.
    const bool bossAtTheEnd = std::any_of(last.floors.begin(), last.floors.end(), [](const FloorConfig& floor) {
      const auto slots = floor.slots();
      return std::any_of(slots.begin(), slots.end(), [](const SlotConfig& slot) { return slot.type && slot.type->starts_with("boss"); });
    });
    if (!bossAtTheEnd) continue;
    const SolveResult solved = LevelSolver().Solve(level);
    if (!solved.winnable) continue;
    const BossEnding candidate{index, solved.drops};
    // These drops win by power, so losing with them and no taps shows that a duel opened and went
    // unanswered.
    if (SimulateShipped(candidate, 0.0f).outcome == SimulationOutcome::Lose) found = candidate;
  }
  ASSERT_GE(found.index, 0) << "no shipped level ends on a boss";
  const SimulationReport won = SimulateShipped(found, 6.0f);
  EXPECT_EQ(won.outcome, SimulationOutcome::Win) << "level " << found.index;
  // This test has no fixture to clean up after it, so it removes the override and resets the
  // statics itself.
  TuningOverrides::Install({});
  ResetLevelStatics();
}

}  // namespace
}  // namespace kf::test

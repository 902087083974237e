// The arena decided by the numbers and staged by the teams: rounds, ties, the end screens and
// what they commit, the formations' figures, and the level played from the saved counter.

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/event/event.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/text.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_enemy_team.h"
#include "modes/arena/arena_player_team.h"
#include "modes/arena/arena_scene.h"

namespace kf::test {
namespace {

// Plays arena battles against given formations and compares the outcome, the player's counters and
// the objects on screen with the points that were set. Values in MainModel are set before Open,
// and Fight or a tap on btn-fight then starts the rounds. Rounds are followed in two ways: through
// onRoundDecided, which RecordRounds gathers into decided, or by stepping the world until a team's
// Round moves. The stepping loops have a frame limit, so a battle that stalls fails an expectation
// instead of hanging.
class ArenaBattleTest : public ArenaSceneTest {
 protected:
  /// Every round decided, as (round, arena point, formation's point).
  void RecordRounds() {
    // The handler writes into this fixture, so its Connection is kept in a member beside the list
    // it fills.
    rounds_ = ArenaController::onRoundDecided.Subscribe([this](int round, int32_t mine, int32_t enemy) {
      decided.push_back({round, mine, enemy});
    });
  }

  // Filled by position in RecordRounds, so the order of the fields has to follow the event's
  // arguments.
  struct Decided {
    int round;
    int32_t mine, enemy;
  };
  std::vector<Decided> decided;

 private:
  // Declared after decided and so destroyed before it.
  Connection rounds_;
};

TEST_F(ArenaBattleTest, TheNumbersDecideEachRoundAndATieGoesOn) {
  struct Case {
    const char* name;
    std::vector<int> points;
    // Counts the losing round too: 4 for a battle won, otherwise the number of the round that was
    // lost.
    int roundsDecided;
    ArenaOutcome outcome;
  };
  // The player has 10 in each case. Against 5, 8, 10, 12 the first two are beaten, the tie at 10
  // goes on and 12 ends it: four rounds, lost. Against 5, 30, 1, 1 the loss comes in round 2, and
  // the weak formations behind it are not met.
  const Case cases[] = {
      {"the fourth formation is stronger", {5, 8, 10, 12}, 4, ArenaOutcome::Lost},
      {"ties all the way", {10, 10, 10, 10}, 4, ArenaOutcome::Won},
      {"the first formation is stronger", {11, 1, 1, 1}, 1, ArenaOutcome::Lost},
      {"a weak round after a strong one", {5, 30, 1, 1}, 2, ArenaOutcome::Lost},
  };
  for (const Case& c : cases) {
    Restart();
    // Rounds of the case before would shift the indexes below, and the handler has to be in place
    // before Fight or the first rounds go unrecorded.
    decided.clear();
    RecordRounds();
    MainModel::arenaPoint = 10;
    Open({Formations(c.points)});
    Fight();
    EXPECT_EQ(scene().Outcome(), c.outcome) << c.name;
    // Fatal, because the loop below indexes decided up to this count.
    ASSERT_EQ(int(decided.size()), c.roundsDecided) << c.name;
    for (int i = 0; i < c.roundsDecided; ++i) {
      EXPECT_EQ(decided[std::size_t(i)].round, i + 1) << c.name;
      EXPECT_EQ(decided[std::size_t(i)].mine, 10) << c.name;
      EXPECT_EQ(decided[std::size_t(i)].enemy, c.points[std::size_t(i)]) << c.name;
    }
    EXPECT_EQ(Shown("screen-win"), c.outcome == ArenaOutcome::Won) << c.name;
    EXPECT_EQ(Shown("screen-lose"), c.outcome == ArenaOutcome::Lost) << c.name;
    EXPECT_FALSE(Shown("stage")) << c.name << ": the field gives way to the end screen";
  }
}

TEST_F(ArenaBattleTest, TheWinScreenPaysTheModesRewardCountsTheLevelAndLeadsToTheNext) {
  // The counter starts at zero while the label starts at one, so 3 reads as "Level 4". With two
  // records, 3 % 2 = 1 picks the second.
  MainModel::arenaLevel = 3;
  MainModel::totalGold = 40;
  Open({Formations({1, 2, 3, 4}), Formations({5, 6, 7, 8})});
  EXPECT_EQ(TextOf("text-level"), "Level 4");
  Fight();
  EXPECT_EQ(MainModel::arenaLevel, 4) << "the win screen passes the level as it opens";
  // 40 from before plus the reward of 100.
  EXPECT_EQ(MainModel::totalGold, 140);
  EXPECT_EQ(MainModel::totalDiamond, 1);
  const Object* win = Find("screen-win");
  EXPECT_EQ(ArenaSceneTest::TextOf("text-gold-plus"), "+100");
  EXPECT_TRUE(win->Find("btn-arena")->ActiveSelf()) << "the side modes count every threshold as passed";

  world->StepSeconds(6.0f);  // the coins land and Next comes up
  ASSERT_TRUE(Shown("btn-next"));
  ASSERT_TRUE(Tap("btn-next"));
  world->StepSeconds(1.5f);
  // One scene from Open and one from the tap on Next.
  EXPECT_EQ(arenaScenesBuilt, 2) << "next reopens the arena";
  EXPECT_EQ(TextOf("text-level"), "Level 5");
  EXPECT_EQ(scene().CurrentConfig().enemyTeamForms[0].point, 1) << "level 4 of two records is the first again";
}

TEST_F(ArenaBattleTest, TheLoseScreenKeepsTheLevelAndReplaysIt) {
  MainModel::arenaLevel = 2;
  Open({Formations({50, 50, 50, 50})});
  Fight();
  EXPECT_EQ(MainModel::arenaLevel, 2);
  // Looked up beneath screen-lose, so that the label read is the lose screen's own and not another
  // text-level in the scene.
  EXPECT_EQ(Find("screen-lose")->Find("text-level")->GetComponent<Text>()->GetText(), "Level 3");
  world->StepSeconds(3.0f);
  ASSERT_TRUE(Tap("btn-replay"));
  world->StepSeconds(1.5f);
  EXPECT_EQ(arenaScenesBuilt, 2);
  EXPECT_EQ(ActiveScene(), "Arena");
}

TEST_F(ArenaBattleTest, TheSavedCounterPicksTheRecordInACycle) {
  std::vector<ArenaLevelConfig> five;
  // The first point marks the record: counter 7 over five records gives 7 % 5 = 2, and record 2
  // opens with 102.
  for (int i = 0; i < 5; ++i) five.push_back(Formations({100 + i, 200, 300, 400}));
  MainModel::arenaLevel = 7;
  Open(five);
  EXPECT_EQ(scene().CurrentConfig().enemyTeamForms[0].point, 102);
  EXPECT_EQ(TextOf("text-level"), "Level 8");
  EXPECT_EQ(Find("enemy-team")->Find("box-point/text-point")->GetComponent<Text>()->GetText(), "102");
}

TEST_F(ArenaBattleTest, AFormationOfABossAloneIsTimedByTheBossAndFourSoldiersAllShow) {
  ArenaLevelConfig level = Formations({1, 2, 3, 4});
  // With no soldiers the boss is the only figure left to lead the formation; the next one turns
  // this round, with four soldiers and no boss.
  level.enemyTeamForms[0] = {.point = 1, .nCreeps = 0, .isHaveBoss = true, .bossSkin = 3};
  level.enemyTeamForms[1] = {.point = 2, .nCreeps = 4, .isHaveBoss = false};
  Open({level});
  const ArenaEnemyTeam& enemy = *Find("enemy-team")->GetComponent<ArenaEnemyTeam>();
  EXPECT_EQ(enemy.Leader(), Find("boss")->GetComponent<SkeletonAnimation>());
  EXPECT_FALSE(Shown("creep-0"));

  ASSERT_TRUE(Tap("btn-fight"));
  // Gives up after 1200 frames, twenty seconds at 60 a second; the assertion after it then reports
  // the stall.
  for (int frames = 0; frames < 60 * 20 && enemy.Round() < 2; ++frames) world->Step();
  ASSERT_EQ(enemy.Round(), 2) << "the boss's death brought the next formation";
  for (const char* creep : {"creep-0", "creep-1", "creep-2", "creep-3"}) EXPECT_TRUE(Shown(creep)) << creep;
  EXPECT_FALSE(Shown("boss"));
  ASSERT_TRUE(player->PlayUntilEndScreen(60.0f));
  EXPECT_EQ(scene().Outcome(), ArenaOutcome::Won);
}

TEST_F(ArenaBattleTest, FreshSoldiersJoinEachRoundWon) {
  Open({Formations({1, 2, 3, 4})});
  const ArenaPlayerTeam& team = *Find("player-team")->GetComponent<ArenaPlayerTeam>();
  const auto shownSoldiers = [this] {
    int shown = 0;
    for (const char* soldier : {"soldier-0", "soldier-1", "soldier-2", "soldier-3"}) shown += Shown(soldier) ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(shownSoldiers(), 1);
  ASSERT_TRUE(Tap("btn-fight"));
  EXPECT_FALSE(Shown("btn-fight"));
  // Indexed by round number, so entry 0 is only filler and entry 1 is the count already checked
  // before the fight. It grows 1, 3, 4 and then stays at the four soldiers there are.
  const int expected[] = {0, 1, 3, 4, 4};
  for (int round = 2; round <= 4; ++round) {
    // Stops on the very frame the round changes, so the count is taken as the new round begins.
    for (int frames = 0; frames < 60 * 20 && team.Round() < round; ++frames) world->Step();
    ASSERT_EQ(team.Round(), round);
    EXPECT_EQ(shownSoldiers(), expected[round]) << "round " << round;
  }
}

// The skin comes as text. 19 is the last number kept; from 20 up, below zero or not a number at
// all, it falls back to "0".
TEST(KingSkin, OnlyTheHerosOwnLooksBelowTwentyAreWorn) {
  EXPECT_EQ(KingSkin("7"), "7");
  EXPECT_EQ(KingSkin("19"), "19");
  EXPECT_EQ(KingSkin("20"), "0");
  EXPECT_EQ(KingSkin("25"), "0");
  EXPECT_EQ(KingSkin("mystery"), "0");
  EXPECT_EQ(KingSkin("-3"), "0");
}

}  // namespace
}  // namespace kf::test

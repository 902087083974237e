// Where interstitials, the sword upgrade, the piggy bank and the rating request appear, from the
// tuning values and the levels played and won.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "core_fixture.h"

namespace kf {
namespace {

using Strings = std::vector<std::string>;

// Checks the MainModel rules that decide where ads, the sword upgrade, the piggy bank and the
// rating request appear. The rules read static state: the tuning values, the level being played,
// the saved level, and the count of wins since the last interstitial. Each test writes that state
// and then asks the rule. The fixture installs a table of 60 levels in which 7 and 31 are bonus
// levels, since those follow rules of their own.
class TuningRulesTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    std::vector<CastleModeConfig> levels(60);
    levels[7].levelType = "bonus";
    levels[31].levelType = "bonus";
    MainModel::levelConfig = CastleLevel(std::move(levels));
  }
};

TEST_F(TuningRulesTest, WithTheClassDefaultsEveryWinFromLevelFiveOnGetsAnInterstitial) {
  for (int32_t level = 0; level < 12; ++level) {
    if (level == 7) continue;  // a bonus level
    MainModel::levelPlaying = level;
    // Levels 0 to 4 get none, and 5 to 11 get one after each win, with no count of wins set up
    // first.
    EXPECT_EQ(MainModel::IsShowInterCompleteLevel(), level >= 5) << level;
  }
}

TEST_F(TuningRulesTest, TheFrequencyListThinsOutInterstitialsOnEarlyLevels) {
  struct Case {
    Strings thresholds;
    int32_t playing;
    int32_t wonSinceStart;
    bool shown;
  };
  const Strings steps{"10", "20", "30"};
  // The wins needed equal the number of thresholds the level has not reached yet, counting the
  // first three. With 10, 20 and 30, level 6 is below all three and needs 3 wins, level 12 needs
  // 2, level 25 needs 1 and level 30 needs none. Level 4 is refused even with 9 wins, because the
  // limit of level 5 still applies.
  const Case cases[] = {
      {steps, 6, 2, false},  {steps, 6, 3, true},    {steps, 12, 1, false}, {steps, 12, 2, true},
      {steps, 25, 0, false}, {steps, 25, 1, true},   {steps, 30, 0, true},  {steps, 4, 9, false},
      {{"10"}, 9, 0, false}, {{"10"}, 9, 1, true},   {{"10"}, 10, 0, true}, {{"10", "20"}, 15, 0, false},
      {{"10", "20"}, 15, 1, true}, {{"10", "20"}, 22, 0, true},
      // Entries after the third are never read.
      {{"10", "20", "30", "90"}, 40, 0, true},
      // An entry that is not a whole number is a threshold of 0, which every level has passed.
      {{"x", "20"}, 8, 0, false}, {{"x", "20"}, 8, 1, true},
  };
  for (const Case& c : cases) {
    MainModel::tuning.levelsShowInterFrequency = c.thresholds;
    MainModel::levelPlaying = c.playing;
    MainModel::levelCountShowInter = c.wonSinceStart;
    EXPECT_EQ(MainModel::IsShowInterCompleteLevel(), c.shown)
        << "thresholds " << c.thresholds.size() << ", level " << c.playing << ", won " << c.wonSinceStart;
  }
}

TEST_F(TuningRulesTest, BonusLevelsGetTheWinInterstitialOnlyWhenAllowedAndNeverTheReplayOne) {
  MainModel::levelPlaying = 31;
  EXPECT_FALSE(MainModel::IsShowInterCompleteLevel());
  EXPECT_FALSE(MainModel::IsShowInterReplayLevel());
  // The switch lifts the ban for the win interstitial alone; the replay rule goes on refusing
  // bonus levels.
  MainModel::tuning.showInterLevelBonus = true;
  EXPECT_TRUE(MainModel::IsShowInterCompleteLevel());
  EXPECT_FALSE(MainModel::IsShowInterReplayLevel());
}

TEST_F(TuningRulesTest, TheReplayInterstitialSkipsTheListedLevels) {
  // Entries are compared with their blanks, so " 8" does not match level 8, which still gets its
  // interstitial below. Level 4 is not listed but falls under the starting level.
  MainModel::tuning.levelsNotShowInterReplay = {"6", " 8"};
  struct Case {
    int32_t playing;
    bool shown;
  };
  for (const Case c : {Case{4, false}, Case{5, true}, Case{6, false}, Case{8, true}}) {
    MainModel::levelPlaying = c.playing;
    EXPECT_EQ(MainModel::IsShowInterReplayLevel(), c.shown) << c.playing;
  }
}

TEST_F(TuningRulesTest, EachThresholdRuleAppliesFromItsLevelOn) {
  MainModel::tuning.levelShowInterFail = 3;
  MainModel::tuning.levelShowWatchAdSword = 10;
  MainModel::tuning.levelShowPiggyBank = 4;
  struct Case {
    int32_t playing;
    bool fail, sword, piggy;
  };
  // Each threshold is inclusive: 3 turns on the fail interstitial, 4 the piggy bank and 10 the
  // sword upgrade.
  for (const Case c : {Case{2, false, false, false}, Case{3, true, false, false}, Case{4, true, false, true},
                       Case{10, true, true, true}}) {
    MainModel::levelPlaying = c.playing;
    EXPECT_EQ(MainModel::IsShowInterFailLevel(), c.fail) << c.playing;
    EXPECT_EQ(MainModel::IsShowUpgradePointMain(), c.sword) << c.playing;
    EXPECT_EQ(MainModel::IsShowPiggyBank(), c.piggy) << c.playing;
  }
  // 64-bit tuning values compare with levels as signed numbers.
  MainModel::tuning.levelShowPiggyBank = int64_t(1) << 40;
  // The level is still 10 from the loop. Cut to 32 bits, 2^40 would become 0 and wrongly let level
  // 10 pass.
  EXPECT_FALSE(MainModel::IsShowPiggyBank());
  MainModel::tuning.levelShowPiggyBank = -(int64_t(1) << 40);
  // Compared as unsigned, the negative threshold would be enormous and this would be false.
  EXPECT_TRUE(MainModel::IsShowPiggyBank());
}

TEST_F(TuningRulesTest, TheRatingIsAskedForAtTheSavedLevelEvenWhenAnOlderOneIsReplayed) {
  MainModel::level = 6;
  MainModel::levelPlaying = 2;
  // Saved level 6 is on the default rating list while the level played is 2. The next pair swaps
  // the roles, with 6 only as the level played, and must fail.
  EXPECT_TRUE(MainModel::IsShowRating());
  MainModel::level = 7;
  MainModel::levelPlaying = 6;
  EXPECT_FALSE(MainModel::IsShowRating());
  // An empty entry matches no level. If it were read as 0, saved level 0 would ask for a rating.
  MainModel::tuning.levelsShowRating = {""};
  MainModel::level = 0;
  EXPECT_FALSE(MainModel::IsShowRating());
}

TEST_F(TuningRulesTest, EveryWonLevelCountsTowardsTheFrequencyRuleEvenWithNoScreenListening) {
  // With 10 as the only threshold, level 6 needs exactly one win, so a single WinGame call flips
  // the answer and the reset flips it back.
  MainModel::tuning.levelsShowInterFrequency = {"10"};
  MainModel::levelPlaying = 6;
  EXPECT_FALSE(MainModel::IsShowInterCompleteLevel());
  GameController::WinGame();
  EXPECT_EQ(MainModel::levelCountShowInter, 1);
  EXPECT_TRUE(MainModel::IsShowInterCompleteLevel());
  MainModel::ResetLevelCountShowInter();
  EXPECT_FALSE(MainModel::IsShowInterCompleteLevel());
}

}  // namespace
}  // namespace kf

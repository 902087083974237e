// `--tuning KEY=VALUE` as designers use it: taken by every command, refused with a clear
// message and a non-zero exit when the key or the value is wrong, and every key in the help.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/game_program.h"

namespace kf {
namespace {

using test::ProgramRun;
using test::RunWithoutDisplay;

// Passes --tuning to the real program and checks its exit status and output. The first test gives
// good overrides to play, screenshot and simulate, the second crosses two commands with three bad
// overrides, and the third reads the help text. Shot and the inherited SaveDir supply the output
// and save arguments.
class TuningCommandTest : public test::GameProgramTest {
 protected:
  std::string Shot() const { return " --out '" + (folder.Path() / "shot.png").string() + "'"; }
};

TEST_F(TuningCommandTest, EveryCommandTakesOverrides) {
  // The option may be repeated, and a value may be a list with a comma in it.
  const std::string tuning = " --tuning USE_BOSS_TAP=true --tuning LEVEL_SHOW_RATING=6,12";
  const std::string commands[] = {
      "play --headless --frames 5" + SaveDir(),
      "screenshot --scene Demo --frames 1" + Shot() + SaveDir(),
      "simulate --level level-config/level-3 --drops 0:0 --settle 0",
  };
  for (const std::string& command : commands) {
    const ProgramRun run = RunWithoutDisplay(command + tuning);
    EXPECT_EQ(run.status, 0) << command << "\n" << run.output;
    // Only the first override is looked for in the output; the second is covered by the exit
    // status alone.
    EXPECT_NE(run.output.find("Tuning USE_BOSS_TAP = true from the command line"), std::string::npos) << run.output;
  }
}

TEST_F(TuningCommandTest, AWrongKeyOrValueStopsEveryCommandWithItsReason) {
  struct Case {
    std::string tuning;
    std::string reason;
  };
  // The first key has one letter too many, the second is a real key with a value that is not a
  // boolean, and the third is one past LEVEL_TEST_255, the last the help names.
  const Case cases[] = {
      {"USE_BOSS_TAPS=true", "no tuning key named 'USE_BOSS_TAPS'"},
      {"USE_BOSS_TAP=yes please", "USE_BOSS_TAP takes true or false"},
      {"LEVEL_TEST_256=4", "no tuning key named 'LEVEL_TEST_256'"},
  };
  // Both elements must be std::string for the list's type to be deduced, hence the explicit
  // conversion.
  for (const std::string& command : {"play --headless --frames 1" + SaveDir(), std::string("simulate --level level-config/level-3")}) {
    for (const Case& c : cases) {
      // The quotes keep "yes please" together as one shell word.
      const ProgramRun run = RunWithoutDisplay(command + " --tuning '" + c.tuning + "'");
      EXPECT_EQ(run.status, 2) << command << " " << c.tuning;
      EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    }
  }
}

TEST_F(TuningCommandTest, TheHelpListsTheKeysTheFollowingFeaturesRelyOn) {
  const ProgramRun run = RunWithoutDisplay("--help");
  ASSERT_EQ(run.status, 0);
  for (const char* key : {"--tuning KEY=VALUE", "--remote-config URL", "USE_BOSS_TAP", "USE_CUT_SCENE", "USE_BOSS_GIRL",
                          "LEVEL_SHOW_WATCH_AD_SWORD", "LEVEL_NOT_SHOW_INTER_REPLAY", "LEVEL_TEST_0 ... LEVEL_TEST_255"})
    EXPECT_NE(run.output.find(key), std::string::npos) << key;
}

}  // namespace
}  // namespace kf

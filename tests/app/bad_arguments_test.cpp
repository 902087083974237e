// A newcomer trying bad arguments on every command: each gets one sentence on stderr that says
// what is wrong and a non-zero exit, never a stack trace, a silent default or a run on a save
// that cannot be kept.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/prefs/preference_store.h"
#include "engine/prefs/save_lock.h"
#include "platform/temp_folder.h"
#include "support/program.h"

namespace kf {
namespace {

using test::ShellWord;

// Runs the real keepfall program as a separate process with one bad command line per table row,
// then compares its exit status and output with the row. Run points the saves at this test's own
// folder, while RunAsGiven adds nothing, for rows that bring their own --save-dir or need none.
// ExpectSays does the comparing for the tables and for the save lock test. GoogleTest builds a new
// fixture for each test, so a table leaves no fixture state behind for the next one.
class BadArgumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping inside SetUp also keeps the test body from running, so a build tree without the
    // program reports skips instead of failures.
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the keepfall program is not built in this build tree";
  }
  /// What the program says on stderr for `arguments`, with its saves in the test's folder.
  test::ProgramRun Run(const std::string& arguments) const {
    // The save folder goes after the arguments. A row ending in a bare "--frames" is therefore
    // followed by "--save-dir", and the program must still say that --frames lacks its value.
    return test::RunGameProgram(program, arguments + " --save-dir " + ShellWord(saves.string()), true);
  }
  test::ProgramRun RunAsGiven(const std::string& arguments) const {
    return test::RunGameProgram(program, arguments, true);
  }

  const std::filesystem::path program = test::FindGameProgram(KEEPFALL_TEST_BINARY);
  test::TempFolder folder;
  // Built from folder, so it has to stay declared after it: members are initialised in declaration
  // order. The path is only named here, not created.
  const std::filesystem::path saves = folder.Path() / "saves";
};

// In the tables status 2 goes with a refused command, option or value, and 1 with a path that
// cannot be read or written. The asset folder of levels check is the exception: it gives 2. The
// text in says is a fragment, so the wording around it may change.
struct Case {
  std::string arguments;
  int status;
  std::string says;
};

void ExpectSays(const test::ProgramRun& run, const Case& c) {
  EXPECT_EQ(run.status, c.status) << c.arguments << "\n" << run.output;
  EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
  // The right sentence and status are not enough. "terminate called" is what the GNU C++ runtime
  // prints for an uncaught exception, and "runtime error" marks a report from the undefined
  // behaviour sanitizer.
  EXPECT_EQ(run.output.find("terminate called"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("runtime error"), std::string::npos) << run.output;
}

TEST_F(BadArgumentsTest, PlayAndScreenshotNameTheWordTheyCannotUse) {
  const std::string missingFolder = (folder.Path() / "no-such-folder" / "x.png").string();
  // The numbers sit outside the accepted ranges: -1 is below zero, 2147483648000 is beyond 32
  // bits, 16384 is above 4096, and 0x10 asks for a width of zero.
  const Case cases[] = {
      {"--frobnicate", 2, "'--frobnicate' is not an option of keepfall play"},
      {"dance", 2, "there is no command 'dance'"},
      {"play --headless stray", 2, "takes no 'stray'"},
      {"play --headless --frames", 2, "--frames needs a value: --frames N"},
      {"play --headless --frames -1", 2, "--frames takes a whole number from 0 to"},
      {"play --headless --frames 2147483648000", 2, "--frames takes a whole number from 0 to"},
      {"play --seed 12abc", 2, "--seed takes a whole number"},
      {"screenshot --out x.png --headless", 2, "'--headless' is not an option of keepfall screenshot"},
      {"screenshot --out x.png --size 16384x16384", 2, "--size takes WIDTHxHEIGHT, each from 1 to 4096"},
      {"screenshot --out x.png --size 0x10", 2, "--size takes WIDTHxHEIGHT"},
      {"screenshot --out " + ShellWord(missingFolder), 1, "does not exist"},
      {"screenshot --out " + ShellWord(folder.Path().string()), 1, "it is a folder"},
  };
  for (const Case& c : cases) ExpectSays(Run(c.arguments), c);
  // The refused screenshot must not have made the missing folder on its way to the error.
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

TEST_F(BadArgumentsTest, SimulateAndLevelsNameTheWordTheyCannotUse) {
  const std::string level = "--level level-config/level-0";
  // 2147483648 is one more than a signed 32-bit integer holds. 1e30 and inf do read as
  // floating-point numbers, so it is the range that has to refuse them, and 1e-30 is positive yet
  // below 0.01. /dev/zero exists but has no end, which is why a level must be a regular file.
  const Case cases[] = {
      {"simulate " + level + " --index 100000000", 2, "--index takes a whole number from 0 to 9999, not '100000000'"},
      {"simulate " + level + " --index 2147483648", 2, "--index takes a whole number from 0 to 9999"},
      {"simulate " + level + " --settle 1e30", 2, "--settle takes a number from 0 to 600, not '1e30'"},
      {"simulate " + level + " --settle inf", 2, "--settle takes a number from 0 to 600"},
      {"simulate " + level + " --time-scale 1e-30", 2, "--time-scale takes a number from 0.01 to 100"},
      {"simulate " + level + " --time-scale 1e30", 2, "--time-scale takes a number from 0.01 to 100"},
      {"simulate " + level + " --time-scale inf", 2, "--time-scale takes a number from 0.01 to 100"},
      {"simulate " + level + " --drops 0-0", 2, "--drops takes castle:floor pairs"},
      {"simulate " + level + " --frobnicate 3", 2, "'--frobnicate' is not an option of keepfall simulate"},
      {"simulate --level /dev/zero --drops 0:0", 1, "the level file '/dev/zero' is not a regular file"},
      {"simulate --level " + std::string(5000, 'n'), 1, "File name too long"},
      {"simulate --mode", 2, "--mode needs a value"},
      {"simulate --mode chess", 2, "there is no mode named 'chess'"},
      {"levels check --frobnicate", 2, "'--frobnicate' is not an option of keepfall levels check"},
      {"levels generate --seed x", 2, "--seed takes a whole number"},
      {"levels solve", 2, "keepfall levels: there is no 'solve' (check, generate)"},
      {"levels", 2, "keepfall levels: say what to do: check or generate"},
      {"levels check --assets /no/such/folder", 2, "the asset folder /no/such/folder is not a folder"},
  };
  for (const Case& c : cases) ExpectSays(RunAsGiven(c.arguments), c);
}

TEST_F(BadArgumentsTest, ASaveFolderThatCannotHoldSavesIsRefusedBeforePlay) {
  const std::filesystem::path file = folder.Write("a-file", "x");
  // The shell turns '' into an empty argument. The name of 300 letters is over the 255 bytes that
  // common Linux file systems allow for one name.
  const Case cases[] = {
      {"play --headless --save-dir ''", 2, "--save-dir takes a folder"},
      {"play --headless --save-dir /proc", 1, "the save folder /proc cannot be used"},
      {"play --headless --save-dir " + ShellWord(file.string()), 1, "cannot be used: Not a directory"},
      {"play --headless --save-dir " + ShellWord(folder.Path().string() + "/" + std::string(300, 'n')), 1,
       "File name too long"},
  };
  for (const Case& c : cases) ExpectSays(RunAsGiven(c.arguments), c);
}

TEST_F(BadArgumentsTest, ASecondCopyOnTheSameSaveIsRefusedAndTheFirstKeepsIt) {
  // The lock is taken before the program has run, so nothing else has made this folder yet.
  std::filesystem::create_directories(saves);
  std::string error;
  // Held until the test ends, so the program started below meets a lock owned by this process.
  const std::optional<SaveLock> firstCopy = SaveLock::Take(saves / "progress.sqlite", error);
  ASSERT_TRUE(firstCopy) << error;
  // The arguments field stays empty because ExpectSays uses it only in its failure text.
  ExpectSays(Run("play --headless --frames 1"), {"", 1, "another Keepfall is already playing with the save"});
  EXPECT_FALSE(std::filesystem::exists(saves / "progress.sqlite")) << "the refused copy wrote nothing";
}

TEST_F(BadArgumentsTest, QuittingOnTheLoadingScreenKeepsTheDayCount) {
  ASSERT_EQ(Run("play --headless --frames 3").status, 0);
  // Opened after the program has exited, so this reads what reached the disk, not what the run
  // held in memory.
  EXPECT_EQ(PreferenceStore(saves / "progress.sqlite").GetInt("day-playing"), 1);
}

}  // namespace
}  // namespace kf

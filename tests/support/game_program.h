#pragma once
// The game program of this build tree, run as a player or CI runs it: the `keepfall` beside
// the build's CMakeCache.txt, found from the test program's own path, with no display.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/temp_folder.h"
#include "support/program.h"

namespace kf::test {

/// Empty when this build tree has no game program.
inline std::filesystem::path GameProgram() { return FindGameProgram(KEEPFALL_TEST_BINARY); }

/// Runs the game program with `arguments` (shell words) and no display.
inline ProgramRun RunWithoutDisplay(const std::string& arguments, bool stderrOnly = false) {
  return RunGameProgram(GameProgram(), arguments, stderrOnly);
}

/// Skips when the program is not built; saves and the log of each run stay in the test's folder.
class GameProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(GameProgram())) GTEST_SKIP() << "the keepfall program is not built in this build tree";
  }
  std::string SaveDir() const { return " --save-dir '" + folder.Path().string() + "'"; }
  TempFolder folder;
};

}  // namespace kf::test

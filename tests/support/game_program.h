#pragma once
// The game program of this build tree, run as a player or CI runs it: the `keepfall` beside
// the build's CMakeCache.txt, found from the test program's own path, with no display.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/temp_folder.h"

namespace kf::test {

/// Empty when this build tree has no game program.
inline std::filesystem::path GameProgram() {
  for (std::filesystem::path dir = std::filesystem::path(KEEPFALL_TEST_BINARY).parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "CMakeCache.txt")) return dir / "keepfall";
  }
  return {};
}

struct ProgramRun {
  int status = -1;
  std::string output;  ///< stdout and stderr together
};

/// Runs the game program with `arguments` (shell words) and no display.
inline ProgramRun RunWithoutDisplay(const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + GameProgram().string() + "' " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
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

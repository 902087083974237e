#pragma once
// The `keepfall` program of this build, run as players and CI run it: with no display.

#include <filesystem>
#include <string>

namespace kf::test {

/// The `keepfall` beside the build's CMakeCache.txt, found from the running program's path;
/// empty when there is none.
std::filesystem::path FindGameProgram();

struct ProgramRun {
  int status = -1;
  std::string output;  ///< stdout and stderr together
};

/// Runs the game program with `arguments` (a shell fragment) and no display.
ProgramRun RunGameWithoutDisplay(const std::string& arguments);

}  // namespace kf::test

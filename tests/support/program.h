#pragma once
// The game program of this build, run as a player or CI runs it: no display, its output read
// back, its exit status kept.

#include <filesystem>
#include <string>

namespace kf::test {

/// The `keepfall` beside the build's CMakeCache.txt, found upwards from `testBinary`; empty
/// when there is none.
std::filesystem::path FindGameProgram(const std::filesystem::path& testBinary);

struct ProgramRun {
  int status = -1;     ///< the exit status; -1 when the program did not exit by itself
  std::string output;  ///< stdout, then stderr when asked for both
};

/// Runs `program` with `arguments` (shell words) and no display. `stderrOnly` reads only what
/// it says on stderr, so a test can tell messages from reports.
ProgramRun RunGameProgram(const std::filesystem::path& program, const std::string& arguments, bool stderrOnly = false);

/// Quotes one word for the shell.
std::string ShellWord(const std::string& word);

}  // namespace kf::test

/*
 * Finds the game by climbing from the test program's own folder, then runs it through the shell
 * and collects its output and exit status.
 */
#include "support/game_program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace kf::test {

std::filesystem::path FindGameProgram() {
  // The nearest folder above with a CMakeCache.txt is taken as the build tree; reaching the root
  // gives an empty path.
  for (std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe").parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "CMakeCache.txt")) return dir / "keepfall";
  }
  return {};
}

ProgramRun RunGameWithoutDisplay(const std::string& arguments) {
  // The path is quoted but the arguments are not, so the shell splits them into words. Errors join
  // the normal output.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + FindGameProgram().string() + "' " + arguments + " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  // A program ended by a signal has no exit code and reads as -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace kf::test

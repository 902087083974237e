/*
 * Locates the built game by walking up from the test binary, then runs it through the shell and
 * gathers its output before its exit status. RunGameProgram quotes the program path with
 * ShellWord, but hands the arguments to the shell as they stand.
 */
#include "support/program.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace kf::test {

std::filesystem::path FindGameProgram(const std::filesystem::path& testBinary) {
  for (std::filesystem::path dir = testBinary.parent_path(); !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "CMakeCache.txt")) return dir / "keepfall";
  }
  return {};
}

std::string ShellWord(const std::string& word) {
  std::string quoted = "'";
  // A quote inside the word closes the string, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

ProgramRun RunGameProgram(const std::filesystem::path& program, const std::string& arguments, bool stderrOnly) {
  // Order matters in the stderr-only form: stderr must join the pipe before stdout is sent to
  // /dev/null.
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + ShellWord(program.string()) + " " + arguments +
                              (stderrOnly ? " 2>&1 >/dev/null" : " 2>&1");
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 512> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace kf::test

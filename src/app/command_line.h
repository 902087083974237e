#pragma once
// The desktop program's command line: a command word, then options.
//   keepfall [play] [--headless] [--frames N] [--save-dir DIR] [--seed N] [--dev]

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kf {

struct CommandLine {
  std::string command = "play";
  std::vector<std::string> arguments;  ///< Words after the command that are not options.
  bool headless = false;
  bool dev = false;
  bool help = false;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::string saveDir;
  std::string error;  ///< Non-empty when the line could not be read.
};

CommandLine ParseCommandLine(const std::vector<std::string>& words);
std::string UsageText();

}  // namespace kf

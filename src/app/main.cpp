/*
 * Turns the process's words into one command and returns its exit status, with 2 for words that
 * cannot be read.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/journey_commands.h"
#include "app/modes.h"
#include "engine/random/random.h"
#include "tower/data/level_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  // Runs before a command is chosen, so levels and simulate, which read their own words, are not
  // handed a --tuning.
  if (!kf::ApplyTuningOverrides(words)) return 2;
  // The level tool reads its own options (--seed, --assets) after its command word.
  if (!words.empty() && words[0] == "levels") {
    kf::RegisterModeContent();
    return kf::RunLevelsCommand(std::vector<std::string>(words.begin() + 1, words.end()), std::cout, std::cerr);
  }
  if (!words.empty() && words[0] == "simulate")
    return kf::RunSimulateCommand(std::vector<std::string>(words.begin() + 1, words.end()), std::cout);
  const kf::CommandLine line = kf::ParseCommandLine(words);
  if (!line.error.empty()) {
    std::fprintf(stderr, "keepfall: %s\n\n%s", line.error.c_str(), kf::UsageText().c_str());
    return 2;
  }
  if (line.help) {
    std::printf("%s", kf::UsageText().c_str());
    return 0;
  }
  // A replay seeds again from its journey if that states a seed, which then wins over this one.
  if (line.seed) kf::Rng().Seed(*line.seed);
  // Tested ahead of plain play, so --record with --headless reaches RunRecordedPlay and is refused
  // there.
  if (line.command == "play" && !line.record.empty()) return kf::RunRecordedPlay(line);
  if (line.command == "play") return line.headless ? kf::RunHeadless(line) : kf::RunWindowed(line);
  if (line.command == "replay") return kf::RunReplay(line);
  if (line.command == "screenshot") return kf::RunScreenshot(line);
  std::fprintf(stderr, "keepfall: the command '%s' is not handled\n", line.command.c_str());
  return 2;
}

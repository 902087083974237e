/*
 * Sends the simulate command to the simulator of the mode it names, and registers the modes'
 * content kinds that the level tool works on.
 */
#include "app/modes.h"

#include <iostream>
#include <string_view>

#include "modes/arena/arena_content.h"
#include "modes/arena/arena_simulator.h"
#include "modes/halloween/halloween_simulation.h"
#include "modes/link/data/link_content.h"
#include "modes/link/link_simulator.h"
#include "modes/merge/data/merge_content.h"
#include "modes/merge/merge_simulator.h"
#include "tower/data/level_tool.h"
#include "tower/level/simulator.h"

namespace kf {
namespace {

struct ModeSimulator {
  std::string_view mode;
  int (*run)(const std::vector<std::string>& args, std::ostream& out);
};

// The same rows choose the simulator and fill the error's list of modes, so a new row shows up in
// both.
constexpr ModeSimulator kModeSimulators[] = {
    {"tower", RunSimulate},
    {"arena", RunArenaSimulate},
    {"link", RunLinkSimulate},
    {"merge", merge::RunMergeSimulate},
    {"halloween", RunHalloweenSimulate},
};

}  // namespace

int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out) {
  std::string_view mode = "tower";
  std::vector<std::string> rest;
  // Takes --mode and its value out wherever they stand and keeps the rest in order: "--mode arena
  // --seed 5" picks arena and passes on --seed 5. Given twice, the last one counts.
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mode") {
      if (i + 1 == args.size()) {
        std::cerr << "keepfall simulate: --mode needs a value: --mode NAME\n";
        return 2;
      }
      // A view into args, which the caller keeps alive through the call; stepping i here keeps the
      // value out of rest.
      mode = args[++i];
    } else {
      rest.push_back(args[i]);
    }
  }
  for (const ModeSimulator& simulator : kModeSimulators) {
    if (simulator.mode == mode) return simulator.run(rest, out);
  }
  std::cerr << "keepfall simulate: there is no mode named '" << mode << "' (modes:";
  for (const ModeSimulator& simulator : kModeSimulators) std::cerr << " " << simulator.mode;
  std::cerr << ")\n";
  return 2;
}

void RegisterModeContent() {
  RegisterContentKind(ArenaContentKind());
  RegisterContentKind(LinkContentKind());
  RegisterContentKind({"merge levels", merge::CheckShippedMergeContent,
                       [](std::uint64_t seed, const std::filesystem::path& assets, std::ostream&, std::string& error) {
                         // Merge reports only through error, so the stream is left unused.
                         return merge::WriteMergeContent(merge::GenerateMergeContent(seed), assets, error);
                       }});
}

}  // namespace kf

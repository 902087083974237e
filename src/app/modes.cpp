#include "app/modes.h"

#include <iostream>
#include <string_view>

#include "modes/halloween/halloween_simulation.h"
#include "tower/data/level_tool.h"
#include "tower/level/simulator.h"

namespace kf {
namespace {

struct ModeSimulator {
  std::string_view mode;
  int (*run)(const std::vector<std::string>& args, std::ostream& out);
};

constexpr ModeSimulator kModeSimulators[] = {
    {"tower", RunSimulate},
    {"halloween", RunHalloweenSimulate},
};

}  // namespace

int RunSimulateCommand(const std::vector<std::string>& args, std::ostream& out) {
  std::string_view mode = "tower";
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--mode" && i + 1 < args.size()) {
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

void RegisterModeContent() {}

}  // namespace kf

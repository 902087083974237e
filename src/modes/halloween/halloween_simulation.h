#pragma once
// "keepfall simulate --mode halloween": the tower simulator playing the real "Halloween" scene.
//   keepfall simulate --mode halloween --level N --drops C:F,C:F,... [--settle S] [--seed N]
//                     [--time-scale X]
// plays Halloween level N (0-based, as the event counts: catalogue entry N mod 10 of the shipped
// event) with the event's progress at N; `--level FILE --index N` plays a level file as level N.
// The report is the tower simulator's.

#include <iosfwd>
#include <string>
#include <vector>

namespace kf {

struct SimulatedScene;

/// The "Halloween" scene for the simulator: the level goes into the Halloween catalogue.
const SimulatedScene& HalloweenSimulatedScene();
int RunHalloweenSimulate(const std::vector<std::string>& args, std::ostream& out);

}  // namespace kf

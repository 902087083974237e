// Level records from any bytes: the reader, the content checks, the greedy walk and the exact
// solver (within a small budget) must neither crash nor hang, and a record read back from its
// own writing is the same record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "tower/data/level_tool.h"
#include "tower/data/path_finding.h"
#include "tower/data/solver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  std::optional<std::string> error;
  const kf::CastleModeConfig level = kf::ParseLevel(kf::fuzz::Text(data, size), error);
  if (error) return 0;
  const kf::SolveResult solved = kf::LevelSolver({}, 20'000).Solve(level);
  (void)kf::FindContentFaults(level, &solved);
  if (level.nCastles() > 0) (void)kf::PathFinding::FindPathToWin(level.castles.front(), level.player.point);

  const std::string written = nlohmann::json(level).dump();
  const kf::CastleModeConfig again = kf::ParseLevel(written, error);
  if (error || nlohmann::json(again).dump() != written) __builtin_trap();
  return 0;
}

// Arena level records from any bytes: the reader, the fault check and the mending must neither
// crash nor hang, and a mended record has no faults left.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "modes/arena/arena_level_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  std::optional<std::string> error;
  const kf::ArenaLevelConfig level = kf::ParseArenaLevel(kf::fuzz::Text(data, size), error);
  if (error) return 0;
  (void)kf::FindArenaFaults(level);
  if (!kf::FindArenaFaults(kf::MakePlayable(level, "fuzz")).empty()) __builtin_trap();
  return 0;
}

// Journeys from any text: the reader must neither crash nor hang, and a journey it reads,
// written back line by line as the recorder writes, reads again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "journey/journey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  const kf::ParsedJourney parsed = kf::ParseJourney(kf::fuzz::Text(data, size));
  if (!parsed.Ok()) return 0;
  std::string written = kf::FormatSetup(parsed.journey.setup);
  for (const kf::JourneyStep& step : parsed.journey.steps) written += kf::FormatStep(step);
  if (!kf::ParseJourney(written).Ok()) __builtin_trap();
  return 0;
}

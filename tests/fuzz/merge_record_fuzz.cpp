// Merge records from any bytes, read as the game reads its files: the level, saved-army and
// tuning readers must neither crash nor hang on any JSON value.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_support.h"
#include "modes/merge/data/merge_records.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  // The parser and the value's destructor keep no recursion, so deep nesting is safe here.
  const nlohmann::json value = nlohmann::json::parse(kf::fuzz::Text(data, size), nullptr, false);
  if (value.is_discarded()) return 0;
  std::vector<std::string> faults;
  (void)kf::merge::ReadBoardConfig(value, faults);
  (void)kf::merge::ReadPlayerConfig(value);
  (void)kf::merge::ReadMergeTuning(value, faults);
  return 0;
}

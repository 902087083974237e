// Saved JSON values from any bytes, as a damaged save would hold them: the depth-limited reader
// refuses or reads them, and whatever it reads the writer writes (the next save) and reads back
// the same.

#include <cstddef>
#include <cstdint>

#include "core/preference_extension.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kf::fuzz::QuietLog();
  std::string error;
  const std::optional<nlohmann::json> record = kf::PreferenceExtension::ParseSavedJson(kf::fuzz::Text(data, size), error);
  if (!record) return 0;
  // Invalid UTF-8 in a text is replaced, not thrown: a save must always be writable.
  const std::string written = record->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::optional<nlohmann::json> again = kf::PreferenceExtension::ParseSavedJson(written, error);
  if (!again || again->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) != written) __builtin_trap();
  return 0;
}

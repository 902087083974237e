#pragma once
// Tuning values a designer or a test fixes for one run from the command line
// ("--tuning USE_BOSS_TAP=true"): any key of the remote table, checked against its type when
// read. They are applied when the run starts and again after remote tuning, so they win over
// both the class defaults and the fetched values; a slot key points that catalogue slot at its
// level file when remote tuning rebuilds the catalogue. A command that resets the tuning values
// (a simulator does) applies them again with ApplyTo. Main thread only.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/tuning_values.h"

namespace kf {

struct TuningOverride {
  std::string key;
  std::string value;  ///< as written; known to convert to the key's type
};

class TuningOverrides {
 public:
  /// "KEY=VALUE" checked against the table; none, with the reason in `error`, when the key is
  /// not a remote key or the value does not convert to its type.
  static std::optional<TuningOverride> Parse(std::string_view assignment, std::string& error);
  /// Every "--tuning KEY=VALUE" (or "--tuning=KEY=VALUE") among `words`, taken out of them; false with the reason
  /// in `error` at the first bad one (a missing value included).
  static bool Extract(std::vector<std::string>& words, std::vector<TuningOverride>& found, std::string& error);

  /// The overrides of this run, a later one for the same key replacing the earlier.
  static void Install(std::span<const TuningOverride> overrides);
  static const std::vector<TuningOverride>& Installed();
  /// Writes the installed field overrides into `values`.
  static void ApplyTo(TuningValues& values);
  /// The installed value of `key`, if any.
  static std::optional<std::string> ValueOf(std::string_view key);

  /// The help text's list of keys with their types and registered defaults.
  static std::string KeysHelp();
};

}  // namespace kf

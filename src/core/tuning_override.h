#pragma once
// One tuning value set by hand, by its remote key and a text value ("LEVEL_SHOW_PIGGY_BANK=1"):
// journeys and designers pin a value without a remote fetch. Integer keys take whole numbers,
// number keys decimals, bool keys true or false, list keys a text split at every ",".

#include <string>
#include <string_view>

#include "core/tuning_values.h"

namespace kf {

/// Sets the field of `key` in `values`; false, with the reason in `error`, when the key is not a
/// tuning key or the value does not read as its type (nothing is changed then).
bool ApplyTuningOverride(TuningValues& values, std::string_view key, std::string_view value, std::string& error);

}  // namespace kf

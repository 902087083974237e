#pragma once
// What every fuzz target shares: its input as text, and a log that stays quiet.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/log.h"

namespace kf::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// The readers log every damaged input; a fuzzer feeds millions of them.
inline void QuietLog() {
  static const bool quiet = [] {
    Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
}

}  // namespace kf::fuzz

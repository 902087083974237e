#pragma once
// Number labels: power and money are shown with their digits grouped in threes ("1,234,567"),
// and a grouped label can be read back as the number it shows.

#include <cstdint>
#include <string>
#include <string_view>

namespace kf {

class StringExtensions {
 public:
  /// Inserts `separator` before every group of three digits counted from the right. Texts of
  /// three digits or fewer come back unchanged; a leading minus sign stays in front of the
  /// grouped digits ("-1,234", never "-,123").
  static std::string FormatBigNumber(std::string_view digits, std::string_view separator = ",");
  /// The number shown by a grouped label: every `separator` removed, the rest read as a 32-bit
  /// integer. A text that is not such a number reads as 0, with a log line.
  static int32_t GetBigNumberFormatted(std::string_view text, std::string_view separator = ",");
};

}  // namespace kf

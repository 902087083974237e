/*
 * Groups digits into threes and parses grouped labels back; formatting works on text alone, so its
 * length is not bound by an integer type.
 */
#include "core/string_extensions.h"

#include <charconv>

#include "engine/log/log.h"

namespace kf {

std::string StringExtensions::FormatBigNumber(std::string_view digits, std::string_view separator) {
  const std::string_view sign = digits.starts_with('-') ? digits.substr(0, 1) : std::string_view{};
  const std::string_view body = digits.substr(sign.size());
  if (body.size() <= 3) return std::string(digits);
  std::string grouped(sign);
  // The first group takes the leftover digits: "1234567" has lead 1 and gives "1,234,567", while
  // six digits give 3 rather than 0, avoiding a leading separator.
  const size_t lead = body.size() % 3 == 0 ? 3 : body.size() % 3;
  grouped.append(body.substr(0, lead));
  for (size_t at = lead; at < body.size(); at += 3) {
    grouped.append(separator);
    grouped.append(body.substr(at, 3));
  }
  return grouped;
}

int32_t StringExtensions::GetBigNumberFormatted(std::string_view text, std::string_view separator) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    // An empty separator would match everywhere without advancing, and the loop would never end.
    if (!separator.empty() && text.substr(at).starts_with(separator)) {
      at += separator.size();
    } else {
      plain.push_back(text[at++]);
    }
  }
  int32_t value = 0;
  const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // The end check refuses trailing characters, as in "12a".
  if (error != std::errc() || end != plain.data() + plain.size()) {
    Log::Error(Concat("StringExtensions: \"", text, "\" is not a 32-bit number; read as 0"));
    return 0;
  }
  return value;
}

}  // namespace kf

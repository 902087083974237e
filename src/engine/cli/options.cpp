/*
 * Holds the parts of option handling that do not depend on a command's target type: strict number
 * parsing, and the wording of errors and help. The parsers return nothing on bad input; WholeRange
 * and FiniteRange then describe what was expected, and WrongValue wraps that description into a
 * full sentence.
 */
#include "engine/cli/options.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>

namespace kf::cli {
namespace {

std::string Number(double value) {
  std::ostringstream out;
  // Six significant digits keep bounds short: 0.5 prints as "0.5", where std::to_string would give
  // "0.500000".
  out << std::setprecision(6) << value;
  return out.str();
}

}  // namespace

std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the end
  // check refuses it. A leading space or plus sign is an error, and so is a number too big for 64
  // bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseUnsigned(std::string_view text) {
  std::uint64_t value = 0;
  // For an unsigned type from_chars accepts no minus sign, so "-1" is refused instead of wrapping
  // to a huge value.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> ParseFinite(std::string_view text, double min, double max) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // from_chars accepts "nan" and "inf", and a NaN would slip through both range comparisons
  // because each is false for it.
  if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
  return value;
}

std::string WholeRange(std::int64_t min, std::int64_t max) {
  return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

std::string FiniteRange(double min, double max) { return "a number from " + Number(min) + " to " + Number(max); }

std::string UnknownOption(std::string_view word, std::string_view command, const std::vector<OptionView>& known) {
  std::string message = "'" + std::string(word) + "' is not an option of " + std::string(command);
  if (known.empty()) return message + ", which takes none";
  message += " (options:";
  for (const OptionView& option : known) message += " " + std::string(option.name);
  return message + ")";
}

std::string UnexpectedWord(std::string_view word, std::string_view command) {
  return std::string(command) + " takes no '" + std::string(word) + "': every word of it is an option";
}

std::string MissingValue(const OptionView& option) {
  return std::string(option.name) + " needs a value: " + std::string(option.name) + " " + std::string(option.value);
}

std::string WrongValue(const OptionView& option, std::string_view value, std::string_view expected) {
  // A switch has no value to quote, so the message is just its name and the complaint.
  if (option.value.empty()) return std::string(option.name) + ": " + std::string(expected);
  return std::string(option.name) + " takes " + std::string(expected) + ", not '" + std::string(value) + "'";
}

std::string HelpLines(const std::vector<OptionView>& options) {
  std::string lines;
  for (const OptionView& option : options) {
    std::string head = "  " + std::string(option.name);
    if (!option.value.empty()) head += " " + std::string(option.value);
    // Help starts after 22 characters, or two spaces past a longer head: "  --frames N" has 12 and
    // is padded to 22, while a head of 25 grows to 27.
    head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
    lines += head + std::string(option.help) + "\n";
  }
  return lines;
}

}  // namespace kf::cli

#pragma once
// Command-line options as data. Each command declares one table of the options it takes (a
// line per option: its name, its value's name, its help and how it is taken), and ParseOptions
// reads the words against it: an option missing from the table, a missing value or a value out
// of range is an error that names the option. Numbers are read by the checked helpers below,
// which never wrap, truncate, round or accept trailing text.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kf::cli {

/// A whole number in decimal with nothing around it, from `min` to `max`; none otherwise.
std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t min, std::int64_t max);
/// The same for numbers above what a signed 64-bit number holds (seeds).
std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
/// A finite number from `min` to `max`: "inf", "nan" and 1e30 are refused unless inside it.
std::optional<double> ParseFinite(std::string_view text, double min, double max);

/// What a value must be, as an option's error says it: "a whole number from 0 to 100".
std::string WholeRange(std::int64_t min, std::int64_t max);
std::string FiniteRange(double min, double max);

/// Reads `text` into `out` (any integer, or an optional of one): empty when taken, else what
/// the value must be.
template <class Target>
std::string ReadWhole(std::string_view text, std::int64_t min, std::int64_t max, Target& out) {
  const std::optional<std::int64_t> value = ParseWhole(text, min, max);
  if (!value) return WholeRange(min, max);
  if constexpr (std::integral<Target>) {
    out = static_cast<Target>(*value);
  } else {
    out = static_cast<typename Target::value_type>(*value);
  }
  return {};
}

/// Reads `text` into `out` (float or double): empty when taken, else what the value must be.
template <std::floating_point Target>
std::string ReadFinite(std::string_view text, double min, double max, Target& out) {
  const std::optional<double> value = ParseFinite(text, min, max);
  if (!value) return FiniteRange(min, max);
  out = static_cast<Target>(*value);
  return {};
}

/// One option of a command. `Target` is what the command's options fill.
template <class Target>
struct Option {
  std::string_view name;   ///< "--frames"
  std::string_view value;  ///< the value's name in the help ("N"); empty for a switch
  std::string_view help;
  /// Takes the value (empty for a switch): returns empty, or what the value must be instead.
  std::string (*apply)(Target& target, std::string_view value);
};

template <class Target>
using OptionTable = std::span<const Option<Target>>;

/// Reads `words` against the tables, in order. Words not starting with "-" are positional and
/// go to `positional`, or are an error when it is null. Returns the first error as a sentence
/// ("--frames takes a whole number from 0 to 100, not 'x'"), empty when every word was taken.
template <class Target>
std::string ParseOptions(std::span<const std::string> words, std::initializer_list<OptionTable<Target>> tables,
                         Target& target, std::vector<std::string>* positional, std::string_view command);

/// "  --frames N         quit after N frames", a line per option of the tables.
template <class Target>
std::string OptionHelp(std::initializer_list<OptionTable<Target>> tables);

// ---- The shared part of the two templates above -----------------------------------------------

struct OptionView {
  std::string_view name;
  std::string_view value;
  std::string_view help;
};
std::string UnknownOption(std::string_view word, std::string_view command, const std::vector<OptionView>& known);
std::string UnexpectedWord(std::string_view word, std::string_view command);
std::string MissingValue(const OptionView& option);
std::string WrongValue(const OptionView& option, std::string_view value, std::string_view expected);
std::string HelpLines(const std::vector<OptionView>& options);

template <class Target>
std::vector<OptionView> Views(std::initializer_list<OptionTable<Target>> tables) {
  std::vector<OptionView> views;
  for (const OptionTable<Target>& table : tables)
    for (const Option<Target>& option : table) views.push_back({option.name, option.value, option.help});
  return views;
}

template <class Target>
std::string ParseOptions(std::span<const std::string> words, std::initializer_list<OptionTable<Target>> tables,
                         Target& target, std::vector<std::string>* positional, std::string_view command) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (!word.starts_with("-") || word == "-") {
      if (!positional) return UnexpectedWord(word, command);
      positional->push_back(word);
      continue;
    }
    const Option<Target>* found = nullptr;
    for (const OptionTable<Target>& table : tables)
      for (const Option<Target>& option : table)
        if (!found && option.name == word) found = &option;
    if (!found) return UnknownOption(word, command, Views(tables));
    const OptionView view{found->name, found->value, found->help};
    std::string_view value;
    if (!found->value.empty()) {
      // "--frames --headless" forgot the number: the next option is no value.
      if (i + 1 >= words.size() || words[i + 1].starts_with("--")) return MissingValue(view);
      value = words[++i];
    }
    if (std::string expected = found->apply(target, value); !expected.empty())
      return WrongValue(view, value, expected);
  }
  return {};
}

template <class Target>
std::string OptionHelp(std::initializer_list<OptionTable<Target>> tables) {
  return HelpLines(Views(tables));
}

}  // namespace kf::cli

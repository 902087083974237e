// The option tables and number readers every command and simulator shares.

#include "engine/cli/options.h"

#include <gtest/gtest.h>

#include <limits>

namespace kf::cli {
namespace {

// Checks the command-line helpers in two layers. The number readers accept a text only if all of
// it is a number within the given limits, and otherwise return nullopt. ParseOptions walks the
// words, looks each one up in a table of options and lets that option's callback write into a
// Line. It returns an empty string on success or one sentence naming the word that failed.
TEST(NumberReaders, TakeOnlyWholeTextsInRange) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> whole;  // from -10 to 10
    std::optional<double> finite;       // from -1.5 to 1e6
  };
  // Limits are inclusive, so "-10" is a whole number here, yet it lies below the -1.5 limit for
  // decimals. Leading blanks, a plus sign and hexadecimal are refused. So is "1e-400", which is
  // too small for a double, instead of being rounded to 0.
  const Case cases[] = {
      {"7", 7, 7.0},           {"-10", -10, std::nullopt}, {"11", std::nullopt, 11.0},
      {"0.5", std::nullopt, 0.5}, {"12abc", std::nullopt, std::nullopt}, {" 5", std::nullopt, std::nullopt},
      {"+5", std::nullopt, std::nullopt}, {"", std::nullopt, std::nullopt},  {"0x10", std::nullopt, std::nullopt},
      {"1e30", std::nullopt, std::nullopt}, {"inf", std::nullopt, std::nullopt}, {"nan", std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt}, {"1e-400", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseWhole(c.text, -10, 10), c.whole) << c.text;
    EXPECT_EQ(ParseFinite(c.text, -1.5, 1e6), c.finite) << c.text;
  }
  // The largest 64-bit unsigned value, 2^64 - 1. One more must be refused and not wrap round to 0.
  EXPECT_EQ(ParseUnsigned("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(ParseUnsigned("18446744073709551616"), std::nullopt);
  EXPECT_EQ(ParseUnsigned("-1"), std::nullopt);
}

// The target the callbacks fill. Options that are not given leave these defaults in place.
struct Line {
  bool fast = false;
  int count = 3;
  float speed = 1.0f;
};

// Each entry holds the name, the placeholder for its value, the help text and a callback that
// returns an error sentence, empty when all went well. An empty placeholder marks an option that
// takes no value, so the word after --fast is read as the next option.
constexpr Option<Line> kOptions[] = {
    {"--fast", "", "go fast", [](Line& l, std::string_view) {
       l.fast = true;
       return std::string();
     }},
    {"--count", "N", "how many", [](Line& l, std::string_view v) { return ReadWhole(v, 0, 100, l.count); }},
    {"--speed", "X", "how fast", [](Line& l, std::string_view v) { return ReadFinite(v, 0.1, 10.0, l.speed); }},
};

// Without a positional list, a word that is not an option is an error; with one, it is collected
// there.
std::string Parse(std::vector<std::string> words, Line& line, std::vector<std::string>* positional = nullptr) {
  return ParseOptions<Line>(words, {kOptions}, line, positional, "keepfall race");
}

TEST(OptionTable, EveryWordIsTakenOrNamedInASentence) {
  struct Case {
    std::vector<std::string> words;
    std::string error;
  };
  // In "--count --fast" the second word is another option, so it is not swallowed as the value and
  // --count is reported as lacking one.
  const Case cases[] = {
      {{"--fast", "--count", "7", "--speed", "2.5"}, ""},
      {{"--slow"}, "'--slow' is not an option of keepfall race (options: --fast --count --speed)"},
      {{"--count"}, "--count needs a value: --count N"},
      {{"--count", "--fast"}, "--count needs a value: --count N"},
      {{"--count", "101"}, "--count takes a whole number from 0 to 100, not '101'"},
      {{"--speed", "inf"}, "--speed takes a number from 0.1 to 10, not 'inf'"},
      {{"stray"}, "keepfall race takes no 'stray': every word of it is an option"},
  };
  for (const Case& c : cases) {
    Line line;
    EXPECT_EQ(Parse(c.words, line), c.error);
  }
  Line line;
  std::vector<std::string> files;
  // Plain words may stand between options, and they keep their order.
  ASSERT_EQ(Parse({"a.json", "--count", "4", "b.json"}, line, &files), "");
  EXPECT_EQ(files, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(line.count, 4);
  EXPECT_NE(OptionHelp<Line>({kOptions}).find("  --count N           how many\n"), std::string::npos)
      << OptionHelp<Line>({kOptions});
}

}  // namespace
}  // namespace kf::cli

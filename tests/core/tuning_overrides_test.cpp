// The remote keys of the tuning values and the command-line overrides checked against them:
// every field has a key, texts convert by type or not at all, lists split as their key says, and
// a bad override says why.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/main_model.h"
#include "core/tuning_keys.h"
#include "core/tuning_overrides.h"
#include "core_fixture.h"

namespace kf {
namespace {

using Strings = std::vector<std::string>;

// Follows a tuning override from its text to the field it changes. FindTuningKey gives the key's
// type, ParseTuningText converts the text to that type or returns nothing, and SetTuningField
// stores the result. On the command line, Extract takes the --tuning words out and checks them,
// Install keeps them for the whole process, and ApplyTo writes them over whatever values it is
// given. Installed overrides last until MainModel::ResetForTests.
class TuningOverridesTest : public test::CoreTest {};

TEST_F(TuningOverridesTest, EveryRemoteKeyIsKnownAndItsRegisteredDefaultReadsAsItsType) {
  std::set<std::string_view> keys;
  // The loop must bind by reference, because the lookup below is compared by address with the
  // entry in the table itself.
  for (const TuningKey& key : TuningFieldKeys()) {
    SCOPED_TRACE(std::string(key.key));
    EXPECT_TRUE(keys.insert(key.key).second) << "listed twice";
    EXPECT_EQ(FindTuningKey(key.key), &key);
    const std::optional<TuningValue> value = ParseTuningText(key.type, key.registeredDefault);
    // Stops here on a default that does not parse, since the next lines dereference the value.
    ASSERT_TRUE(value);
    TuningValues values;
    EXPECT_TRUE(SetTuningField(values, key, *value));
  }
  EXPECT_EQ(keys.size(), 28u) << "every tuning value but levelShowFreeMeme";
  EXPECT_NE(FindTuningKey("LEVEL_TEST_0"), nullptr);
  EXPECT_NE(FindTuningKey("LEVEL_TEST_255"), nullptr);
  EXPECT_NE(FindTuningKey("LEVEL_TEST_LIST"), nullptr);
  // Numbered keys run from 0 to 255 and have one spelling each, so a leading zero, a sign or a
  // missing number is not a key. Lower case is not accepted either.
  for (const char* unknown : {"LEVEL_TEST_256", "LEVEL_TEST_012", "LEVEL_TEST_-1", "LEVEL_TEST_", "level_show_reward", ""})
    EXPECT_EQ(FindTuningKey(unknown), nullptr) << unknown;
  // 28 field keys, 256 numbered keys and LEVEL_TEST_LIST make 285 defaults.
  EXPECT_EQ(RegisteredTuningDefaults().size(), 28u + 256u + 1u);
}

TEST_F(TuningOverridesTest, TextsConvertToTheirTypeOrNotAtAll) {
  struct Case {
    TuningType type;
    std::string_view text;
    std::optional<TuningValue> expected;
  };
  // Integers may have blanks around them and one sign, and must fit 64 bits: 9223372036854775807
  // is the last accepted value and the next one up is refused rather than clamped. Numbers must be
  // finite, so "1e999", too large for a double, gives nothing. Booleans ignore case and accept
  // "1". A list stays one string here; SetTuningField splits it.
  const Case cases[] = {
      {TuningType::Integer, "12", int64_t(12)},
      {TuningType::Integer, " -3 ", int64_t(-3)},
      {TuningType::Integer, "+7", int64_t(7)},
      {TuningType::Integer, "9223372036854775807", int64_t(9223372036854775807)},
      {TuningType::Integer, "9223372036854775808", std::nullopt},
      {TuningType::Integer, "12.5", std::nullopt},
      {TuningType::Integer, "twelve", std::nullopt},
      {TuningType::Integer, "+-1", std::nullopt},
      {TuningType::Integer, "", std::nullopt},
      {TuningType::Number, "1500.5", 1500.5},
      {TuningType::Number, "8", 8.0},
      {TuningType::Number, "nan", std::nullopt},
      {TuningType::Number, "1e999", std::nullopt},
      {TuningType::Bool, "true", true},
      {TuningType::Bool, "FALSE", false},
      {TuningType::Bool, "1", true},
      {TuningType::Bool, "yes", std::nullopt},
      {TuningType::List, "6,12", std::string("6,12")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(ParseTuningText(c.type, c.text), c.expected);
  }
}

TEST_F(TuningOverridesTest, ListsSplitAtEveryCommaAndOnlyTheTrimmedOnesMayBeEmpty) {
  struct Case {
    std::string_view key;
    std::string text;
    // A pointer to member, so that each row can name the list field its key should fill.
    Strings TuningValues::*field;
    Strings expected;
  };
  // Both kinds of list split at each comma, so "7," gives "7" and an empty entry. They differ on
  // blank text: the rating list keeps one empty entry, while the frequency list becomes empty for
  // "" and for "  ".
  const Case cases[] = {
      {"LEVEL_SHOW_RATING", "", &TuningValues::levelsShowRating, {""}},
      {"LEVEL_SHOW_RATING", "6,12, 20", &TuningValues::levelsShowRating, {"6", "12", " 20"}},
      {"LEVEL_SHOW_INTER_FREQUENCY", "", &TuningValues::levelsShowInterFrequency, {}},
      {"LEVEL_SHOW_INTER_FREQUENCY", "  ", &TuningValues::levelsShowInterFrequency, {}},
      {"LEVEL_SHOW_INTER_FREQUENCY", "10,20,30", &TuningValues::levelsShowInterFrequency, {"10", "20", "30"}},
      {"LEVEL_NOT_SHOW_INTER_REPLAY", "7,", &TuningValues::levelsNotShowInterReplay, {"7", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    TuningValues values;
    const TuningKey* key = FindTuningKey(c.key);
    ASSERT_TRUE(key);
    ASSERT_TRUE(SetTuningField(values, *key, *ParseTuningText(key->type, c.text)));
    EXPECT_EQ(values.*c.field, c.expected);
  }
}

TEST_F(TuningOverridesTest, OverridesApplyOverAnyValuesAndTheLastOneForAKeyWins) {
  // Mixes both spellings, "--tuning KEY=VALUE" and "--tuning=KEY=VALUE", with ordinary words
  // between them. Extract must leave those words in order.
  std::vector<std::string> words{"play", "--tuning", "USE_BOSS_TAP=true", "--headless", "--tuning",
                                 "LEVEL_SHOW_WATCH_AD_SWORD=4", "--tuning", "LEVEL_SHOW_WATCH_AD_SWORD=6",
                                 "--tuning=TIME_WATCH_AD_DEFENSE=2.5", "--tuning", "LEVEL_TEST_12=40"};
  std::vector<TuningOverride> found;
  std::string error;
  ASSERT_TRUE(TuningOverrides::Extract(words, found, error)) << error;
  EXPECT_EQ(words, (Strings{"play", "--headless"}));
  TuningOverrides::Install(found);
  // Five overrides were given, but LEVEL_SHOW_WATCH_AD_SWORD came twice, so four remain and its
  // later value, 6, is the one kept.
  EXPECT_EQ(TuningOverrides::Installed().size(), 4u);

  TuningValues values;
  values.levelShowWatchAdSword = 10;  // as remote tuning left it
  TuningOverrides::ApplyTo(values);
  EXPECT_TRUE(values.useBossTap);
  EXPECT_EQ(values.levelShowWatchAdSword, 6);
  EXPECT_FLOAT_EQ(values.timeWatchAdDefense, 2.5f);
  // Numbered level keys are read back as text by their key. One that was not overridden gives
  // nullopt, not an empty string.
  EXPECT_EQ(TuningOverrides::ValueOf("LEVEL_TEST_12"), "40");
  EXPECT_EQ(TuningOverrides::ValueOf("LEVEL_TEST_13"), std::nullopt);

  // Installed overrides are shared by the whole process, so without this reset they would reach
  // later tests.
  MainModel::ResetForTests();
  EXPECT_TRUE(TuningOverrides::Installed().empty()) << "a fresh start has none";
}

TEST_F(TuningOverridesTest, ABadOverrideIsRefusedWithItsReason) {
  struct Case {
    Strings words;
    std::string_view reason;
  };
  // Covers an unknown key, texts of the wrong type, a missing '=' and a missing next word. The
  // value 1e300 is a valid double but far beyond what a float can hold, and it is refused as not
  // being a number for that key.
  const Case cases[] = {
      {{"--tuning", "USE_BOSS_TAPS=true"}, "no tuning key named 'USE_BOSS_TAPS'"},
      {{"--tuning", "USE_BOSS_TAP=maybe"}, "USE_BOSS_TAP takes true or false, not 'maybe'"},
      {{"--tuning", "LEVEL_SHOW_REWARD=2.5"}, "LEVEL_SHOW_REWARD takes a whole number"},
      {{"--tuning", "TIME_WATCH_AD_DEFENSE=1e300"}, "TIME_WATCH_AD_DEFENSE takes a number"},
      {{"--tuning", "USE_BOSS_TAP"}, "KEY=VALUE"},
      {{"simulate", "--tuning"}, "--tuning needs KEY=VALUE"},
  };
  for (const Case& c : cases) {
    // Extract edits the word list in place, so it gets a copy of the constant case.
    Strings words = c.words;
    std::vector<TuningOverride> found;
    std::string error;
    EXPECT_FALSE(TuningOverrides::Extract(words, found, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(TuningOverridesTest, TheHelpListsEveryKey) {
  const std::string help = TuningOverrides::KeysHelp();
  for (const TuningKey& key : TuningFieldKeys()) EXPECT_NE(help.find(key.key), std::string::npos) << key.key;
  // The numbered keys appear as one range instead of 256 lines.
  EXPECT_NE(help.find("LEVEL_TEST_0 ... LEVEL_TEST_255"), std::string::npos);
}

}  // namespace
}  // namespace kf

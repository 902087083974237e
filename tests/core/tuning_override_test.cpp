// Tuning values set by hand by their remote keys: each type reads its own form, and a value that
// does not read, or a key that is not one, changes nothing and says why.

#include <gtest/gtest.h>

#include "core/tuning_override.h"

namespace kf {
namespace {

// Checks ApplyTuningOverride, which takes a remote key and a text, and either writes the matching
// field of a TuningValues or returns false with the reason in the error string. The first test
// follows accepted texts into whole number, decimal, boolean and list fields. The second feeds
// refused ones and compares fields with a default-built TuningValues. List texts are split at
// commas with blanks kept, so "6,12, 20" ends in " 20", and an empty text becomes one empty entry.
TEST(TuningOverrideTest, EachKindOfKeyReadsItsValue) {
  TuningValues values;
  std::string error;
  ASSERT_TRUE(ApplyTuningOverride(values, "LEVEL_SHOW_PIGGY_BANK", "-4", error)) << error;
  ASSERT_TRUE(ApplyTuningOverride(values, "TIME_WATCH_AD_DEFENSE", "2.5", error)) << error;
  ASSERT_TRUE(ApplyTuningOverride(values, "IS_SKIP_LOSE_SCREEN", "true", error)) << error;
  ASSERT_TRUE(ApplyTuningOverride(values, "LEVEL_SHOW_RATING", "6,12, 20", error)) << error;
  ASSERT_TRUE(ApplyTuningOverride(values, "LEVEL_SHOW_INTER_FREQUENCY", "", error)) << error;
  EXPECT_EQ(values.levelShowPiggyBank, -4);
  EXPECT_FLOAT_EQ(values.timeWatchAdDefense, 2.5f);
  EXPECT_TRUE(values.isSkipLoseScreen);
  EXPECT_EQ(values.levelsShowRating, (std::vector<std::string>{"6", "12", " 20"}));
  EXPECT_EQ(values.levelsShowInterFrequency, (std::vector<std::string>{""}));
}

// Each case starts from fresh values, so a field that differs from its default can only have been
// changed by the refused call. Keys are matched with their case: the lower-case spelling of a real
// key is reported as unknown.
TEST(TuningOverrideTest, AValueThatDoesNotReadChangesNothing) {
  struct Case {
    const char* key;
    const char* value;
    const char* says;
  };
  const Case cases[] = {
      {"LEVEL_SHOW_PIGGY_BANK", "3.5", "LEVEL_SHOW_PIGGY_BANK takes a whole number, not '3.5'"},
      {"LEVEL_SHOW_PIGGY_BANK", "", "takes a whole number"},
      {"TIME_WATCH_AD_DEFENSE", "soon", "TIME_WATCH_AD_DEFENSE takes a number"},
      {"USE_BOSS_TAP", "1", "USE_BOSS_TAP takes true or false"},
      {"level_show_piggy_bank", "1", "there is no tuning key named 'level_show_piggy_bank'"},
  };
  for (const Case& c : cases) {
    TuningValues values;
    std::string error;
    EXPECT_FALSE(ApplyTuningOverride(values, c.key, c.value, error)) << c.key;
    // A substring match, so a case may give only the part of the message that matters to it.
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(values.levelShowPiggyBank, TuningValues{}.levelShowPiggyBank);
    EXPECT_EQ(values.timeWatchAdDefense, TuningValues{}.timeWatchAdDefense);
    EXPECT_EQ(values.useBossTap, TuningValues{}.useBossTap);
  }
}

}  // namespace
}  // namespace kf

// Power and money labels: digits grouped in threes, and read back.

#include <gtest/gtest.h>

#include <string>

#include "core/string_extensions.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Checks the two directions of number labels: FormatBigNumber puts a separator between groups of
// three digits, and GetBigNumberFormatted turns such a label back into a 32-bit number. Formatting
// works on text, keeps a leading minus outside the digit count, so "-123" stays whole while
// "-1234" becomes "-1,234", and leaves empty text empty. Reading gives 0 and logs a message when
// the label is not a 32-bit number.
TEST(StringExtensionsTest, DigitsAreGroupedInThreesFromTheRight) {
  struct Case {
    const char* digits;
    const char* separator;
    const char* label;
  };
  const Case cases[] = {
      {"", ",", ""},
      {"7", ",", "7"},
      {"999", ",", "999"},
      {"1000", ",", "1,000"},
      {"123456", ",", "123,456"},
      {"1234567", ",", "1,234,567"},
      {"2147483647", ",", "2,147,483,647"},
      {"1234567", ".", "1.234.567"},
      {"1234567", " ", "1 234 567"},
      {"-123", ",", "-123"},
      {"-1234", ",", "-1,234"},
      {"-123456", ",", "-123,456"},
      {"-2147483648", ",", "-2,147,483,648"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringExtensions::FormatBigNumber(c.digits, c.separator), c.label) << c.digits;
}

TEST(StringExtensionsTest, AGroupedLabelReadsBackAsItsNumber) {
  struct Case {
    const char* label;
    int32_t number;
  };
  // The last two labels are the largest and smallest 32-bit values, so the sign must be part of
  // the range check: 2,147,483,648 fits only when negative.
  for (const Case c : {Case{"1,234,567", 1234567}, Case{"999", 999}, Case{"-1,234", -1234},
                       Case{"2,147,483,647", 2147483647}, Case{"-2,147,483,648", INT32_MIN}}) {
    EXPECT_EQ(StringExtensions::GetBigNumberFormatted(c.label, ","), c.number) << c.label;
  }
}

TEST(StringExtensionsTest, ALabelThatIsNotAThirtyTwoBitNumberReadsAsZero) {
  test::LogCapture log;
  for (const char* label : {"", "12a", "2,147,483,648", "1.5", "--3"}) {
    EXPECT_EQ(StringExtensions::GetBigNumberFormatted(label, ","), 0) << label;
  }
  // One message for each of the five labels, the empty one included. The log is what separates a
  // refused label from a real "0".
  EXPECT_EQ(log.Count("is not a 32-bit number"), 5);
}

}  // namespace
}  // namespace kf

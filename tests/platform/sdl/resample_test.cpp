// Pitch by resampling: length scales by 1 / pitch, channels stay apart, values interpolate.

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/resample.h"

namespace kf {
namespace {

// Sizes count samples, two to a frame: 1000 frames at 1.25 become 800, or 1600 samples. A pitch of
// zero or below keeps the length.
TEST(ResampleForPitch, LengthFollowsThePitch) {
  const std::vector<int16_t> stereo(2 * 1000, 7);
  struct Case {
    float pitch;
    size_t frames;
  };
  for (const Case& c : {Case{1.0f, 1000}, Case{2.0f, 500}, Case{0.5f, 2000}, Case{1.25f, 800}, Case{0.0f, 1000}, Case{-1.0f, 1000}})
    EXPECT_EQ(ResampleForPitch(stereo, 2, c.pitch).size(), 2 * c.frames) << "pitch " << c.pitch;
}

// Half pitch reads every half frame: between (0, -100) and (100, -300) comes (50, -200). Past the
// end, the last frame is held.
TEST(ResampleForPitch, ChannelsStayApartAndValuesInterpolate) {
  const std::vector<int16_t> stereo{0, -100, 100, -300, 200, -500};
  const std::vector<int16_t> slower = ResampleForPitch(stereo, 2, 0.5f);
  EXPECT_EQ(slower, (std::vector<int16_t>{0, -100, 50, -200, 100, -300, 150, -400, 200, -500, 200, -500}));
  EXPECT_TRUE(ResampleForPitch({}, 2, 2.0f).empty());
}

}  // namespace
}  // namespace kf

// The journey text: what each command puts on the timeline, faults reported with their line
// before anything runs, and the recorder's lines reading back as exactly what was written.

#include <gtest/gtest.h>

#include <cstring>

#include "journey/journey.h"

namespace kf {
namespace {

// Feeds journey text to the parser and checks the faults or steps that come out. Faults are
// gathered with their line numbers, while good lines become steps with absolute frames, sixty to
// the second. The later tests go the other way round: they format a setup, steps and points, parse
// the result and compare it with what went in, since a replay needs the same values down to the
// last bit.
struct BadLine {
  const char* text;
  int line;
  const char* says;
};

TEST(JourneyParseTest, EveryFaultIsReportedWithItsLine) {
  const BadLine cases[] = {
      {"jump 1 2", 1, "'jump' is not a journey command"},
      {"seed 1\ntap 10", 2, "tap takes a point"},
      {"wait soon", 1, "wait takes seconds"},
      {"wait -1", 1, "wait takes seconds"},
      {"wait-frames 1.5", 1, "whole number of frames"},
      {"drag 1 2 3 4", 1, "drag takes two points and seconds"},
      {"hold 1 2", 1, "hold takes a point and seconds"},
      {"# fine\n\nback now", 3, "back takes nothing"},
      {"tap 1 2\nseed 3", 2, "before the first line that runs frames"},
      {"@10 seed 3", 1, "before the first line that runs frames"},
      {"tuning NOVALUE", 1, "tuning takes KEY=VALUE"},
      {"utc yesterday", 1, "utc takes a UTC time"},
      {"ads maybe", 1, "ads takes on or off"},
      {"fresh-save now", 1, "fresh-save takes nothing"},
      {"save-text skin 3", 1, "quoted text"},
      {"@20 tap 1 1\n@10 tap 2 2", 2, "frame 10 comes before frame 21"},
      {"@x tap 1 1", 1, "is not a frame"},
      {"hash Home zz 3 0", 1, "hash takes the scene"},
      {"hash Home 1 3", 1, "hash takes the scene"},
      {"expect-scene", 1, "expect-scene takes one scene name"},
      {"screenshot", 1, "screenshot takes a file"},
  };
  for (const BadLine& bad : cases) {
    const ParsedJourney parsed = ParseJourney(bad.text);
    // Exactly one fault is expected, so a bad line must not set off further reports.
    ASSERT_EQ(parsed.errors.size(), 1u) << bad.text;
    EXPECT_EQ(parsed.errors[0].line, bad.line) << bad.text;
    EXPECT_NE(parsed.errors[0].message.find(bad.says), std::string::npos) << bad.text << " -> " << parsed.errors[0].message;
  }
}

TEST(JourneyParseTest, AllFaultsOfAFileComeTogetherAsFileAndLine) {
  const ParsedJourney parsed = ParseJourney("tap 1 2\nfly\nwait 1\ntap\n");
  ASSERT_EQ(parsed.errors.size(), 2u);
  EXPECT_EQ(FormatErrors("trip.journey", parsed.errors),
            "trip.journey:2: 'fly' is not a journey command\ntrip.journey:4: tap takes a point: X Y\n");
}

TEST(JourneyParseTest, ScriptedCommandsLayOutTheTimelineFrameByFrame) {
  // Each command starts on the frame after the previous one's last step. The hold presses at 72
  // and lasts 0.5 * 60 = 30 frames, so it releases at 102 and the drag starts at 103. The drag's
  // 0.05 seconds make three moves of (10, 20) each, with the release on a frame of its own. "@500"
  // then jumps ahead.
  const ParsedJourney parsed = ParseJourney(
      "seed 9  # the seed\n"
      "wait 1\n"             // 60 frames
      "tap 100 200\n"        // press at 60, release at 61
      "wait-frames 10\n"     // from 62 to 72
      "hold 5 6 0.5\n"       // press at 72, release 30 frames later
      "drag 0 0 30 60 0.05\n"  // press at 103, three moves, release at 107
      "@500 back\n"
      "expect-scene Home\n");
  ASSERT_TRUE(parsed.Ok()) << FormatErrors("", parsed.errors);
  EXPECT_EQ(parsed.journey.setup.seed, 9u);
  struct Want {
    int64_t frame;
    JourneyAction action;
    double x, y;
  };
  using A = JourneyAction;
  const Want want[] = {{60, A::Press, 100, 200}, {61, A::Release, 100, 200}, {72, A::Press, 5, 6},     {102, A::Release, 5, 6},
                       {103, A::Press, 0, 0},    {104, A::Move, 10, 20},     {105, A::Move, 20, 40},   {106, A::Move, 30, 60},
                       {107, A::Release, 30, 60}, {500, A::Back, 0, 0},      {501, A::ExpectScene, 0, 0}};
  ASSERT_EQ(parsed.journey.steps.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    const JourneyStep& step = parsed.journey.steps[i];
    EXPECT_EQ(step.frame, want[i].frame) << i;
    EXPECT_EQ(step.action, want[i].action) << i;
    EXPECT_DOUBLE_EQ(step.point.x, want[i].x) << i;
    EXPECT_DOUBLE_EQ(step.point.y, want[i].y) << i;
  }
  EXPECT_EQ(parsed.journey.steps.back().text, "Home");
  // A step keeps the line it was written on, here the eighth.
  EXPECT_EQ(parsed.journey.steps.back().line, 8);
}

TEST(JourneyParseTest, RecordedLinesReadBackAsWritten) {
  JourneySetup setup;
  setup.seed = 12345678901234ull;
  setup.tuning = {{0, "LEVEL_SHOW_PIGGY_BANK", "1"}};
  // A tick is 100 nanoseconds, so ten million make a second; 3,723 seconds are 1 hour, 2 minutes
  // and 3 seconds, the time looked for in the text below.
  setup.utcTicks = 639'028'224'000'000'000 + 3'723 * 10'000'000ll;
  setup.ads = true;
  setup.freshSave = true;
  // The text value holds a quote, a line break and the comment sign, which would each break the
  // line apart if written unescaped.
  setup.save = {{"level", 4, {}}, {"skins", std::nullopt, "0#1 \"quoted\"\nnext"}};
  std::string text = FormatSetup(setup);
  EXPECT_NE(text.find("utc 2026-01-01T01:02:03Z"), std::string::npos) << text;
  // Two steps share frame 7 and must keep their order. The hashes use the full 64 bits, and one
  // state leaves its optional number out, which has to read back as absent and not as 0.
  const JourneyStep steps[] = {
      {7, 0, JourneyAction::Press, {540.123456789012, 0.1}, {}, {}},
      {7, 0, JourneyAction::Move, {-3.25, 1919.5}, {}, {}},
      {60, 0, JourneyAction::Hash, {}, {}, {"InGame", 0xfedcba9876543210ull, -12, 0x1234}},
      {120, 0, JourneyAction::Hash, {}, {}, {"Home", 1, std::nullopt, ~0ull}},
      {130, 0, JourneyAction::Pause, {}, {}, {}},
      {131, 0, JourneyAction::Quit, {}, {}, {}},
  };
  for (const JourneyStep& step : steps) text += FormatStep(step);

  const ParsedJourney parsed = ParseJourney(text);
  ASSERT_TRUE(parsed.Ok()) << FormatErrors("", parsed.errors) << text;
  const JourneySetup& read = parsed.journey.setup;
  EXPECT_EQ(read.seed, setup.seed);
  ASSERT_EQ(read.tuning.size(), 1u);
  EXPECT_EQ(read.tuning[0].key, "LEVEL_SHOW_PIGGY_BANK");
  EXPECT_EQ(read.tuning[0].value, "1");
  EXPECT_EQ(read.utcTicks, setup.utcTicks);
  EXPECT_TRUE(read.ads);
  EXPECT_TRUE(read.freshSave);
  ASSERT_EQ(read.save.size(), 2u);
  EXPECT_EQ(read.save[0].number, 4);
  EXPECT_EQ(read.save[1].text, setup.save[1].text);
  ASSERT_EQ(parsed.journey.steps.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); ++i) {
    const JourneyStep& step = parsed.journey.steps[i];
    EXPECT_EQ(step.frame, steps[i].frame) << i;
    EXPECT_EQ(step.action, steps[i].action) << i;
    // Compared exactly and not within a tolerance, because a recorded point must replay as the
    // same point.
    EXPECT_EQ(step.point.x, steps[i].point.x) << i;
    EXPECT_EQ(step.point.y, steps[i].point.y) << i;
    EXPECT_EQ(step.state, steps[i].state) << i;
  }
}

TEST(JourneyParseTest, AWindowPointComesBackAsExactlyTheSameFloat) {
  const Vec2 canvas{1080.0f, 1920.0f};
  // Points from the window's corner, as the letterbox makes them: tiny, odd, and in the bars.
  const float corners[] = {0.0f, 1e-7f, 0.1234567f, 269.99998f, 540.0f, 540.00006f, 777.7777f, 1079.9999f, -37.123455f, 1200.5f, 1919.9999f};
  for (const float cx : corners) {
    for (const float cy : corners) {
      // Window points start at the top left with y down, world points at the centre with y up: (0,
      // 0) becomes (-540, 960).
      const Vec2 world{cx - canvas.x * 0.5f, canvas.y * 0.5f - cy};
      const JourneyPoint written = JourneyPointOf(world, canvas);
      const ParsedJourney parsed = ParseJourney("press " + FormatNumber(written.x) + " " + FormatNumber(written.y));
      ASSERT_TRUE(parsed.Ok());
      const Vec2 back = WorldPointOf(parsed.journey.steps[0].point, canvas);
      // Comparing the bytes is stricter than ==, which takes 0 and -0 as equal.
      EXPECT_EQ(std::memcmp(&back, &world, sizeof world), 0) << cx << " " << cy;
    }
  }
  EXPECT_EQ(WorldPointOf({0.0, 0.0}, canvas), (Vec2{-540.0f, 960.0f}));
}

}  // namespace
}  // namespace kf

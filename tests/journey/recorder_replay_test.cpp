// The recorder and the replayer on a bare headless world: a replay's events reach the router on
// their frames and a recording of them reads back as the same timeline; the recording is on disk
// line by line while the session runs (what a kill leaves); a failed check or a state that
// parts from the recording ends the replay with its line and frame.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/app_events.h"
#include "journey/journey.h"
#include "journey/recorder.h"
#include "journey/replay.h"
#include "platform/temp_folder.h"
#include "support/test_world.h"

namespace kf {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Journey Parse(std::string_view text) {
  ParsedJourney parsed = ParseJourney(text);
  EXPECT_TRUE(parsed.Ok()) << FormatErrors("journey", parsed.errors);
  return std::move(parsed.journey);
}

class RecorderReplayTest : public ::testing::Test {
 protected:
  /// The state the probe reports: the frame's second, so that it changes as time goes.
  GameStateSnapshot State() { return {"Scene", game.world().Time().frameCount / 60, power, random}; }

  /// Replays `journey` to its end, recording it when `recorder` is given.
  void Replay(const Journey& journey, JourneyRecorder* recorder = nullptr) {
    Begin(journey);
    RunToEnd(recorder);
  }
  void Begin(const Journey& journey) {
    ReplayHooks hooks;
    hooks.readState = [this] { return State(); };
    replay.reset();  // log watchers nest: the last one made goes first
    replay = std::make_unique<JourneyReplay>(journey, game.world(), events, hooks);
  }
  void RunToEnd(JourneyRecorder* recorder = nullptr) {
    while (replay->RunDue()) {
      game.Step();
      if (recorder) recorder->AfterFrame();
    }
  }

  std::unique_ptr<JourneyRecorder> StartRecording() {
    std::string error;
    auto recorder = JourneyRecorder::Start(file, setup, game.world(), events, error, [this] { return State(); });
    EXPECT_TRUE(recorder) << error;
    return recorder;
  }

  test::TempFolder folder;
  std::filesystem::path file = folder.Path() / "session.journey";
  test::TestWorld game;
  AppEvents events;
  JourneySetup setup;
  std::optional<int32_t> power = 10;
  uint64_t random = 0;
  std::unique_ptr<JourneyReplay> replay;
};

TEST_F(RecorderReplayTest, AReplayRecordedReadsBackAsTheSameTimeline) {
  const Journey script = Parse("tap 540 960\nwait 1\ndrag 100 100 200 300 0.1\nback\npause\nresume\nhold 0 1920 0.2\n");
  setup.seed = 5;
  std::unique_ptr<JourneyRecorder> recorder = StartRecording();
  Replay(script, recorder.get());
  recorder->Finish();

  const Journey recorded = Parse(ReadFile(file));
  EXPECT_EQ(recorded.setup.seed, 5u);
  std::vector<JourneyStep> events;
  for (const JourneyStep& step : recorded.steps)
    if (step.action != JourneyAction::Hash && step.action != JourneyAction::Quit) events.push_back(step);
  ASSERT_EQ(events.size(), script.steps.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, script.steps[i].frame) << i;
    EXPECT_EQ(events[i].action, script.steps[i].action) << i;
    // The game saw floats: the recording keeps exactly those.
    const Vec2 canvas = game.root().Transform().Size();
    EXPECT_EQ(WorldPointOf(events[i].point, canvas), WorldPointOf(script.steps[i].point, canvas)) << i;
  }
  EXPECT_EQ(recorded.steps.back().action, JourneyAction::Quit);

  // Played back, the recording's state lines all match.
  Replay(recorded);
  EXPECT_FALSE(replay->Failure()) << JourneyReplay::Describe(*replay->Failure());
  EXPECT_EQ(replay->StatesMatched(), int(recorded.steps.back().frame / 60));
}

TEST_F(RecorderReplayTest, EachLineIsOnDiskAsSoonAsItHappens) {
  std::unique_ptr<JourneyRecorder> recorder = StartRecording();
  game.Press({10.0f, 20.0f});
  for (int i = 0; i < 60; ++i) {
    game.Step();
    recorder->AfterFrame();
  }
  events.onBack.Invoke();

  // What a kill here would leave: no quit, and yet every event and the state so far.
  const std::string left = ReadFile(file);
  EXPECT_NE(left.find("@0 press 550 940\n"), std::string::npos) << left;
  EXPECT_NE(left.find("@60 hash Scene 0000000000000001 10 0000000000000000\n"), std::string::npos) << left;
  EXPECT_NE(left.find("@61 back\n"), std::string::npos) << left;
  EXPECT_EQ(left.find("quit"), std::string::npos) << left;
  const ParsedJourney parsed = ParseJourney(left);
  EXPECT_TRUE(parsed.Ok());
}

TEST_F(RecorderReplayTest, AStateThatPartsFromTheRecordingEndsTheReplayAtItsLine) {
  const Journey journey = Parse("@60 hash Scene 0000000000000001 10 00000000000000ff\n@120 hash Scene 0000000000000002 10 0\nwait 5\nback\n");
  random = 0xff;
  power = 11;  // the hero's power differs from the recording
  Replay(journey);
  ASSERT_TRUE(replay->Failure());
  EXPECT_EQ(replay->Failure()->line, 1);
  EXPECT_EQ(replay->Failure()->frame, 60);
  EXPECT_EQ(JourneyReplay::Describe(*replay->Failure()),
            "line 1, frame 60: the game parted from the recording within the last second: recorded scene Scene, progress "
            "0000000000000001, power 10, random source 00000000000000ff; replayed scene Scene, progress 0000000000000001, power 11, random "
            "source 00000000000000ff");
  EXPECT_EQ(game.world().Time().frameCount, 60u) << "nothing runs after the failure";
}

TEST_F(RecorderReplayTest, ExpectationsFailWithTheirLineAndFrame) {
  struct Case {
    const char* journey;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"wait 1\nexpect-scene Home\n", 2, "frame 60: the active scene is , not Home"},
      {"expect-log first\nexpect-log first\n", 2, "no log line since the last match contains 'first'"},
      {"wait-frames 3\nscreenshot shot.png\n", 2, "the screenshot shot.png was not written: this replay cannot draw"},
  };
  for (const Case& c : cases) {
    const Journey journey = Parse(c.journey);
    Begin(journey);
    Log::Info("the first line");
    RunToEnd();
    ASSERT_TRUE(replay->Failure()) << c.journey;
    EXPECT_EQ(replay->Failure()->line, c.line) << c.journey;
    EXPECT_NE(JourneyReplay::Describe(*replay->Failure()).find(c.says), std::string::npos) << JourneyReplay::Describe(*replay->Failure());
  }
}

}  // namespace
}  // namespace kf

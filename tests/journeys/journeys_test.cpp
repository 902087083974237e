// The journeys a player takes, replayed headless by the game program as CI runs it; and a
// replay recorded, then replayed again: the same save and the same analytics lines, the frame
// where it parts when its seed is changed, and a recording cut short still replaying.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/prefs/preference_store.h"
#include "platform/temp_folder.h"
#include "support/game_program.h"

namespace kf {
namespace {

// Runs the built game program and judges it by its exit status, its printed output and the files
// in its save folder. The shipped journeys are found by listing the folder of this source file, so
// another .journey file there becomes a test with no edit here. The runs go through Replay, which
// names a save folder inside the test's own temp folder; using one name twice in a test continues
// the same save. The recording tests make a recording in SetUp, then replay it whole, with one
// line edited, or cut short.
const std::filesystem::path kJourneys = std::filesystem::path(__FILE__).parent_path();

// Called while the parameterised tests are being registered, before a SetUp has run; a folder that
// cannot be listed throws there.
std::vector<std::string> JourneyFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(kJourneys))
    if (entry.path().extension() == ".journey") files.push_back(entry.path().filename().string());
  // The directory iterator promises no order; sorting keeps the list of tests alike from run to
  // run.
  std::sort(files.begin(), files.end());
  return files;
}

// The quotes keep a path with spaces one argument of the command text that Replay puts together.
std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Line ends are dropped, and a last line without one still counts. A file that cannot be opened
// gives an empty list, not an error.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Opening truncates the file, so a recording can be rewritten in place. The stream closes on
// return, before the program is started on the file.
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file);
  for (const std::string& line : lines) out << line << "\n";
}

class JourneyProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from this function alone. The test body is then not run, but a derived
    // SetUp goes on and has to ask IsSkipped itself.
    if (!std::filesystem::exists(test::GameProgram())) GTEST_SKIP() << "the keepfall program is not built in this build tree";
  }
  /// `keepfall replay JOURNEY --headless` with saves in `saves` (a folder of the test's).
  test::ProgramRun Replay(const std::filesystem::path& journey, const std::string& saves, const std::string& more = "") {
    // The text in more is appended as it stands, so it has to begin with a space.
    return test::RunWithoutDisplay("replay " + Quoted(journey) + " --headless --save-dir " + Quoted(folder.Path() / saves) + more);
  }
  // Google Test builds a new fixture for each test, so save names such as "saves" or "first"
  // cannot meet between tests.
  test::TempFolder folder;
};

// The parameter is a bare file name such as first_levels.journey; the test joins it to kJourneys.
class ShippedJourneyTest : public JourneyProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ShippedJourneyTest, ReplaysToItsEnd) {
  const test::ProgramRun run = Replay(kJourneys / GetParam(), "saves");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("replayed to its end"), std::string::npos) << run.output;
}

// Google Test takes only letters, digits and underscores in these names, so a stem like a-b
// becomes a_b. Names must also be unique: two stems that differ only in - and _ would collide.
INSTANTIATE_TEST_SUITE_P(Journeys, ShippedJourneyTest, ::testing::ValuesIn(JourneyFiles()), [](const auto& info) {
  std::string name = std::filesystem::path(info.param).stem().string();
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

/// Every value of the save in `folder`.
std::pair<std::map<std::string, int32_t>, std::map<std::string, std::string>> SaveIn(const std::filesystem::path& folder) {
  const PreferenceStore store(folder / "progress.sqlite");
  // Both maps compare by value, so one EXPECT_EQ on the pair catches a key that is missing, extra
  // or different in either.
  return {store.Ints(), store.Strings()};
}

/// The analytics lines of `folder` without their time stamps.
std::vector<nlohmann::json> AnalyticsIn(const std::filesystem::path& folder) {
  std::vector<nlohmann::json> events;
  for (const std::string& line : Lines(folder / "analytics.jsonl")) {
    // A line that is not JSON throws and fails the test. An event without a time passes unchanged,
    // since erasing an absent key does nothing.
    nlohmann::json event = nlohmann::json::parse(line);
    event.erase("time");
    events.push_back(std::move(event));
  }
  return events;
}

// Leaves each test the save folder "first" of the original run and the recording made from it.
// Tests may rewrite the recording, as it is made again for the next one.
class RecordedReplayTest : public JourneyProgramTest {
 protected:
  /// The first levels' journey replayed with --record: a recording of that session.
  void SetUp() override {
    JourneyProgramTest::SetUp();
    // Without this the program would be started even when the base has just found it absent.
    if (IsSkipped()) return;
    const test::ProgramRun run = Replay(kJourneys / "first_levels.journey", "first", " --record " + Quoted(recording));
    // A fatal failure in SetUp keeps the test body from running on a recording that did not come
    // out whole.
    ASSERT_EQ(run.status, 0) << run.output;
  }
  // Built from folder, which is a base member and therefore already constructed.
  std::filesystem::path recording = folder.Path() / "recorded.journey";
};

TEST_F(RecordedReplayTest, ReachesTheSameSaveAndAnalyticsLines) {
  const test::ProgramRun run = Replay(recording, "again");
  ASSERT_EQ(run.status, 0) << run.output;
  // At one state line every 60 frames, 65 lines mean a session of 3900 to 3959 frames; a change in
  // the length of first_levels.journey can move this count.
  EXPECT_NE(run.output.find("65 state lines matched"), std::string::npos) << run.output;
  EXPECT_EQ(SaveIn(folder.Path() / "again"), SaveIn(folder.Path() / "first"));
  const std::vector<nlohmann::json> analytics = AnalyticsIn(folder.Path() / "first");
  // Two empty lists would be equal as well, so the comparison below needs this to mean anything.
  EXPECT_GT(analytics.size(), 10u);
  EXPECT_EQ(AnalyticsIn(folder.Path() / "again"), analytics);

  // The recording starts from the save it was made from, not from what a folder holds now.
  const test::ProgramRun onTheEndedSave = Replay(recording, "first");
  // This run plays into "first" again, so it has to stay after the comparisons that read that
  // folder.
  EXPECT_EQ(onTheEndedSave.status, 0) << onTheEndedSave.output;
}

TEST_F(RecordedReplayTest, AChangedSeedIsReportedAtTheFirstSecond) {
  std::vector<std::string> lines = Lines(recording);
  // Pins the header's layout before overwriting: if the seed moved, the edit would damage some
  // other line and the test would fail for the wrong reason.
  ASSERT_EQ(lines[1], "seed 7");
  lines[1] = "seed 8";
  WriteLines(recording, lines);
  const test::ProgramRun run = Replay(recording, "reseeded");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("line 6, frame 60: the game parted from the recording"), std::string::npos) << run.output;
}

TEST_F(RecordedReplayTest, ARecordingCutShortReplaysUpToItsLastEvent) {
  // A kill mid-session leaves the lines written so far, each whole, and no quit.
  std::vector<std::string> lines = Lines(recording);
  // The space after the number keeps a frame such as @15000 from matching. Everything from the
  // first line of frame 1500 on goes, which leaves frame 1440 as the last: 1440 / 60 = 24 state
  // lines.
  const auto cut = std::find_if(lines.begin(), lines.end(), [](const std::string& line) { return line.starts_with("@1500 "); });
  ASSERT_NE(cut, lines.end());
  lines.erase(cut, lines.end());
  WriteLines(recording, lines);
  const test::ProgramRun run = Replay(recording, "cut");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("replayed to its end at frame 1440, 24 state lines matched"), std::string::npos) << run.output;
}

TEST_F(JourneyProgramTest, ASessionRecordedInTheWindowEndsAlikeHeadless) {
  const test::ProgramRun run = Replay(kJourneys / "recorded_in_window.journey", "window");
  ASSERT_EQ(run.status, 0) << run.output;
  // 3628 / 60 is 60 with 28 frames over. No state line covers those last frames, so the save's
  // values are checked as well.
  EXPECT_NE(run.output.find("at frame 3628, 60 state lines matched"), std::string::npos) << run.output;
  const PreferenceStore save(folder.Path() / "window" / "progress.sqlite");
  EXPECT_EQ(save.GetInt("map-level"), 2);
  EXPECT_EQ(save.GetInt("user-coin"), 500);
}

TEST_F(JourneyProgramTest, AScreenshotLineDrawsTheFrameWithNoDisplay) {
  const std::filesystem::path shot = folder.Path() / "boot.png";
  const std::filesystem::path journey = folder.Write("shot.journey", "wait 1\nscreenshot " + shot.string() + "\n");
  const test::ProgramRun run = Replay(journey, "shot");
  ASSERT_EQ(run.status, 0) << run.output;
  std::ifstream png(shot, std::ios::binary);
  // Zeroed so that a missing or short file fails the comparison instead of leaving unset bytes in
  // it.
  char signature[8] = {};
  png.read(signature, sizeof signature);
  // A PNG file starts with a byte that is not text, followed by the letters PNG; hence the offset
  // of 1 and the explicit length.
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

TEST_F(JourneyProgramTest, AJourneyThatDoesNotReadRunsNothing) {
  const std::filesystem::path journey = folder.Write("bad.journey", "tuning NO_SUCH_KEY=1\nwait 1\ntap 10\nexpect-scene Home\n");
  const test::ProgramRun run = Replay(journey, "bad");
  // Status 2 is a journey that cannot be read; a replay that starts and then fails gives 1.
  EXPECT_EQ(run.status, 2);
  const size_t tuning = run.output.find("bad.journey:1: there is no tuning key named 'NO_SUCH_KEY'");
  const size_t tap = run.output.find("bad.journey:3: tap takes a point: X Y");
  EXPECT_NE(tuning, std::string::npos) << run.output;
  EXPECT_NE(tap, std::string::npos) << run.output;
  EXPECT_LT(tuning, tap) << "in line order";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "bad" / "keepfall.log")) << "nothing ran";
}

TEST_F(JourneyProgramTest, AWrongExpectationFailsWithItsLine) {
  const std::filesystem::path journey = folder.Write("wrong.journey", "# boots into the first level\nwait 10\nexpect-scene Home\n");
  const test::ProgramRun run = Replay(journey, "wrong");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("wrong.journey: line 3, frame 600: the active scene is InGame, not Home"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace kf

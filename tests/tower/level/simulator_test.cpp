// "keepfall simulate": the report it prints for a script of drops, the drops it refuses as play
// would, and its answers to command lines it cannot use.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "tower/level/simulator.h"
#include "level_fixture.h"

namespace kf::test {
namespace {

/// Two castles: enemies of 3 and 4 on the first, one of 5 on the second; the hero has 10.
constexpr const char* kLevel = R"({"player": {"point": 10}, "castles": [
  {"floors": [{"slot3": {"type": "enemy-1", "point": 3}}, {"slot3": {"type": "enemy-1", "point": 4}}]},
  {"floors": [{"slot3": {"type": "enemy-2", "point": 5}}]}]})";

// The fixture runs the simulator as a command line would: a level is written to a temporary file,
// Run passes the arguments and returns the exit code, and Lines splits the report. The level
// statics are reset on both sides, so no test inherits state from another.
class SimulatorTest : public ::testing::Test {
 protected:
  SimulatorTest() {
    ResetLevelStatics();
    // The process id keeps test processes that run at the same time out of each other's folder.
    folder_ = std::filesystem::temp_directory_path() / Concat("keepfall-simulate-", ::getpid());
    std::filesystem::create_directories(folder_);
  }
  ~SimulatorTest() override {
    // With an error code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    ResetLevelStatics();
  }

  // Every call writes the same file, so a path returned earlier leads to the newest text. The
  // stream is a temporary and closes at the end of its statement, so the level is on disk before
  // the path is used.
  std::string WriteLevel(const std::string& text) const {
    const std::filesystem::path path = folder_ / "level.json";
    std::ofstream(path) << text;
    return path.string();
  }

  int Run(std::vector<std::string> args) {
    // Cleared first, so output holds the report of the latest run alone.
    output.str("");
    return RunSimulate(args, output);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(output.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::ostringstream output;

 private:
  std::filesystem::path folder_;
};

TEST_F(SimulatorTest, ReportsEveryDropAndTheOutcome) {
  // A drop is castle:floor, counted from 0. The accepted ones add up as 10 + 3 = 13, 13 + 4 = 17
  // and 17 + 5 = 22. Refused drops leave the power alone and do not change the exit code.
  ASSERT_EQ(Run({"--level", WriteLevel(kLevel), "--drops", "1:0,0:0,0:0,0:1,0:0,1:0", "--settle", "0"}), 0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         R"({"drop":"1:0","accepted":false,"power":10})",  // the next castle is closed
                         R"({"drop":"0:0","accepted":true,"power":13})",
                         R"({"drop":"0:0","accepted":false,"power":13})",  // a clear floor takes no one
                         R"({"drop":"0:1","accepted":true,"power":17})",   // the castle falls
                         R"({"drop":"0:0","accepted":false,"power":17})",  // that floor collapsed
                         R"({"drop":"1:0","accepted":true,"power":22})",
                         R"({"outcome":"win","power":22,"goldEarned":0,"castlesWon":2})",
                     }));
}

TEST_F(SimulatorTest, ALostOrUnfinishedLevelSaysSo) {
  // The hero of 2 may attack the enemy of 3, so the drop is accepted, but he loses and gains
  // nothing. The second drop comes after the level is decided and is refused.
  ASSERT_EQ(Run({"--level", WriteLevel(R"({"player": {"point": 2}, "castles": [{"floors": [{"slot3": {"type": "enemy-1", "point": 3}}]}]})"),
                 "--drops", "0:0,0:0", "--settle", "0"}),
            0);
  EXPECT_EQ(Lines(), (std::vector<std::string>{R"({"drop":"0:0","accepted":true,"power":2})", R"({"drop":"0:0","accepted":false,"power":2})",
                                               R"({"outcome":"lose","power":2,"goldEarned":0,"castlesWon":0})"}));
  ASSERT_EQ(Run({"--level", WriteLevel(kLevel), "--drops", "0:0"}), 0);
  EXPECT_EQ(Lines().back(), R"({"outcome":"undecided","power":13,"goldEarned":0,"castlesWon":0})");
}

TEST_F(SimulatorTest, RefusesCommandLinesItCannotUse) {
  std::ostringstream quiet;
  // The error messages go to a local buffer to keep the test log readable. The old buffer must be
  // put back before quiet is destroyed, so the checks in between are EXPECTs, which do not leave
  // the test early.
  std::streambuf* previous = std::cerr.rdbuf(quiet.rdbuf());
  const std::string level = WriteLevel(kLevel);
  // Exit code 2 stands for a command line that cannot be used: a missing level, a malformed drop,
  // a negative or non-numeric value, an option without its value or an unknown one.
  EXPECT_EQ(Run({"--drops", "0:0"}), 2) << "no level";
  EXPECT_EQ(Run({"--level", level, "--drops", "0-0"}), 2);
  EXPECT_EQ(Run({"--level", level, "--settle", "-1"}), 2);
  EXPECT_EQ(Run({"--level", level, "--index"}), 2);
  EXPECT_EQ(Run({"--level", level, "--fast"}), 2);
  EXPECT_EQ(Run({"--level", level, "--taps-per-second", "-1"}), 2);
  EXPECT_EQ(Run({"--level", level, "--taps-per-second", "six"}), 2);
  // Exit code 1 is for a well-formed command whose level file is missing or does not hold a usable
  // level.
  EXPECT_EQ(Run({"--level", level + ".missing"}), 1);
  EXPECT_EQ(Run({"--level", WriteLevel("{\"castles\": 3}")}), 1);
  std::cerr.rdbuf(previous);
  EXPECT_TRUE(output.str().empty());
}

}  // namespace
}  // namespace kf::test

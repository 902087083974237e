// The arena's content: the shipped files are the generator's, they are sound and they follow the
// plan (points rise, each level asks for one more upgrade); bad files are noted, mended and
// playable; the level tool and the simulator speak for the arena.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "arena_fixture.h"
#include "engine/assets/assets.h"
#include "modes/arena/arena_content.h"
#include "modes/arena/arena_level_config.h"
#include "modes/arena/arena_scene.h"
#include "platform/temp_folder.h"
#include "support/test_world.h"
#include "tower/data/level_generator.h"
#include "tower/data/level_tool.h"

namespace kf::test {
namespace {

// Holds the shipped arena files against the generator's output and the loader's rules, and drives
// the level tool and the simulator through their command functions with plain string arguments.
// The shipped folder is only read; what the tests write goes into a TempAssets folder. Bad files
// do not stop the loader: it returns a full set of mended levels and logs what it changed, so the
// tests read both the levels and the log. Registered content kinds and the arena's statics outlive
// a test, which is why two tests clear up after themselves.
const std::filesystem::path kShipped = KEEPFALL_SOURCE_ASSET_DIR;

// Read as binary so that comparisons are byte for byte, line ends included. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// An asset root of the test's own, holding arena files.
class TempAssets {
 public:
  const std::filesystem::path& root() const { return folder_.Path(); }
  // Levels count from 0 in the file names. The bad-file test relies on a second call for a level
  // replacing its file.
  void Write(int level, const std::string& text) const {
    folder_.Write("arena-config/level-" + std::to_string(level) + ".json", text);
  }
  // The position in the list becomes the level number, so the list has to start at level 0.
  void WriteAll(const std::vector<ArenaLevelConfig>& levels) const {
    for (std::size_t i = 0; i < levels.size(); ++i) Write(int(i), ToFileText(levels[i]));
  }

 private:
  TempFolder folder_;
};

std::vector<ArenaLevelConfig> ShippedLevels() {
  // Holds the log for the length of the load, until the return.
  test::LogCapture quiet;
  return LoadArenaLevels(Assets({kShipped}));
}

TEST(ArenaContent, TheShippedFilesAreTheGeneratorsExactly) {
  const TempAssets out;
  std::string error;
  ASSERT_TRUE(WriteArenaLevels(GenerateArenaLevels(kShippedContentSeed), out.root(), error)) << error;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(out.root() / "arena-config")) {
    ++files;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), out.root());
    // Each generated file is matched by its relative path; a shipped file that is missing reads as
    // empty and so shows up as a difference.
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(kShipped / relative)) << relative << " differs from the shipped file";
  }
  // The loop checks nothing if the folder is empty; the count shows that it went over a full set.
  EXPECT_EQ(files, kArenaLevelCount);
  // Another seed has to give another level 5, or the match above would say nothing about the seed.
  EXPECT_NE(ToFileText(GenerateArenaLevels(8)[5]), ToFileText(GenerateArenaLevels(kShippedContentSeed)[5]));
}

TEST(ArenaContent, ShippedLevelsAreSoundAndLoadWithoutANote) {
  std::ostringstream out;
  // Returns the number of levels at fault, so 0 is a pass.
  EXPECT_EQ(CheckShippedArenaLevels(kShipped, out), 0) << out.str();
  // Started after the check, so that only lines logged by the load are counted.
  test::LogCapture log;
  EXPECT_EQ(LoadArenaLevels(Assets({kShipped})).size(), std::size_t(kArenaLevelCount));
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST(ArenaContent, PointsRiseAndEachLevelAsksForOneMoreUpgrade) {
  const std::vector<ArenaLevelConfig> levels = ShippedLevels();
  // Starting from 0 also makes the last point of level 0 prove positive.
  int previousLast = 0;
  for (int i = 0; i < int(levels.size()); ++i) {
    const ArenaLevelConfig& level = levels[std::size_t(i)];
    for (int round = 1; round < kArenaFormCount; ++round)
      EXPECT_LT(level.enemyTeamForms[std::size_t(round - 1)].point, level.enemyTeamForms[std::size_t(round)].point)
          << "level " << i << " round " << round + 1;
    const int last = level.enemyTeamForms.back().point;
    EXPECT_GT(last, previousLast) << "level " << i;
    previousLast = last;
    // With one upgrade a level the player's point is the plan; without this level's it falls short.
    EXPECT_LE(last, ArenaPointPlanned(i)) << "level " << i;
    // Level 0 has no earlier level to compare with, and the two checks below are for the levels
    // after it.
    if (i == 0) continue;
    // Together with the check above this holds the last point to a band one upgrade wide. With a
    // planned point of 40 and a damagePlus of 15, say, it may be 26 to 40.
    EXPECT_GT(last, ArenaPointPlanned(i) - level.damagePlus) << "level " << i;
    EXPECT_GT(level.goldUpgradeDamage, levels[std::size_t(i - 1)].goldUpgradeDamage) << "level " << i;
  }
}

TEST(ArenaContent, BadFilesAreNotedAndPlayedMended) {
  const TempAssets assets;
  // All levels start out sound, so the notes counted later can come only from the four spoiled
  // below.
  std::vector<ArenaLevelConfig> levels(std::size_t(kArenaLevelCount), Formations({1, 2, 3, 4}));
  assets.WriteAll(levels);
  assets.Write(0, "{ not json");
  std::filesystem::remove(assets.root() / "arena-config" / "level-1.json");
  assets.Write(2, ToFileText(Formations({7, 9})));
  // One file with several faults at once, to show that the loader does not stop at the first: a
  // negative point, damagePlus and cost here, then one fault in each of the other three
  // formations.
  ArenaLevelConfig negative = Formations({-5, 2, 3, 4}, -15, -500);
  negative.enemyTeamForms[1].nCreeps = 9;
  negative.enemyTeamForms[2] = {.point = 3, .nCreeps = 0, .isHaveBoss = false};
  negative.enemyTeamForms[3].bossSkin = 12;
  assets.Write(3, ToFileText(negative));

  test::LogCapture log;
  const std::vector<ArenaLevelConfig> loaded = LoadArenaLevels(Assets({assets.root()}));
  ASSERT_EQ(loaded.size(), std::size_t(kArenaLevelCount));
  for (const char* name :
       {"level-0 cannot be read", "level-1 is missing", "level-2 has 2 formations", "level-3 an upgrade costs -500",
        "level-3 round 1: the point is -5", "level-3 round 2: 9 soldiers", "level-3 round 3: no soldier and no boss",
        "level-3 round 4: there is no boss look 12"})
    EXPECT_TRUE(log.Contains(name)) << name;
  // Two notes for the files that could not be used, one for the short list and six for level 3,
  // one more than the five texts searched for above.
  EXPECT_EQ(log.Count("NOTE FOR DESIGNER"), 2 + 1 + 6);
  // The mended levels must pass the same check that finds faults, so mending one value may not
  // spoil another.
  for (const ArenaLevelConfig& level : loaded) EXPECT_TRUE(FindArenaFaults(level).empty()) << ToFileText(level);
  // Points 7, 9 become 7, 9, 9, 9.
  EXPECT_EQ(loaded[2].enemyTeamForms[3].point, 9) << "missing formations repeat the last";
  // The minus sign is dropped from the cost and from damagePlus, while nine soldiers are cut to
  // the limit of four.
  EXPECT_EQ(loaded[3].goldUpgradeDamage, 500);
  EXPECT_EQ(loaded[3].damagePlus, 15);
  EXPECT_EQ(loaded[3].enemyTeamForms[1].nCreeps, 4);

  std::ostringstream verdict;
  // Counts files, not faults: level 3 has several and still adds one.
  EXPECT_EQ(CheckShippedArenaLevels(assets.root(), verdict), 4) << verdict.str();
  EXPECT_NE(verdict.str().find("arena-config/level-1\n    FAULT: the file is missing"), std::string::npos)
      << verdict.str();
}

// Takes the arena scene from the fixture under a suite name of its own.
class ArenaBadContentTest : public ArenaSceneTest {};

TEST_F(ArenaBadContentTest, AMendedLevelPlaysToAnEnd) {
  // Two formations instead of four, the first left with nobody in it: unmended, round 1 would have
  // no figure to lead it.
  ArenaLevelConfig broken = Formations({3, 3});
  broken.enemyTeamForms[0].nCreeps = 0;
  broken.enemyTeamForms[0].isHaveBoss = false;
  // Made before MakePlayable runs, since the notes are logged there and not during the fight.
  test::LogCapture log;
  Open({MakePlayable(broken, "a test level")});
  Fight();
  EXPECT_EQ(scene().Outcome(), ArenaOutcome::Won);
  EXPECT_TRUE(log.Contains("a test level has 2 formations"));
}

TEST(ArenaLevelTool, TheArenaIsCheckedAndGeneratedWithTheRestOfTheContent) {
  // The check below can include the arena only once its kind is registered.
  RegisterContentKind(ArenaContentKind());
  std::ostringstream out;
  // The same stream takes both outputs, so a failure prints whatever the command had to say.
  EXPECT_EQ(RunLevelsCommand({"check", "--all", "--assets", kShipped.string()}, out, out), 0) << out.str();
  EXPECT_NE(out.str().find("arena levels\narena-config/level-0  sound"), std::string::npos) << out.str();

  const TempAssets generated;
  std::ostringstream written;
  ASSERT_EQ(RunLevelsCommand({"generate", "--seed", "7", "--assets", generated.root().string()}, written, written), 0);
  // One file stands for the set here; the full comparison is in
  // TheShippedFilesAreTheGeneratorsExactly.
  EXPECT_EQ(ReadAll(generated.root() / "arena-config" / "level-23.json"),
            ReadAll(kShipped / "arena-config" / "level-23.json"));
  // The registration lasts beyond this test, so the name is registered again with nothing behind
  // it.
  RegisterContentKind(ContentKind{"arena levels", {}, {}});
}

TEST(ArenaSimulator, PlaysALevelAndReportsEachRound) {
  test::LogCapture quiet;
  std::ostringstream out;
  // Three upgrades are asked for and none can be paid, so the point stays 10 in each round. Round
  // 4 is a tie, 10 against 10, which still wins, and the gold goes from 0 to 100.
  ASSERT_EQ(RunArenaSimulate({"--level", "0", "--upgrades", "3"}, out), 0);
  EXPECT_EQ(out.str(),
            "{\"round\":1,\"arenaPoint\":10,\"enemyPoint\":4}\n"
            "{\"round\":2,\"arenaPoint\":10,\"enemyPoint\":6}\n"
            "{\"round\":3,\"arenaPoint\":10,\"enemyPoint\":8}\n"
            "{\"round\":4,\"arenaPoint\":10,\"enemyPoint\":10}\n"
            "{\"outcome\":\"win\",\"arenaPoint\":10,\"gold\":100}\n")
      << "a fresh player has no gold for upgrades";
  // In order: no arguments, an option without its value, a level that is not a number, a negative
  // count and an unknown option. Each is refused with status 2.
  for (const std::vector<std::string>& wrong :
       std::vector<std::vector<std::string>>{{},
                                             {"--level"},
                                             {"--level", "x"},
                                             {"--level", "1", "--upgrades", "-2"},
                                             {"--level", "1", "--frobnicate", "2"}}) {
    std::ostringstream ignored;
    EXPECT_EQ(RunArenaSimulate(wrong, ignored), 2);
  }
}

TEST(ArenaSimulator, KeepsTheProgressOfItsSaveFolder) {
  // Used only as a temp folder; no asset is written to it.
  const TempAssets saves;
  const std::string dir = saves.root().string();
  test::LogCapture quiet;
  std::ostringstream first;
  ASSERT_EQ(RunArenaSimulate({"--level", "0", "--save-dir", dir}, first), 0);
  EXPECT_NE(first.str().find("{\"outcome\":\"win\",\"arenaPoint\":10,\"gold\":100}"), std::string::npos) << first.str();
  std::ostringstream second;
  // Level 0 is played again for another 100, so a total of 200 can appear only if the first run's
  // gold was read back from the folder.
  ASSERT_EQ(RunArenaSimulate({"--level", "0", "--save-dir", dir}, second), 0);
  EXPECT_NE(second.str().find("\"gold\":200}"), std::string::npos)
      << "the gold of the first run was saved: " << second.str();
  // The simulator leaves its progress in statics, which a later test in the same process would
  // otherwise start from.
  ResetArenaStatics();
}

}  // namespace
}  // namespace kf::test

/*
 * Puts level content through its checks: fault finding on hand-built levels and skins, the levels
 * command on temporary files, the generator, and the shipped assets. In the fault table a level is
 * solved first and the result handed to FindContentFaults. RunLevelsCommand is driven by an
 * argument list and two streams; it returns 0 for sound content, 1 for content that fails and 2
 * for a command line it cannot use. The generator, run with the shipped seed, must reproduce the
 * shipped files byte for byte, so generator and assets have to change together.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "level_builders.h"
#include "support/test_world.h"
#include "tower/data/level_generator.h"
#include "tower/data/level_tool.h"
#include "tower/data/skin_config.h"
#include "tower/data/slot_types.h"

namespace kf {
namespace {

using test::Castle;
using test::Floor;
using test::Level;

const std::filesystem::path kShipped = KEEPFALL_SOURCE_ASSET_DIR;

// Binary mode keeps the bytes as they are on disk for the comparison with the shipped files. A
// file that cannot be opened reads as an empty string, so a missing shipped file shows up as a
// difference.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A scratch folder that lives as long as the object. The process id keeps parallel test runs
// apart, and the counter keeps apart several folders made within one process.
class TempDir {
 public:
  TempDir()
      : path_(std::filesystem::temp_directory_path() /
              ("kf-towerdata-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
    // Process ids are reused, so a folder left by a run that died could carry the same name; its
    // files would spoil the file count in the generator test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  // The unnamed stream closes at the end of its statement, so the text is on disk before the path
  // is returned.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return (path_ / name).string();
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// Each level breaks one rule and must yield exactly one fault, so a new case has to be sound in
// every other respect. The texts are fragments looked for inside the full message.
TEST(ContentFaults, EachFaultIsNamed) {
  struct Case {
    const char* fault;
    CastleModeConfig level;
  };
  // The ally stands behind an enemy, and at 2 s a drop reaching it takes longer than the 3 s it
  // waits.
  CastleModeConfig shortRescue = Level(10, {Castle({Floor({{"enemy-1", 1}, {"ally", 1}})})}, "Save ally");
  shortRescue.rescueAlly.time = 3;
  // This level has no castle either, yet the missing time is its one expected fault: a race is not
  // held to the castle rule that the normal level without castles breaks.
  CastleModeConfig race;
  race.levelType = "boss";
  race.countTime = 0;
  const Case cases[] = {
      {"unknown slot type \"enemy-9\"", Level(10, {Castle({Floor({{"enemy-9", 1}})})})},
      {"weapon index outside 2 to 15 in \"weapon-16\"", Level(10, {Castle({Floor({{"weapon-16", 1}})})})},
      {"key \"object-key-2\" has no floor locked with it",
       Level(10, {Castle({Floor({{"object-key-2", 0}}), Floor({{"enemy-1", 1}})})})},
      {"locked with \"object-key\" but no key outside it opens it",
       Level(10, {Castle({Floor({{"enemy-1", 1}}), Floor({{"object-key", 0}, {"enemy-1", 1}}, "object-key")})})},
      {"like a floor below it", Level(10, {Castle({Floor({{"object-key", 0}}), Floor({{"enemy-1", 1}}, "object-key"),
                                                   Floor({{"enemy-1", 1}}, "object-key")})})},
      {"an empty slot sits behind an occupied one",
       Level(10, {Castle({test::GappedFloor({"enemy-1", 1}, {"weapon", 1})})})},
      {"castle 1 holds nothing", Level(10, {Castle({Floor({{"enemy-1", 1}})}), Castle({Floor({})})})},
      {"the level has no castle", Level(10, {})},
      {"the race has no time", race},
      {"the ally waits 3 s but a player thinking 2 s a drop needs", shortRescue},
  };
  for (const Case& c : cases) {
    // The solver's verdict is an optional extra for the fault finder; the sound level below is
    // checked without it.
    const SolveResult solved = LevelSolver().Solve(c.level);
    const std::vector<std::string> faults = FindContentFaults(c.level, &solved);
    ASSERT_EQ(faults.size(), 1u) << c.fault;
    EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
  }
  const CastleModeConfig sound =
      Level(10, {Castle({Floor({{"object-key-3", 0}, {"weapon-14", 2}}), Floor({{"enemy-1", 1}}, "object-key-3")})});
  EXPECT_TRUE(FindContentFaults(sound).empty());
}

// Three entries are enough to pass, and \"0\" passes with no way to obtain it. The faults come in
// catalogue order, with the missing skin reported last. \"07\" is refused although it has a price,
// so names are compared as text and not as numbers.
TEST(ContentFaults, SkinCatalogue) {
  SkinConfig skins;
  skins.skins = {{.skin = "0"}, {.skin = "20", .ads = true}, {.skin = "5", .gold = 10}};
  EXPECT_TRUE(FindSkinFaults(skins).empty());
  skins.skins.push_back({.skin = "5", .spin = true});
  skins.skins.push_back({.skin = "6"});
  skins.skins.push_back({.skin = "96", .gold = 10});
  skins.skins.push_back({.skin = "07", .gold = 10});
  // Index 1 is \"20\", whose absence is a fault of its own.
  skins.skins.erase(skins.skins.begin() + 1);
  const std::vector<std::string> faults = FindSkinFaults(skins);
  ASSERT_EQ(faults.size(), 5u);
  EXPECT_NE(faults[0].find("\"5\" is listed twice"), std::string::npos);
  EXPECT_NE(faults[1].find("\"6\" has no way"), std::string::npos);
  EXPECT_NE(faults[2].find("\"96\" is no look of the hero"), std::string::npos);
  EXPECT_NE(faults[3].find("\"07\" is no look"), std::string::npos);
  EXPECT_NE(faults[4].find("\"20\" is missing"), std::string::npos);
}

TEST(LevelTool, ChecksFilesAndExitsByTheVerdict) {
  const TempDir dir;
  // Power 10 beats the 7 by 3 but not the 12, so one of the two opening drops can still win. The
  // 12 falls only to the power gained from the first fight, and the first margin of 3 stays the
  // tightest.
  const std::string good =
      dir.Write("good.json", ToFileText(Level(10, {Castle({Floor({{"enemy-1", 7}}), Floor({{"enemy-1", 12}})})})));
  // Power 5 against 5 is lost: a tie does not beat the enemy.
  const std::string lost = dir.Write("lost.json", ToFileText(Level(5, {Castle({Floor({{"enemy-1", 5}})})})));
  const std::string faulty = dir.Write("faulty.json", ToFileText(Level(5, {Castle({Floor({{"weapon-1", 1}})})})));
  const std::string broken = dir.Write("broken.json", "{\"castles\": [");

  std::ostringstream out;
  EXPECT_EQ(RunLevelsCommand({"check", good}, out, out), 0);
  EXPECT_NE(out.str().find("can be won  drops 0:0,0:1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("first drops that can still win 1/2"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("tightest margin 3 at power 10"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("greedy check of castle 0: ======NOTE FOR DESIGNER===PATH TO WIN====:  -> 0 -> 1"),
            std::string::npos);

  // The good file goes first in each run, so one bad file must be enough to turn the exit code to
  // 1.
  for (const std::string& file : {lost, faulty, broken}) {
    std::ostringstream verdict;
    EXPECT_EQ(RunLevelsCommand({"check", good, file}, verdict, verdict), 1) << file;
    EXPECT_TRUE(verdict.str().find("CANNOT BE WON") != std::string::npos ||
                verdict.str().find("FAULT:") != std::string::npos)
        << verdict.str();
  }
}

/// A sparse file past the size cap, as a mistyped path to a disk image would be.
std::string BigFile(const std::filesystem::path& path) {
  std::ofstream(path, std::ios::binary) << "{";
  // 5u << 20 is 5242880 bytes, above the limit of 4194304 quoted in the expected message.
  // Extending the file this way avoids writing all those bytes.
  std::filesystem::resize_file(path, 5u << 20);
  return path.string();
}

TEST(LevelTool, OddFilesGetAReasonNeverAnAbort) {
  const TempDir dir;
  // The first argument is the target and the second the link, so loop-a leads to loop-b and back
  // again. The first link may be made before its target exists.
  std::filesystem::create_symlink(dir.path() / "loop-b", dir.path() / "loop-a");
  std::filesystem::create_symlink(dir.path() / "loop-a", dir.path() / "loop-b");
  // Twelve floors of three enemies give the 36 occupied slots in the message. Power 1000 dwarfs
  // every enemy, yet the command still exits with 1, because a level it cannot prove counts as a
  // failure.
  CastleModeConfig tall = Level(1000, {});
  tall.castles.assign(1, CastleConfig{std::vector<FloorConfig>(
                             kMaxFloorsPerCastle, Floor({{"enemy-1", 1}, {"enemy-1", 1}, {"enemy-1", 1}}))});
  struct Case {
    std::string file;
    std::string says;
  };
  // The 256-letter name is too long for a single file name, the 5000-letter one for a whole path
  // as well. /dev/zero never ends, so it has to be turned down by its kind before anything tries
  // to read it whole. The system's own error texts are part of what is expected.
  const Case cases[] = {
      {std::string(256, 'n'), "the file cannot be read (File name too long)"},
      {std::string(5000, 'n'), "the file cannot be read (File name too long)"},
      {(dir.path() / "loop-a").string(), "the file cannot be read (Too many levels of symbolic links)"},
      {"/dev/zero", "the file is not a regular file"},
      {dir.path().string(), "the file is a folder, not a file"},
      {(dir.path() / "absent.json").string(), "the file does not exist"},
      {BigFile(dir.path() / "big.json"), "the file is larger than 4194304 bytes"},
      {dir.Write("tall.json", ToFileText(tall)), "TOO LARGE TO PROVE  (1 castles, 12 floors in the tallest, 36 occupied"},
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    // The trace is cut short because one of the names is 5000 letters long.
    EXPECT_EQ(RunLevelsCommand({"check", c.file}, out, out), 1) << c.file.substr(0, 80);
    EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str().substr(0, 400);
  }
}

// Code 2 sets a misused command apart from content that failed. Naming a file together with --all
// is refused, and so is generate without a seed or with one that is not a number.
TEST(LevelTool, RejectsMalformedCommandLines) {
  const std::vector<std::vector<std::string>> lines = {{},
                                                       {"solve"},
                                                       {"check", "--all", "level.json"},
                                                       {"check", "--frobnicate"},
                                                       {"generate"},
                                                       {"generate", "--seed", "x"}};
  for (const std::vector<std::string>& line : lines) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunLevelsCommand(line, out, err), 2) << (line.empty() ? "" : line[0]);
    EXPECT_NE(err.str().find("usage: keepfall levels"), std::string::npos);
  }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevels) {
  const LevelGenerator a(7);
  const LevelGenerator b(7);
  const LevelGenerator other(8);
  // Three of the six sampled levels must change with the seed; the bound leaves room for levels
  // that come out alike under both.
  int differing = 0;
  for (const int index : {0, 1, 5, 40, 133, 254}) {
    EXPECT_EQ(ToFileText(a.TowerLevel(index)), ToFileText(b.TowerLevel(index))) << index;
    if (ToFileText(a.TowerLevel(index)) != ToFileText(other.TowerLevel(index))) ++differing;
  }
  EXPECT_GE(differing, 3);
  EXPECT_EQ(ToFileText(a.Skins()), ToFileText(b.Skins()));
}

// The walk starts from the generated files, so it finds a shipped file that differs or is absent,
// but not one the generator no longer writes.
TEST(LevelGenerator, RewritesTheShippedContentExactly) {
  const TempDir dir;
  std::ostringstream out;
  ASSERT_EQ(RunLevelsCommand(
                {"generate", "--seed", std::to_string(kShippedContentSeed), "--assets", dir.path().string()}, out, out),
            0)
      << out.str();
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), dir.path());
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(kShipped / relative)) << relative << " differs from the shipped file";
  }
  // Without the count, a generator that wrote nothing would pass the loop above.
  EXPECT_EQ(files, kTowerLevelCount + kHalloweenLevelCount + 3);
}

// The gate CI runs: every shipped level proved winnable and sound.
TEST(ShippedContent, EveryLevelCanBeWonAndIsSound) {
  std::ostringstream out;
  const int code = RunLevelsCommand({"check", "--all", "--assets", kShipped.string()}, out, out);
  EXPECT_EQ(code, 0) << out.str();
  // The exit code alone does not tell how many levels were looked at. The total is fixed here and
  // must be updated when levels are added or removed.
  EXPECT_NE(out.str().find("267 levels checked, 0 cannot be won or are faulty"), std::string::npos) << out.str();
}

TEST(ShippedContent, LoadsWithoutADesignerNote) {
  const Assets assets({kShipped});
  // Loading replaces a bad file with defaults and logs a note instead of failing, so the capture
  // must be in place before the first load.
  test::LogCapture log;
  const CastleLevel tower = CastleLevel::Load(assets, TowerLevelAssets());
  const CastleLevel halloween = CastleLevel::Load(assets, HalloweenLevelAssets());
  const CastleLevel cutScenes = CastleLevel::Load(
      assets, std::vector<std::string>{std::string(kLevelCutSceneAsset), std::string(kLevelCutSceneGirlAsset)});
  const SkinConfig skins = SkinConfig::Load(assets);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  EXPECT_EQ(tower.count(), kTowerLevelCount);
  EXPECT_EQ(halloween.count(), kHalloweenLevelCount);
  // Levels keep the order of the name list, so index 1 is the girl's cut scene.
  EXPECT_EQ(cutScenes.levels[1].castles.size(), 1u);
  EXPECT_FALSE(skins.skins.empty());
}

TEST(ShippedContent, FollowsTheCataloguePlan) {
  const CastleLevel tower = CastleLevel::Load(Assets({kShipped}), TowerLevelAssets());
  ASSERT_EQ(tower.count(), kTowerLevelCount);
  // The two teaching levels.
  const CastleModeConfig& first = tower.levels[0];
  ASSERT_EQ(first.nCastles(), 1);
  ASSERT_EQ(first.castles[0].nFloors(), 2);
  for (const FloorConfig& floor : first.castles[0].floors) EXPECT_EQ(floor.nObject(), 1);
  ASSERT_EQ(tower.levels[1].nCastles(), 3);
  for (const CastleConfig& castle : tower.levels[1].castles) EXPECT_EQ(castle.nFloors(), 1);

  std::map<std::string, int> types;
  std::map<std::string, int> goals;
  int timedRescues = 0;
  // -1 means none seen yet, so the first bonus level and the first race have no gap to check.
  int lastBonus = -1;
  int lastRace = -1;
  std::vector<int> chestKeys;
  for (int i = 0; i < tower.count(); ++i) {
    const CastleModeConfig& level = tower.levels[static_cast<std::size_t>(i)];
    ++types[level.levelType];
    ++goals[level.goal];
    timedRescues += level.rescueAlly.time > 0 ? 1 : 0;
    if (level.levelType == GameConstant::LEVEL_TYPE_BONUS) {
      if (lastBonus >= 0) {
        // Bonus levels may drift between 8 and 12 levels apart, while races below must be exactly
        // 25 apart.
        EXPECT_LE(i - lastBonus, 12) << "bonus level " << i;
        EXPECT_GE(i - lastBonus, 8) << "bonus level " << i;
      }
      lastBonus = i;
      for (const CastleConfig& castle : level.castles) {
        for (const FloorConfig& floor : castle.floors) {
          for (const SlotConfig& slot : floor.slots()) {
            if (slot.type) {
              EXPECT_TRUE(IsMapObjectKind(ClassifySlotType(*slot.type))) << i << " " << *slot.type;
            }
          }
        }
      }
    }
    if (level.levelType == GameConstant::LEVEL_TYPE_BOSS) {
      if (lastRace >= 0) {
        EXPECT_EQ(i - lastRace, 25);
      }
      lastRace = i;
      EXPECT_TRUE(tower.IsLevelChallenge(i));
    }
    int keys = 0;
    for (const CastleConfig& castle : level.castles) {
      for (const FloorConfig& floor : castle.floors) keys += floor.specialKey ? 1 : 0;
    }
    chestKeys.push_back(keys);
  }
  for (const std::string_view type : {"normal", "hard", "superhard", "bonus", "boss", "bean", "cutscene"}) {
    // A type that never occurs is created here with a count of zero and fails like any other
    // shortfall.
    EXPECT_GE(types[std::string(type)], 3) << type;
  }
  EXPECT_GT(goals["Kill enemies"], goals["Save ally"] + goals["Find treasure"]);
  EXPECT_GE(goals["Save ally"], 10);
  EXPECT_GE(goals["Find treasure"], 10);
  EXPECT_GE(timedRescues, 5);
  // Three chest keys every eight to ten levels, once the teaching levels are over.
  for (std::size_t start = 2; start + 10 <= chestKeys.size(); start += 10) {
    // The windows of ten do not overlap: levels 2 to 11, then 12 to 21, and so on. A shorter
    // stretch at the end is not checked. The bounds of 2 and 5 allow for where a window happens to
    // cut the spacing.
    int keys = 0;
    for (std::size_t i = start; i < start + 10; ++i) keys += chestKeys[i];
    EXPECT_GE(keys, 2) << "levels " << start << " to " << start + 9;
    EXPECT_LE(keys, 5) << "levels " << start << " to " << start + 9;
  }
}

TEST(ShippedContent, SkinCatalogueOffersEveryWay) {
  const SkinConfig skins = SkinConfig::Load(Assets({kShipped}));
  EXPECT_TRUE(FindSkinFaults(skins).empty());
  // The fault check has ruled out duplicates and unknown looks, so a matching count means that
  // none is missing.
  ASSERT_EQ(skins.skins.size(), size_t(kSkinCount)) << "every look of the hero, once";
  EXPECT_EQ(skins.skins.front().skin, "0");
  std::vector<int> rescueLevels;
  // A skin offered in several ways is counted under each of them.
  int gold = 0, diamond = 0, ads = 0, spin = 0, daily = 0, treasure = 0;
  for (const SkinInfo& info : skins.skins) {
    gold += info.gold > 0 ? 1 : 0;
    diamond += info.diamond > 0 ? 1 : 0;
    ads += info.ads ? 1 : 0;
    spin += info.spin ? 1 : 0;
    daily += info.dailyReward ? 1 : 0;
    treasure += info.treasure ? 1 : 0;
    if (info.rescue > 0) rescueLevels.push_back(info.rescue);
  }
  EXPECT_GT(gold, 0);
  EXPECT_GT(diamond, 0);
  EXPECT_GT(ads, 0);
  EXPECT_GT(spin, 0);
  EXPECT_GT(daily, 0);
  EXPECT_GE(treasure, 8);
  EXPECT_GE(rescueLevels.size(), 8u);
  // Rescue skins must be listed by rising level, which also makes the last one the highest, so the
  // next check bounds them all.
  EXPECT_TRUE(std::is_sorted(rescueLevels.begin(), rescueLevels.end()));
  EXPECT_LT(rescueLevels.back(), kTowerLevelCount);
}

}  // namespace
}  // namespace kf

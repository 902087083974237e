// The merge mode's data and rules: prices, rewards, stats, the level file and the saved army,
// and the shipped content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "modes/merge/data/merge_content.h"
#include "modes/merge/data/merge_rules.h"

namespace kf::merge {
namespace {

using json = nlohmann::json;

// Expected values are mostly worked out from these fields instead of being written as numbers, so
// the tests follow a change of tuning.
const MergeTuning kTuning = ShippedTuning();

TEST(MergePrices, FirstTroopsAreFreeAndEachKindGrowsOnItsOwn) {
  const MergeTroop& troop = kTuning.troop;
  // The value kept for each kind is a base, not a price. Base 0 means free; the first purchase
  // sets it to defaultTroop, and each later one sets it to the price just paid. With a ratio of
  // 1.5 a base of 34 costs 51, and after that purchase the next costs 76, cut down from 76.5.
  int32_t sword = 0;
  const int32_t archer = 0;
  EXPECT_EQ(TroopPrice(troop, sword), 0);
  sword = NextPriceBase(troop, sword, BoughtType::Enough, TroopPrice(troop, sword));
  EXPECT_EQ(sword, troop.defaultTroop);
  EXPECT_EQ(TroopPrice(troop, sword), int32_t(troop.ratioTroop * float(troop.defaultTroop)));
  // The archer's base was not touched by the sword man's purchase, so it is still free.
  EXPECT_EQ(TroopPrice(troop, archer), 0);
  const int32_t second = TroopPrice(troop, sword);
  sword = NextPriceBase(troop, sword, BoughtType::Enough, second);
  EXPECT_EQ(TroopPrice(troop, sword), int32_t(std::trunc(troop.ratioTroop * float(second))));
  // A troop had for a video leaves the price where it was.
  EXPECT_EQ(NextPriceBase(troop, sword, BoughtType::WatchAds, TroopPrice(troop, sword)), sword);
}

TEST(MergePrices, HowTheNextTroopCanBeHad) {
  // The arguments are price, gold and whether a troop can be had at all. The comparison includes
  // equality: 50 gold pays for 50. A false third argument overrides the rest, even a price of 0.
  EXPECT_EQ(BoughtTypeFor(0, 0, true), BoughtType::Enough);
  EXPECT_EQ(BoughtTypeFor(50, 40, true), BoughtType::WatchAds);
  EXPECT_EQ(BoughtTypeFor(50, 50, true), BoughtType::Enough);
  EXPECT_EQ(BoughtTypeFor(0, 0, false), BoughtType::Unknown);
  EXPECT_EQ(BoughtTypeFor(50, 40, false), BoughtType::Unknown);
}

TEST(MergeRewards, WinsGrowFromTheLastAndALossPaysAQuarter) {
  // A last reward of 0 gives the default of 100; otherwise the last one is multiplied, 100 x 1.25
  // = 125. A loss is a quarter of what the win would have paid: 125 x 1.25 = 156.25, a quarter of
  // which is cut to 39.
  const MergeReward reward{100, 1.25f};
  EXPECT_EQ(WinReward(reward, 0), 100);
  EXPECT_EQ(LoseReward(reward, 0), 25);
  EXPECT_EQ(WinReward(reward, 100), 125);
  EXPECT_EQ(LoseReward(reward, 125), 39);
  // 2000000000 x 1.25 is 2.5 billion, above the largest int32_t, so the result is clamped there
  // and does not wrap to a negative reward.
  EXPECT_EQ(WinReward(reward, 2000000000), 2147483647);  // held inside 32 bits
}

TEST(MergeRules, LevelsCycleByTenStatsStopAtTheFifthAndLevelFiveCannotMerge) {
  // The file index is the level modulo ten: 23 gives 3.
  EXPECT_EQ(LevelFileIndex(0), 0);
  EXPECT_EQ(LevelFileIndex(10), 0);
  EXPECT_EQ(LevelFileIndex(23), 3);
  const MergeUnit& sword = kTuning.Unit(MergeEnemyType::SwordMan);
  // Stats exist for levels 0 to 4 and the index is clamped to that range at both ends, so 5 reads
  // entry 4 and -2 reads entry 0. The skin is not clamped.
  EXPECT_EQ(StatsFor(sword, 5).health, StatsFor(sword, 4).health);
  EXPECT_EQ(StatsFor(sword, 5).damage, StatsFor(sword, 4).damage);
  // Guards the checks above: if all levels shared the same stats, they would pass without any
  // clamping.
  EXPECT_NE(StatsFor(sword, 3).health, StatsFor(sword, 4).health);
  EXPECT_EQ(StatsFor(sword, -2).health, StatsFor(sword, 0).health);
  EXPECT_EQ(SkinFor(5), "5");
  // A merge needs the same kind and the same level below 5. Two troops of level 4 may still become
  // one of level 5.
  EXPECT_TRUE(CanMerge(MergeEnemyType::Archer, 4, MergeEnemyType::Archer, 4));
  EXPECT_FALSE(CanMerge(MergeEnemyType::Archer, 5, MergeEnemyType::Archer, 5));
  EXPECT_FALSE(CanMerge(MergeEnemyType::Archer, 2, MergeEnemyType::SwordMan, 2));
  EXPECT_FALSE(CanMerge(MergeEnemyType::Archer, 2, MergeEnemyType::Archer, 3));
}

TEST(MergeRecords, OnlyTheExactArcherTextPlacesAnArcher) {
  // The match is case-sensitive, and any other text falls back to the sword man.
  EXPECT_EQ(KindFromText("archer"), MergeEnemyType::Archer);
  EXPECT_EQ(KindFromText("Archer"), MergeEnemyType::SwordMan);
  EXPECT_EQ(KindFromText("knight"), MergeEnemyType::SwordMan);
  std::vector<std::string> faults;
  // One row with two of its five blocks. An empty type makes a cell empty even with a level of 3,
  // a missing level reads as 0, and the absent blocks still take their places, so that later cells
  // keep their index. None of this is recorded as a fault.
  const BoardConfig board = ReadBoardConfig(
      json::parse(R"({"enemys":[{"rows":[{"block1":{"type":"","level":3},"block2":{"type":"Archer"}}]}]})"), faults);
  const std::vector<BlockConfig> cells = CellsOf(board.enemys);
  ASSERT_EQ(cells.size(), 5u);
  EXPECT_TRUE(cells[0].Empty());
  EXPECT_EQ(cells[1].type, "Archer");
  EXPECT_EQ(cells[1].level, 0);
  EXPECT_TRUE(faults.empty());
}

TEST(MergeBoardCells, TheSavedArmyReplacesTheLevelsOwnAndShortListsLeaveEmptyCells) {
  BoardConfig level;
  level.enemys = GroupsOf(std::vector<BlockConfig>(kHalfCells, {"sword-man", 1}));
  level.player = GroupsOf({{"archer", 2}});  // one row of five: ten cells short
  std::vector<std::string> notes;
  std::vector<BlockConfig> cells = BoardCells(level, std::nullopt, kBoardCells, notes);
  ASSERT_EQ(cells.size(), size_t(kBoardCells));
  // Enemy cells fill the first half of the list and player cells the second, so index kHalfCells
  // is the player's first cell.
  EXPECT_EQ(cells[kHalfCells], (BlockConfig{"archer", 2}));
  EXPECT_TRUE(cells.back().Empty());
  // The missing cells give one note in all, not one for each cell.
  ASSERT_EQ(notes.size(), 1u);

  PlayerConfig saved;
  // Three cells too many: the surplus is cut and noted once. The level's own short player list
  // adds no second note, because the saved army takes its place. The enemy half still comes from
  // the level.
  saved.blocks.assign(kHalfCells + 3, BlockConfig{"sword-man", 4});
  notes.clear();
  cells = BoardCells(level, saved, kBoardCells, notes);
  EXPECT_EQ(cells[kHalfCells], (BlockConfig{"sword-man", 4}));
  EXPECT_EQ(cells.size(), size_t(kBoardCells));
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_EQ(cells[0], (BlockConfig{"sword-man", 1}));
}

TEST(MergeRecords, TheSavedArmyRoundTripsAndSomethingElseIsNoArmy) {
  PlayerConfig army;
  // The empty entry in the middle must survive, since a troop's cell is its position in the list.
  // Dropping it would move the archer from cell 2 to cell 1.
  army.blocks = {{"sword-man", 3}, {}, {"archer", 1}};
  const std::optional<PlayerConfig> read = ReadPlayerConfig(ToJson(army));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->blocks, army.blocks);
  // An array, or an object whose blocks are not an array, yields no army at all, which callers can
  // tell apart from an army of empty cells.
  EXPECT_FALSE(ReadPlayerConfig(json::parse("[1,2]")));
  EXPECT_FALSE(ReadPlayerConfig(json::parse(R"({"blocks":3})")));
}

TEST(MergeLevelCheck, ReportsUnknownFieldsLevelsOutOfRangeAndCellCounts) {
  const MergeContent content = GenerateMergeContent(7);
  // A generated level is the sound starting point, and each case changes a copy of it. The fault
  // found is then due to the change.
  json good = ToJson(content.levels[0]);
  EXPECT_TRUE(FindMergeLevelFaults(good).empty());

  json unknown = good;
  unknown["bonus"] = 1;
  // Two unknown fields at different depths in one document: both have to be reported, so the check
  // cannot stop at the first or look at the top level alone.
  unknown["enemys"][0]["rows"][0]["block1"]["power"] = 3;
  json high = good;
  high["enemys"][0]["rows"][0]["block1"] = {{"type", "archer"}, {"level", 7}};
  json shortOne = good;
  // Removing one row of five from the player's three leaves 10 cells, the number expected in the
  // message.
  shortOne["player"][0]["rows"].erase(0);
  const struct {
    const char* name;
    json document;
    const char* fault;
  } cases[] = {
      {"unknown", unknown, "unknown field \".bonus\""},
      {"unknown cell field", unknown, "block1.power"},
      {"level", high, "outside 0 to 5"},
      {"cells", shortOne, "\"player\" has 10 cells"},
      {"not an object", json::parse("[]"), "not a JSON object"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> faults = FindMergeLevelFaults(c.document);
    // The faults are joined and searched for a part of the text, so their order and any further
    // faults do not matter.
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_NE(all.find(c.fault), std::string::npos) << c.name << ":\n" << all;
  }
}

// Opened in binary so that line endings are compared as they are. A file that cannot be opened
// reads as an empty string, which shows up as a difference from a written one.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(MergeContent, TheGeneratorRewritesTheShippedFilesExactlyAndTheyAreSound) {
  const std::filesystem::path shipped = KEEPFALL_SOURCE_ASSET_DIR;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "keepfall-merge-content-test";
  // Cleared first, since files left by an interrupted run would be counted below.
  std::filesystem::remove_all(dir);
  std::string error;
  // Seed 7 is the one that reproduces the shipped files; another seed or a change to the generator
  // makes the byte comparison fail.
  ASSERT_TRUE(WriteMergeContent(GenerateMergeContent(7), dir, error)) << error;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir / "merge-config")) {
    ++files;
    const auto relative = std::filesystem::relative(entry.path(), dir);
    EXPECT_EQ(ReadAll(entry.path()), ReadAll(shipped / relative)) << relative << " differs from the shipped file";
  }
  // One file for each level and one more beside them.
  EXPECT_EQ(files, kMergeLevelCount + 1);
  std::filesystem::remove_all(dir);

  std::ostringstream out;
  EXPECT_EQ(CheckShippedMergeContent(shipped, out), 0) << out.str();
}

TEST(MergeContent, TheCheckReportsAFaultyFileAndAMissingOne) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "keepfall-merge-check-test";
  std::filesystem::remove_all(dir);
  std::string error;
  ASSERT_TRUE(WriteMergeContent(GenerateMergeContent(7), dir, error)) << error;
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // check reads it. Level 3 holds a troop of level 9, above the highest allowed 5.
  std::ofstream(dir / "merge-config" / "level-3.json") << R"({"enemys": [{"rows": [{"block1": {"type": "archer", "level": 9}}]}]})";
  std::ofstream(dir / "merge-config" / "level-5.json") << "{ not json";
  std::filesystem::remove(dir / "merge-config" / "level-9.json");
  std::ostringstream out;
  // The result counts bad files: level 3 out of range, level 5 not JSON, level 9 gone. The check
  // goes on after each, so all three reach the report.
  EXPECT_EQ(CheckShippedMergeContent(dir, out), 3) << out.str();
  EXPECT_NE(out.str().find("merge level 3: FAULTY"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("level 9 is outside 0 to 5"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("is not valid JSON"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("9 merge level files"), std::string::npos) << out.str();
  std::filesystem::remove_all(dir);
}

TEST(MergeContent, EnemiesGrowAlongTheCatalogue) {
  const MergeContent content = GenerateMergeContent(7);
  ASSERT_EQ(content.levels.size(), size_t(kMergeLevelCount));
  int32_t previous = 0;
  for (const BoardConfig& level : content.levels) {
    const int32_t strength = ArmyStrength(CellsOf(level.enemys));
    // Equal strength in neighbouring levels is allowed, a drop is not. After the loop previous
    // holds the last level's strength, which must be more than three times the first's.
    EXPECT_GE(strength, previous);
    previous = strength;
  }
  EXPECT_GT(previous, 3 * ArmyStrength(CellsOf(content.levels[0].enemys)));
}

}  // namespace
}  // namespace kf::merge

// Link level records, the longest-chain proof, the shipped content and its generator and check.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/random/random.h"
#include "link_fixture.h"
#include "modes/link/data/link_content.h"
#include "modes/link/data/link_rules.h"
#include "platform/temp_folder.h"
#include "support/test_world.h"
#include "tower/data/level_tool.h"

namespace kf::test {
namespace {

// Tests link records from the text of one file up to the whole shipped set. Small boards built in
// memory pin down parsing, links, chain length and win rules, while file tests write into a
// temporary folder and use the shipped folder as the reference. SlowLongest and IsChain judge the
// fast chain search independently: the first confirms the length, the second that the returned
// cells form a legal path. Cells are addressed by one index, row by row, so on a board three wide
// index 4 is row 1, column 1.
const std::filesystem::path kShipped = KEEPFALL_SOURCE_ASSET_DIR;

// Reads in binary so line endings stay as stored and the comparison is byte for byte. A file that
// cannot be opened reads as empty text.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The longest chain by plain exhaustive search, without the bounds.
int SlowLongest(const CellGameData& level) {
  const std::vector<CellEnum> cells = level.ConvertToList();
  std::vector<bool> used(cells.size(), false);
  // Returns the number of cells in the longest path from `at` over unused cells, counting `at`
  // itself. On a row 2, 1, 1 the last cell returns 1, the middle 2 and the start 3. It is a
  // std::function captured by reference so that it can call itself.
  std::function<int(int)> walk = [&](int at) {
    used[std::size_t(at)] = true;
    int best = 0;
    for (const int next : level.Links(at))
      if (!used[std::size_t(next)]) best = std::max(best, walk(next));
    // Frees the cell again on the way back, so that paths through other branches may still use it.
    used[std::size_t(at)] = false;
    return best + 1;
  };
  int best = 0;
  // Chains begin on start cells only, so a board without one gives 0.
  for (int i = 0; i < int(cells.size()); ++i)
    if (cells[std::size_t(i)] == CellEnum::Start) best = std::max(best, walk(i));
  return best;
}

// A chain is legal when it begins on a start cell, each cell is linked from the one before it, and
// no cell comes twice. An empty chain is rejected.
bool IsChain(const CellGameData& level, const std::vector<int>& chain) {
  const std::vector<CellEnum> cells = level.ConvertToList();
  if (chain.empty() || cells[std::size_t(chain.front())] != CellEnum::Start) return false;
  for (std::size_t i = 1; i < chain.size(); ++i) {
    const std::vector<int> links = level.Links(chain[i - 1]);
    if (std::find(links.begin(), links.end(), chain[i]) == links.end()) return false;
    // Looks only at the cells before position i; reaching the end of that stretch means no repeat.
    // For 0, 1, 0 the third cell is found at position 0, so the chain fails.
    if (std::find(chain.begin(), chain.begin() + std::ptrdiff_t(i), chain[i]) != chain.begin() + std::ptrdiff_t(i)) return false;
  }
  return true;
}

TEST(LinkRecords, ReadsARecordAndWritesItBackTheSame) {
  const std::string text = ToFileText(Board(4, 21, {{2, 1, 0}, {1, 1, 1}}, 3));
  std::vector<std::string> faults;
  const std::optional<CellGameData> read = ParseCellGameData(text, faults);
  ASSERT_TRUE(read) << faults.front();
  EXPECT_EQ(read->Width(), 3);
  EXPECT_EQ(read->Height(), 2);
  // Start cells count as soldiers: two cells in the top row and three below, with the stone left
  // out.
  EXPECT_EQ(read->GetTotalSoldier(), 5);
  EXPECT_EQ(read->At(0, 2), CellEnum::Stone);
  // Comparing the whole text also covers the hero power, enemy power and skin, which are not
  // checked one by one above.
  EXPECT_EQ(ToFileText(*read), text);
}

TEST(LinkRecords, NamesEachFaultThatMakesARecordUnplayable) {
  const std::pair<const char*, const char*> cases[] = {
      {"not json", "is not a JSON record"},
      {R"({"heroPower": 2, "matrixCellLevel": [[2, 1], [1]]})", "ragged rows: row 1 has 1 cells"},
      {R"({"heroPower": 2, "matrixCellLevel": [[2, 3]]})", "unknown cell value 3 at row 0, column 1"},
      {R"({"heroPower": 2, "matrixCellLevel": [[2, "x"]]})", "unknown cell value \"x\""},
      {R"({"heroPower": 2, "matrixCellLevel": []})", "holds no rows"},
      {R"({"heroPower": "two", "matrixCellLevel": [[2, 1]]})", "\"heroPower\" is not a whole number"},
  };
  // Only the first fault is compared, and only by a fragment, so the rest of the message may
  // change freely.
  for (const auto& [text, fault] : cases) {
    std::vector<std::string> faults;
    EXPECT_FALSE(ParseCellGameData(text, faults)) << text;
    ASSERT_FALSE(faults.empty()) << text;
    EXPECT_NE(faults.front().find(fault), std::string::npos) << faults.front();
  }
}

TEST(LinkRecords, ABadOrMissingFilePlaysTheRecordBeforeItWithANote) {
  const TempFolder folder;
  const std::vector<std::string> names = LinkLevelAssets();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i == 0 || i == 4) continue;  // missing
    // Hero power is the file's number plus one, so each loaded record shows which file it came
    // from: a 2 at index 2 means the record of level-1 was used.
    const std::string text = i == 2 ? R"({"matrixCellLevel": [[2, 1], [1]]})" : ToFileText(Board(int(i) + 1, 1, {{2, 1}}));
    folder.Write(names[i] + ".json", text);
  }
  LogCapture log;
  const std::vector<CellGameData> records = LoadCellGameDatas(Assets({folder.Path()}));
  ASSERT_EQ(int(records.size()), kLinkLevelCount);
  EXPECT_EQ(records[0].heroPower, 2) << "the first plays the first sound record";
  EXPECT_EQ(records[2].heroPower, 2) << "a ragged record plays the one before it";
  EXPECT_EQ(records[4].heroPower, 4);
  EXPECT_EQ(records[5].heroPower, 6);
  EXPECT_TRUE(log.Contains("NOTE FOR DESIGNER=======CellGameScene: link level file link-config/level-0.json is missing"));
  EXPECT_TRUE(log.Contains("link-config/level-2.json ragged rows"));
  EXPECT_TRUE(log.Contains("link-config/level-4.json is missing"));
  // One note for each bad file: 0 and 4 are missing, 2 is ragged.
  EXPECT_EQ(log.Count("NOTE FOR DESIGNER"), 3);
}

TEST(LinkRecords, NoFileAtAllStillGivesAPlayableBoard) {
  const TempFolder folder;
  LogCapture log;
  const std::vector<CellGameData> records = LoadCellGameDatas(Assets({folder.Path()}));
  ASSERT_EQ(int(records.size()), kLinkLevelCount);
  // A value here means that the longest chain on the fallback board is enough to beat its enemy.
  EXPECT_TRUE(CellsToWin(records[0], FindLongestChain(records[0]).Length()).has_value());
}

TEST(LinkRecords, LinksAreStraightAndSkipStones) {
  const CellGameData level = Board(1, 1, {{2, 1, 0}, {1, 0, 1}, {1, 1, 1}});
  // The order matters to this comparison: up, down, left, right, with blocked or outside
  // neighbours left out.
  EXPECT_EQ(level.Links(0), (std::vector<int>{3, 1}));   // down, right
  EXPECT_EQ(level.Links(1), (std::vector<int>{0}));      // (1,1) and (0,2) are stones
  EXPECT_EQ(level.Links(4), (std::vector<int>{1, 7, 3, 5})) << "a stone links out, never in";
  EXPECT_EQ(level.Links(5), (std::vector<int>{8}));
  EXPECT_TRUE(Board(1, 1, {{2}}).Links(0).empty());
}

TEST(LinkRecords, TheCounterWrapsOverTheRecords) {
  std::vector<CellGameData> records;
  // Hero power equals the index, so the result names the record picked.
  for (int i = 0; i < 5; ++i) records.push_back(Board(i, 0, {{2}}));
  EXPECT_EQ(RecordForLevel(records, 7).heroPower, 2);
  EXPECT_EQ(RecordForLevel(records, 5).heroPower, 0);
  // A negative counter wraps to the end, which a plain remainder would not do, since -1 % 5 is -1
  // in C++.
  EXPECT_EQ(RecordForLevel(records, -1).heroPower, 4);
  EXPECT_EQ(RecordForLevel({}, 3).Height(), 2) << "no records play the built-in board";
}

// ---- The longest chain ------------------------------------------------------------------------------------

TEST(LongestChain, FindsKnownChains) {
  struct Case {
    CellGameData level;
    int longest;
  };
  // In the fifth case the top left start wins: four cells along the top, one down the right side
  // and four back along the bottom make 9, while the other start reaches only 7.
  const Case cases[] = {
      {Board(1, 1, {{2, 1, 1}, {1, 1, 1}, {1, 1, 1}}), 9},
      {Board(1, 1, {{1, 2, 1}, {1, 1, 1}, {1, 1, 1}}), 8},  // from an edge's middle a chequer board misses a corner
      {Board(1, 1, {{2, 0, 1}, {0, 1, 1}}), 1},
      {Board(1, 1, {{1, 1}, {1, 1}}), 0},
      {Board(1, 1, {{2, 1, 1, 1}, {0, 0, 0, 1}, {1, 1, 2, 1}}), 9},
      {Board(1, 1, {{1, 1, 1, 1}, {0, 0, 0, 1}, {1, 2, 1, 1}}), 8},  // the short way left is a dead end
  };
  for (const Case& c : cases) {
    const LongestChain found = FindLongestChain(c.level);
    EXPECT_EQ(found.Length(), c.longest) << ToFileText(c.level);
    // IsChain rejects an empty chain, so a board without a start is judged by its length alone.
    if (found.Length() > 0) {
      EXPECT_TRUE(IsChain(c.level, found.cells)) << ToFileText(c.level);
    }
  }
}

TEST(LongestChain, AgreesWithThePlainSearchOnRandomBoards) {
  // The fixed seed gives the same boards on every run, so a failure can be repeated.
  Random random(3);
  for (int trial = 0; trial < 150; ++trial) {
    // Boards stay small because the plain search grows exponentially with the number of cells.
    const int width = random.Range(1, 5);
    const int height = random.Range(1, 5);
    std::vector<std::vector<int>> rows(std::size_t(height), std::vector<int>(std::size_t(width), 1));
    // About a fifth of the cells become stones and about a fifth of the rest starts, so boards
    // with several starts or none turn up too.
    for (auto& row : rows)
      for (int& cell : row) cell = random.Range(0, 10) < 2 ? 0 : (random.Range(0, 10) < 2 ? 2 : 1);
    const CellGameData level = Board(1, 1, rows);
    const LongestChain found = FindLongestChain(level);
    ASSERT_EQ(found.Length(), SlowLongest(level)) << ToFileText(level);
    if (found.Length() > 0) {
      EXPECT_TRUE(IsChain(level, found.cells));
    }
  }
}

TEST(LongestChain, NeedsOneCellMoreThanATie) {
  // The answer is the smallest number of cells whose summed hero power exceeds the enemy's: 2 x 5
  // only equals 10, so 3 are needed.
  EXPECT_EQ(CellsToWin(Board(5, 10, {{2}}), 9), 3) << "two cells only tie";
  EXPECT_EQ(CellsToWin(Board(5, 11, {{2}}), 9), 3);
  EXPECT_EQ(CellsToWin(Board(5, 1, {{2}}), 9), 2) << "a chain needs two cells";
  // Nine cells give 45, a tie; a tenth would win, but the longest chain has 9.
  EXPECT_EQ(CellsToWin(Board(5, 45, {{2}}), 9), std::nullopt);
}

// ---- Content ----------------------------------------------------------------------------------------------

TEST(LinkContent, EachFaultIsNamed) {
  const auto faultsOf = [](const CellGameData& level) { return FindLinkLevelFaults(level, FindLongestChain(level)); };
  // Three cells of power 5 make 15, which only ties the second enemy. In the last case three cells
  // of power 100 make 300, beyond the display reach of 178.
  const std::pair<CellGameData, const char*> cases[] = {
      {Board(5, 5, {{1, 1, 1}}), "no start cell"},
      {Board(5, 15, {{2, 1, 1}}), "cannot be won"},
      {Board(5, 5, {{2, 1, 1}}, 7), "skinEnemy 7 is not a boss look"},
      {Board(100, 5, {{2, 1, 1}}), "more than the power display counts"},
  };
  for (const auto& [level, fault] : cases) {
    const std::vector<std::string> faults = faultsOf(level);
    // A board without a start also has a longest chain of 0 cells, and a second fault is expected
    // for it. The std::string makes this a comparison of text, not of pointers.
    ASSERT_EQ(faults.size(), std::size_t(fault == std::string("no start cell") ? 2 : 1)) << fault;
    EXPECT_NE(faults.front().find(fault), std::string::npos) << faults.front();
  }
  EXPECT_TRUE(faultsOf(Board(5, 5, {{2, 1, 1}})).empty());
  EXPECT_EQ(link_rules::kDisplayReach, 178);
}

TEST(LinkContent, TheGeneratorRewritesTheShippedLevelsExactly) {
  const TempFolder folder;
  ContentKind kind = LinkContentKind();
  std::ostringstream out;
  std::string error;
  // Seed 7 must reproduce the shipped files, so a change to the generator's output also needs the
  // shipped levels written anew.
  ASSERT_TRUE(kind.generate(7, folder.Path(), out, error)) << error;
  for (const std::string& name : LinkLevelAssets()) {
    EXPECT_EQ(ReadAll(folder.Path() / (name + ".json")), ReadAll(kShipped / (name + ".json"))) << name;
  }
  // A different seed must change a level, which shows that the match above depends on the seed.
  EXPECT_NE(ToFileText(GenerateLinkLevels(8)[5]), ToFileText(GenerateLinkLevels(7)[5]));
}

TEST(LinkContent, EveryShippedLevelIsSoundAndTheyGetHarder) {
  // The kind must be registered before the command runs, so that `--all` includes the link levels.
  RegisterContentKind(LinkContentKind());
  std::ostringstream out;
  EXPECT_EQ(RunLevelsCommand({"check", "--all", "--assets", kShipped.string()}, out, out), 0) << out.str();
  EXPECT_NE(out.str().find("30 link levels checked, 0 cannot be won or are faulty"), std::string::npos) << out.str();

  const std::vector<LinkLevelFigures> levels = CheckLinkLevels(kShipped);
  ASSERT_EQ(int(levels.size()), kLinkLevelCount);
  // Both ends are included, hence the + 1: levels 1 to 5 are divided by 5. Index 0, the tutorial,
  // stays out of the averages.
  const auto average = [&](int first, int last, const std::function<double(const LinkLevelFigures&)>& of) {
    double sum = 0;
    for (int i = first; i <= last; ++i) sum += of(levels[std::size_t(i)]);
    return sum / (last - first + 1);
  };
  const auto share = [](const LinkLevelFigures& f) { return f.ShareNeeded(); };
  const auto count = [](CellEnum kind) {
    // `kind` is captured by value because the returned lambda is used after `count` has returned.
    return [kind](const LinkLevelFigures& f) {
      const std::vector<CellEnum> cells = f.level->ConvertToList();
      return double(std::count(cells.begin(), cells.end(), kind));
    };
  };
  EXPECT_NEAR(average(1, 5, share), 0.5, 0.1);
  EXPECT_GT(average(25, 29, share), 0.9);
  EXPECT_LT(average(1, 5, count(CellEnum::Stone)), average(25, 29, count(CellEnum::Stone)));
  EXPECT_LT(average(1, 5, count(CellEnum::Start)), average(25, 29, count(CellEnum::Start)));
  EXPECT_LT(levels[0].ShareNeeded(), 0.35) << "the tutorial is easy";
}

TEST(LinkContent, TheCheckReportsABrokenFile) {
  const TempFolder folder;
  std::string error;
  // Starts from a complete generated set, so the two files spoiled below are the only cause of
  // faults.
  ASSERT_TRUE(WriteLinkLevels(7, folder.Path(), error));
  folder.Write("link-config/level-3.json", R"({"heroPower": 2, "matrixCellLevel": [[1, 1], [1, 4]]})");
  std::filesystem::remove(folder.Path() / "link-config/level-9.json");
  std::ostringstream out;
  EXPECT_EQ(LinkContentKind().checkShipped(folder.Path(), out), 2);
  // The line break and indent in the expected text tie the fault to its own level's entry.
  EXPECT_NE(out.str().find("link-config/level-3\n    FAULT: unknown cell value 4"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("link-config/level-9\n    FAULT: the file is missing"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace kf::test

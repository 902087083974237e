/*
 * Makes the link levels from a seed, writes them as asset files, and reads such files back to
 * check that each can be won. Generation turns a level's place in the order into a plan, the plan
 * into a random board, and the board's longest chain into a boss power that a set share of it just
 * beats. The check parses each file, runs the same search and gathers the figures and faults from
 * which the report and the table are printed. One random stream runs through the generated levels,
 * so the order of making them shapes the result.
 */
#include "modes/link/data/link_content.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "modes/link/data/link_rules.h"
#include "tower/data/level_tool.h"

namespace kf {
namespace {

constexpr int kBlock = 5;
constexpr int kGenerationTries = 60;

struct LevelPlan {
  int width = 4;
  int height = 4;
  int stones = 0;
  int starts = 1;
  double share = 0.5;  ///< of the longest chain, needed to win
  int32_t heroPower = 2;
};

// Index 0 is the tutorial, so progress runs from 0 at index 1 to 1 at index 29. The first plan is
// 4 x 4 with 1 stone (16 x 0.06 = 0.96, rounded), the last 5 x 6 with 7 stones (30 x 0.22 = 6.6,
// rounded) and 4 start cells.
LevelPlan PlanFor(int index) {
  const double progress = std::clamp((index - 1) / double(kLinkLevelCount - 2), 0.0, 1.0);
  LevelPlan plan;
  plan.width = index < 12 ? 4 : 5;
  plan.height = std::min(6, 4 + index / 8);
  plan.stones = int(std::lround(plan.width * plan.height * (0.06 + 0.16 * progress)));
  plan.starts = 1 + int(std::lround(2.5 * progress));
  plan.share = 0.5 + 0.45 * progress;
  plan.heroPower = 2 + index / 4;
  return plan;
}

// Floods outward from the first cell that is not a stone. The queue is never popped, so its final
// size is the number of cells reached, and the board is of one piece when that equals the soldiers
// counted. A board of stones alone gives false.
bool Connected(const CellGameData& level) {
  const std::vector<CellEnum> cells = level.ConvertToList();
  const auto first = std::find_if(cells.begin(), cells.end(), [](CellEnum k) { return k != CellEnum::Stone; });
  if (first == cells.end()) return false;
  std::vector<bool> seen(cells.size(), false);
  std::vector<int> queue{int(first - cells.begin())};
  seen[std::size_t(queue.front())] = true;
  for (std::size_t q = 0; q < queue.size(); ++q) {
    for (const int next : level.Links(queue[q])) {
      if (seen[std::size_t(next)]) continue;
      seen[std::size_t(next)] = true;
      queue.push_back(next);
    }
  }
  return int(queue.size()) == level.GetTotalSoldier();
}

/// A board of the plan's size with its stones scattered and the soldiers all of one piece.
CellGameData RandomBoard(const LevelPlan& plan, Random& random) {
  CellGameData level;
  for (int attempt = 0; attempt < kGenerationTries; ++attempt) {
    level.matrixCellLevel.assign(std::size_t(plan.height), std::vector<CellEnum>(std::size_t(plan.width), CellEnum::Solider));
    // A draw that hits a stone is repeated without counting, so the board gets exactly the planned
    // number; the loop ends only because the plans leave free cells.
    for (int placed = 0; placed < plan.stones;) {
      CellEnum& cell = level.matrixCellLevel[std::size_t(random.Range(0, plan.height))][std::size_t(random.Range(0, plan.width))];
      if (cell == CellEnum::Stone) continue;
      cell = CellEnum::Stone;
      ++placed;
    }
    if (Connected(level)) break;
  }
  for (int placed = 0; placed < plan.starts;) {
    CellEnum& cell = level.matrixCellLevel[std::size_t(random.Range(0, plan.height))][std::size_t(random.Range(0, plan.width))];
    if (cell != CellEnum::Solider) continue;
    cell = CellEnum::Start;
    ++placed;
  }
  return level;
}

/// The teaching level: an open board whose top row, drawn from the start cell at its left end,
/// beats the boss.
CellGameData TutorialLevel() {
  CellGameData level;
  level.heroPower = 3;
  level.matrixCellLevel.assign(4, std::vector<CellEnum>(4, CellEnum::Solider));
  level.matrixCellLevel[0][0] = CellEnum::Start;
  // Three cells are worth 9, so the boss gets 10: the full row of four, worth 12, wins and
  // anything shorter loses.
  level.enemyTotalPower = level.ChainWorth(level.Width() - 1) + 1;
  return level;
}

CellGameData GeneratedLevel(int index, Random& random) {
  const LevelPlan plan = PlanFor(index);
  CellGameData level = RandomBoard(plan, random);
  const int longest = FindLongestChain(level).Length();
  // Lowers the planned power where the longest chain would pass the display's reach of 178: with
  // 22 cells, 178 / 22 = 8, so a planned 9 becomes 8. The max calls keep the divisor and the upper
  // bound at 1 or more.
  level.heroPower = std::clamp(plan.heroPower, 1, std::max(1, link_rules::kDisplayReach / std::max(longest, 1)));
  const int cells = std::clamp(int(std::ceil(plan.share * longest)), 2, std::max(longest, 2));
  // The boss gets at least the worth of one cell fewer and less than the worth of `cells`, so
  // exactly that many are needed. With a longest chain of 15, share 0.5 and power 2, cells is 8
  // and the boss has 14 or 15 against a worth of 16.
  level.enemyTotalPower = level.ChainWorth(cells - 1) + random.Range(0, level.heroPower);
  level.skinEnemy = index % kBossLookCount;
  return level;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(path.parent_path(), code);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing first flushes the buffer, so a write that fails this late, as on a full disk, still
  // shows in the test below.
  out.close();
  if (out) return true;
  error = Concat("cannot write ", path.string());
  return false;
}

std::string Percent(double share) { return Concat(int(std::lround(share * 100.0)), "%"); }

void PrintLevel(const LinkLevelFigures& figures, std::ostream& out) {
  out << figures.name;
  if (figures.level) {
    const CellGameData& level = *figures.level;
    out << "  " << level.Width() << "x" << level.Height() << "  longest chain " << figures.longest.Length() << " of "
        << level.GetTotalSoldier();
    if (figures.cellsToWin) out << "  wins from " << *figures.cellsToWin << " (" << Percent(figures.ShareNeeded()) << ")";
  }
  out << (figures.faults.empty() ? "  sound\n" : "\n");
  for (const std::string& fault : figures.faults) out << "    FAULT: " << fault << "\n";
}

int CheckShipped(const std::filesystem::path& assets, std::ostream& out) {
  const std::vector<LinkLevelFigures> levels = CheckLinkLevels(assets);
  int failing = 0;
  for (const LinkLevelFigures& figures : levels) {
    PrintLevel(figures, out);
    if (!figures.faults.empty()) ++failing;
  }
  PrintLinkDifficultyTable(levels, out);
  out << levels.size() << " link levels checked, " << failing << " cannot be won or are faulty\n";
  return failing;
}

}  // namespace

std::vector<CellGameData> GenerateLinkLevels(std::uint64_t seed) {
  // A stream of its own, so the link levels do not change when other content does.
  Random random(seed ^ 0x6c696e6b6c696e6bull);
  std::vector<CellGameData> levels{TutorialLevel()};
  for (int i = 1; i < kLinkLevelCount; ++i) levels.push_back(GeneratedLevel(i, random));
  return levels;
}

std::vector<std::string> FindLinkLevelFaults(const CellGameData& level, const LongestChain& longest) {
  std::vector<std::string> faults;
  const std::vector<CellEnum> cells = level.ConvertToList();
  if (std::find(cells.begin(), cells.end(), CellEnum::Start) == cells.end()) faults.push_back("no start cell");
  const std::optional<int> toWin = CellsToWin(level, longest.Length());
  if (!toWin) {
    faults.push_back(Concat("cannot be won: the longest chain, ", longest.Length(), " cells, is worth ",
                            level.ChainWorth(longest.Length()), " against the boss's ", level.enemyTotalPower,
                            " (a tie loses)"));
  }
  if (level.skinEnemy < 0 || level.skinEnemy >= kBossLookCount)
    faults.push_back(Concat("skinEnemy ", level.skinEnemy, " is not a boss look (0 to ", kBossLookCount - 1, ")"));
  if (toWin && level.ChainWorth(longest.Length()) > link_rules::kDisplayReach) {
    faults.push_back(Concat("the longest chain is worth ", level.ChainWorth(longest.Length()),
                            ", more than the power display counts before the fight (", link_rules::kDisplayReach, ")"));
  }
  return faults;
}

// 8 of 15 cells give 0.53. A level that cannot be won gives 0, and an empty chain never reaches
// the division.
double LinkLevelFigures::ShareNeeded() const {
  if (!cellsToWin || longest.Length() == 0) return 0.0;
  return double(*cellsToWin) / double(longest.Length());
}

std::vector<LinkLevelFigures> CheckLinkLevels(const std::filesystem::path& assets) {
  const Assets files({assets});
  std::vector<LinkLevelFigures> levels;
  for (const std::string& name : LinkLevelAssets()) {
    // The entry is made before anything can fail, so a missing or unplayable file still has its
    // place and its faults in the list.
    LinkLevelFigures& figures = levels.emplace_back();
    figures.name = name;
    const std::optional<std::string> text = files.LoadText(name);
    if (!text) {
      figures.faults.push_back("the file is missing");
      continue;
    }
    figures.level = ParseCellGameData(*text, figures.faults);
    if (!figures.level) continue;
    figures.longest = FindLongestChain(*figures.level);
    figures.cellsToWin = CellsToWin(*figures.level, figures.longest.Length());
    figures.faults = FindLinkLevelFaults(*figures.level, figures.longest);
  }
  return levels;
}

// Stops at the first file that fails; those written before it stay on disk.
bool WriteLinkLevels(std::uint64_t seed, const std::filesystem::path& assets, std::string& error) {
  const std::vector<CellGameData> levels = GenerateLinkLevels(seed);
  const std::vector<std::string> names = LinkLevelAssets();
  for (std::size_t i = 0; i < levels.size() && i < names.size(); ++i) {
    if (!WriteText(assets / (names[i] + ".json"), ToFileText(levels[i]), error)) return false;
  }
  return true;
}

void PrintLinkDifficultyTable(const std::vector<LinkLevelFigures>& levels, std::ostream& out) {
  out << "\n| link levels | board | stones | start cells | longest chain | needed to win |\n"
      << "|---|---|---|---|---|---|\n";
  for (std::size_t first = 0; first < levels.size(); first += kBlock) {
    const std::size_t last = std::min(levels.size(), first + kBlock);
    double cells = 0, stones = 0, starts = 0, longest = 0, share = 0;
    int counted = 0;
    for (std::size_t i = first; i < last; ++i) {
      // Unplayable levels are left out of the averages, though the row's range still spans them; a
      // block without playable levels gets no row.
      if (!levels[i].level) continue;
      const std::vector<CellEnum> list = levels[i].level->ConvertToList();
      cells += double(list.size());
      stones += double(std::count(list.begin(), list.end(), CellEnum::Stone));
      starts += double(std::count(list.begin(), list.end(), CellEnum::Start));
      longest += levels[i].longest.Length();
      share += levels[i].ShareNeeded();
      ++counted;
    }
    if (counted == 0) continue;
    // The row is built in a stream of its own so that the fixed format and single decimal do not
    // stick to the caller's stream.
    std::ostringstream row;
    row << std::fixed << std::setprecision(1) << "| " << first << "-" << last - 1 << " | " << cells / counted
        << " cells | " << stones / counted << " | " << starts / counted << " | " << longest / counted << " | "
        << Percent(share / counted) << " |\n";
    out << row.str();
  }
  out << "\n";
}

ContentKind LinkContentKind() {
  ContentKind kind;
  kind.name = "link levels";
  kind.checkShipped = CheckShipped;
  kind.generate = [](std::uint64_t seed, const std::filesystem::path& assets, std::ostream& out, std::string& error) {
    if (!WriteLinkLevels(seed, assets, error)) return false;
    out << "wrote " << kLinkLevelCount << " link levels under " << assets.string() << "\n";
    return true;
  };
  return kind;
}

}  // namespace kf

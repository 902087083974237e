/*
 * Generates the merge levels and troop tuning, writes them as JSON and checks such files for
 * faults. GenerateMergeContent builds everything in memory from a seed, and WriteMergeContent then
 * saves it under the assets folder. The checker goes the other way: it reads each file, passes the
 * document to the Find...Faults functions and prints what they return. Generator and checker share
 * one measure of strength, in which a troop of level n counts 2^n, so a level's printed strength
 * can be compared with the budget it was built from.
 */
#include "modes/merge/data/merge_content.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/random/random.h"
#include "modes/merge/data/merge_rules.h"

namespace kf::merge {
namespace {

using json = nlohmann::json;

/// The enemy strength of level 0, and how much each level adds over the one before.
constexpr int32_t kFirstStrength = 3;
constexpr float kStrengthGrowth = 1.32f;
/// Rows of the enemy half from the front (nearest the player) backwards.
constexpr int kFrontRow = 2;

std::filesystem::path LevelPath(const std::filesystem::path& assets, int index) {
  return assets / "merge-config" / ("level-" + std::to_string(index) + ".json");
}

std::filesystem::path TuningPath(const std::filesystem::path& assets) { return assets / (std::string(kTuningAsset) + ".json"); }

// Walks both lists in step and stops at the shorter one. The position becomes the level: the sword
// man's third entries, 42 and 290, are his level 2.
std::vector<Stats> StatsTable(std::initializer_list<int32_t> damage, std::initializer_list<int32_t> health, float speed) {
  std::vector<Stats> stats;
  auto d = damage.begin();
  auto h = health.begin();
  for (int32_t level = 0; d != damage.end() && h != health.end(); ++level, ++d, ++h) stats.push_back({level, *d, *h, speed});
  return stats;
}

/// The player's first army: a sword man in the front middle, an archer behind it.
std::vector<BlockConfig> StartingArmy() {
  std::vector<BlockConfig> cells(kHalfCells);
  cells[2] = {std::string(kTypeSwordMan), 1};
  // Index 7 is one row of five after index 2, hence the same column.
  cells[7] = {std::string(kTypeArcher), 1};
  return cells;
}

/// Cell index in the enemy half of (row from the front, column).
int EnemyCell(int rowFromFront, int column) { return (kFrontRow - rowFromFront) * kBoardColumns + column; }

/// Fills the enemy half up to `strength`: sword men in front, archers behind, the strongest
/// troops first, each row filled from the middle out.
std::vector<BlockConfig> EnemyArmy(int index, int32_t strength, Random& random) {
  // The level cap rises every third board: 1 for boards 0 to 2, 2 for 3 to 5, 3 for 6 to 8, and 4
  // from 9 on.
  const int32_t highest = std::min(1 + index / 3, 4);
  std::vector<BlockConfig> troops;
  int32_t left = strength;
  // Every round spends at least 1, so the loop ends. A full half ends it too, even with strength
  // left over.
  while (left > 0 && int(troops.size()) < kHalfCells) {
    // The drawn level is lowered until its cost fits. With 3 left, a draw of 2 would cost 4, so it
    // becomes level 1 for 2 and leaves 1. Level 0 costs 1 and always fits, so the budget never
    // goes below zero.
    int32_t level = std::min<int32_t>(highest, random.Range(0, highest + 1));
    while (level > 0 && (int32_t(1) << level) > left) --level;
    const bool archer = random.Value() < 0.35f;
    troops.push_back({std::string(archer ? kTypeArcher : kTypeSwordMan), level});
    left -= int32_t(1) << level;
  }
  // Sorting puts the troops in the order in which the cells are filled below.
  std::stable_sort(troops.begin(), troops.end(), [](const BlockConfig& a, const BlockConfig& b) {
    if ((a.type == kTypeArcher) != (b.type == kTypeArcher)) return a.type != kTypeArcher;
    return a.level > b.level;
  });
  constexpr int kFromMiddle[kBoardColumns] = {2, 1, 3, 0, 4};
  std::vector<BlockConfig> cells(kHalfCells);
  int placed = 0;
  for (int row = 0; row < kBoardRows / 2; ++row) {
    for (int column : kFromMiddle) {
      // The first troop goes to row 0, column 2, which is cell (2 - 0) * 5 + 2 = 12; the next two
      // go to 11 and 13. Cells without a troop stay empty records.
      if (placed < int(troops.size())) cells[EnemyCell(row, column)] = troops[placed++];
    }
  }
  return cells;
}

void CellCountFault(const json& document, const char* key, std::vector<std::string>& faults) {
  // Discarded because FindMergeLevelFaults has already collected the reading faults; keeping them
  // would list them again.
  std::vector<std::string> ignored;
  const BoardConfig board = ReadBoardConfig(document, ignored);
  const size_t cells = CellsOf(std::string_view(key) == "player" ? board.player : board.enemys).size();
  if (cells != size_t(kHalfCells))
    faults.push_back(std::string("\"") + key + "\" has " + std::to_string(cells) + " cells; the half holds " +
                     std::to_string(kHalfCells));
}

// The error is a phrase meant to follow "the file ", as the checker prints it.
std::optional<json> ReadJsonFile(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // With exceptions turned off, bad text gives a discarded value, which the next test catches.
  json document = json::parse(text.str(), nullptr, false);
  if (document.is_discarded()) {
    error = "is not valid JSON";
    return std::nullopt;
  }
  return document;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
  // The code is not examined: if the folder could not be made, opening the file fails and is
  // reported below.
  std::error_code code;
  std::filesystem::create_directories(path.parent_path(), code);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  // The flush brings out write errors that would otherwise stay hidden in the buffer.
  if (!(file << text) || !file.flush()) {
    error = "cannot write " + path.string();
    return false;
  }
  return true;
}

}  // namespace

MergeTuning ShippedTuning() {
  MergeTuning tuning;
  tuning.units[0] = {MergeEnemyType::SwordMan, StatsTable({14, 24, 42, 74, 130}, {90, 160, 290, 520, 940}, 0.9f)};
  tuning.units[1] = {MergeEnemyType::Archer, StatsTable({11, 20, 35, 62, 110}, {60, 105, 190, 340, 610}, 0.7f)};
  tuning.troop = {50, 1.5f};
  tuning.reward = {100, 1.25f};
  return tuning;
}

MergeContent GenerateMergeContent(uint64_t seed) {
  // One generator serves all levels in turn, so each army depends on the draws made before it, and
  // changing one level's draws changes those after it.
  Random random(seed ^ 0x6d65726765ull);
  MergeContent content;
  content.tuning = ShippedTuning();
  float strength = float(kFirstStrength);
  for (int index = 0; index < kMergeLevelCount; ++index) {
    BoardConfig level;
    level.player = GroupsOf(StartingArmy());
    level.enemys = GroupsOf(EnemyArmy(index, int32_t(strength), random));
    content.levels.push_back(std::move(level));
    // The fraction is carried on and only the copy handed to EnemyArmy is cut to a whole number:
    // 3, 3.96, 5.23, 6.90 and 9.11 give budgets of 3, 3, 5, 6 and 9.
    strength *= kStrengthGrowth;
  }
  return content;
}

int32_t ArmyStrength(const std::vector<BlockConfig>& cells) {
  int32_t strength = 0;
  for (const BlockConfig& cell : cells)
    if (!cell.Empty()) strength += int32_t(1) << std::clamp(cell.level, 0, kMaxMergeLevel);
  return strength;
}

std::vector<std::string> FindMergeLevelFaults(const json& document) {
  std::vector<std::string> faults;
  ReadBoardConfig(document, faults);
  // Without an object there are no halves to count, so only the reading faults are returned.
  if (!document.is_object()) return faults;
  CellCountFault(document, "enemys", faults);
  CellCountFault(document, "player", faults);
  return faults;
}

std::vector<std::string> FindTuningFaults(const json& document) {
  std::vector<std::string> faults;
  const MergeTuning tuning = ReadMergeTuning(document, faults);
  for (const MergeUnit& unit : tuning.units) {
    const std::string name(KindText(unit.type));
    if (unit.stats.size() != 5) faults.push_back(name + " has " + std::to_string(unit.stats.size()) + " stats entries, not 5");
    for (const Stats& stats : unit.stats) {
      // Written as a negated comparison so that a speed that is not a number fails too; the ratios
      // below do the same.
      if (stats.health <= 0 || stats.damage <= 0 || !(stats.speed > 0.0f))
        faults.push_back(name + " level " + std::to_string(stats.level) + " needs positive health, damage and speed");
    }
  }
  if (tuning.troop.defaultTroop <= 0 || !(tuning.troop.ratioTroop >= 1.0f))
    faults.push_back("troop prices need a positive default and a ratio of at least 1");
  if (tuning.reward.defaultReward <= 0 || !(tuning.reward.ratioReward >= 1.0f))
    faults.push_back("rewards need a positive default and a ratio of at least 1");
  return faults;
}

std::string ToFileText(const json& document) { return document.dump(2) + "\n"; }

// Stops at the first file that fails, leaving those already written in place. The tuning is
// written last.
bool WriteMergeContent(const MergeContent& content, const std::filesystem::path& assets, std::string& error) {
  for (size_t i = 0; i < content.levels.size(); ++i) {
    if (!WriteFile(LevelPath(assets, int(i)), ToFileText(ToJson(content.levels[i])), error)) return false;
  }
  return WriteFile(TuningPath(assets), ToFileText(ToJson(content.tuning)), error);
}

// Returns how many checks failed, not how many faults were found: a file with three faults adds 1.
// Zero means every check passed.
int CheckShippedMergeContent(const std::filesystem::path& assets, std::ostream& out) {
  int faulty = 0;
  auto report = [&](const std::string& name, const std::vector<std::string>& faults, const std::string& summary) {
    out << "  " << name << ": " << (faults.empty() ? summary : "FAULTY") << "\n";
    for (const std::string& fault : faults) out << "    FAULT: " << fault << "\n";
    if (!faults.empty()) ++faulty;
  };
  int found = 0;
  // Counting ends at the first missing index: without level 3, found is 3 even if later files
  // exist, and the count check below reports it.
  for (int index = 0; std::filesystem::exists(LevelPath(assets, index)); ++index) {
    ++found;
    std::string error;
    const std::optional<json> document = ReadJsonFile(LevelPath(assets, index), error);
    const std::string name = "merge level " + std::to_string(index);
    if (!document) {
      report(name, {"the file " + error}, "");
      // An unreadable level is reported and skipped, so the remaining levels are still checked.
      continue;
    }
    std::vector<std::string> ignored;
    const BoardConfig board = ReadBoardConfig(*document, ignored);
    const std::vector<BlockConfig> enemies = CellsOf(board.enemys);
    const auto troops = std::count_if(enemies.begin(), enemies.end(), [](const BlockConfig& b) { return !b.Empty(); });
    report(name, FindMergeLevelFaults(*document),
           std::to_string(troops) + " enemy troops of strength " + std::to_string(ArmyStrength(enemies)));
  }
  if (found != kMergeLevelCount) {
    out << "  FAULT: " << found << " merge level files; the mode plays " << kMergeLevelCount << "\n";
    ++faulty;
  }
  std::string error;
  const std::optional<json> tuning = ReadJsonFile(TuningPath(assets), error);
  report("troop tuning", tuning ? FindTuningFaults(*tuning) : std::vector<std::string>{"the file " + error}, "sound");
  return faulty;
}

}  // namespace kf::merge

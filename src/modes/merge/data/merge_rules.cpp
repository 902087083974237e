/*
 * Works out the merge mode's numbers and board contents from the values passed in, keeping no
 * state of its own. Prices and rewards grow by feeding an earlier amount back through a ratio, and
 * both go through Scaled. BoardCells joins the two armies into one list, and Fit makes each
 * exactly as long as its half.
 */
#include "modes/merge/data/merge_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kf::merge {
namespace {

/// trunc(ratio x value), held inside 32 bits.
int32_t Scaled(float ratio, int32_t value) {
  const double product = std::trunc(double(ratio) * double(value));
  // Only NaN differs from itself. It must be caught here, since the clamp would let it through to
  // a cast that is undefined for it.
  if (!(product == product)) return 0;
  return int32_t(std::clamp(product, double(std::numeric_limits<int32_t>::min()), double(std::numeric_limits<int32_t>::max())));
}

void Fit(std::vector<BlockConfig>& cells, size_t wanted, const char* what, std::vector<std::string>& notes) {
  if (cells.size() == wanted) return;
  notes.push_back(std::string(what) + " has " + std::to_string(cells.size()) + " cells for " + std::to_string(wanted) +
                  (cells.size() < wanted ? "; the rest stay empty" : "; the extra cells are left out"));
  cells.resize(wanted);
}

}  // namespace

int32_t LevelFileIndex(int32_t levelPlaying) {
  // The remainder keeps the sign of the level: 23 gives 3, while -1 gives -1 and is moved up to 9.
  const int32_t index = levelPlaying % kLevelCycle;
  return index < 0 ? index + kLevelCycle : index;
}

Stats StatsFor(const MergeUnit& unit, int32_t level) {
  if (unit.stats.empty()) return {};
  const size_t index = size_t(std::min(std::max(level, 0), 4));
  // The entry is chosen by its position in the list, not by its `level` field. With three entries,
  // level 5 is first held to 4 and then to the last index, 2.
  return unit.stats[std::min(index, unit.stats.size() - 1)];
}

std::string SkinFor(int32_t level) { return std::to_string(level); }

bool CanMerge(MergeEnemyType a, int32_t levelA, MergeEnemyType b, int32_t levelB) {
  return a == b && levelA == levelB && levelA < kMaxMergeLevel;
}

int32_t TroopPrice(const MergeTroop& troop, int32_t base) { return Scaled(troop.ratioTroop, base); }

// Together with TroopPrice this makes the price climb. With defaultTroop 100 and ratioTroop 1.5,
// base 0 gives a free troop and base 100, the next costs 150 and makes the base 150, and the one
// after costs 225.
int32_t NextPriceBase(const MergeTroop& troop, int32_t base, BoughtType bought, int32_t price) {
  if (bought == BoughtType::WatchAds) return base;
  return price == 0 ? troop.defaultTroop : price;
}

BoughtType BoughtTypeFor(int32_t price, int32_t gold, bool hasEmptyCell) {
  // A full board is checked first, so neither gold nor a free price can offer a troop that has no
  // cell to stand on.
  if (!hasEmptyCell) return BoughtType::Unknown;
  if (price != 0 && gold < price) return BoughtType::WatchAds;
  return BoughtType::Enough;
}

int32_t WinReward(const MergeReward& reward, int32_t rewardMerge) {
  return rewardMerge != 0 ? Scaled(reward.ratioReward, rewardMerge) : reward.defaultReward;
}

// The division drops the fraction: a win worth 150 pays 37 on a loss.
int32_t LoseReward(const MergeReward& reward, int32_t rewardMerge) { return WinReward(reward, rewardMerge) / 4; }

std::vector<BlockConfig> BoardCells(const BoardConfig& level, const std::optional<PlayerConfig>& saved, int cellCount,
                                    std::vector<std::string>& notes) {
  // An odd count gives the spare cell to the player: 31 cells split into 15 and 16.
  const size_t half = size_t(std::max(cellCount, 0)) / 2;
  std::vector<BlockConfig> enemies = CellsOf(level.enemys);
  Fit(enemies, half, "the level's enemy army", notes);
  // A saved army is used even when all its cells are empty; the level's own army serves only when
  // nothing was saved.
  std::vector<BlockConfig> players = saved ? saved->blocks : CellsOf(level.player);
  Fit(players, size_t(std::max(cellCount, 0)) - half, saved ? "the saved army" : "the level's player army", notes);
  enemies.insert(enemies.end(), players.begin(), players.end());
  return enemies;
}

}  // namespace kf::merge

#pragma once
// The rules of the merge mode that need no scene: which level file a merge level plays, the
// stats and look of a troop by level, the price of the next troop and how it grows, the win and
// loss rewards, and what fills each cell of the board (the level's enemies, then the saved army
// or the level's own).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modes/merge/data/merge_records.h"

namespace kf::merge {

/// Ten merge levels are played in a cycle, whatever the catalogue holds.
inline constexpr int32_t kLevelCycle = 10;
/// Two troops merge only below this level.
inline constexpr int32_t kMaxMergeLevel = 5;

/// The catalogue index of the level played at `levelPlaying` (0-based).
int32_t LevelFileIndex(int32_t levelPlaying);

/// Levels from 4 up share the fifth entry; a kind without stats reads zeros.
Stats StatsFor(const MergeUnit& unit, int32_t level);
/// The figure skin a troop of `level` wears: the level in decimal.
std::string SkinFor(int32_t level);
bool CanMerge(MergeEnemyType a, int32_t levelA, MergeEnemyType b, int32_t levelB);

/// trunc(ratioTroop x base): 0 (free) while the base is 0.
int32_t TroopPrice(const MergeTroop& troop, int32_t base);
/// The base after a purchase at `price`: unchanged for a video troop, `defaultTroop` after a
/// free one, else the price paid.
int32_t NextPriceBase(const MergeTroop& troop, int32_t base, BoughtType bought, int32_t price);
/// How the next troop of a kind can be had.
BoughtType BoughtTypeFor(int32_t price, int32_t gold, bool hasEmptyCell);

/// R: trunc(ratioReward x rewardMerge), or defaultReward while rewardMerge is 0.
int32_t WinReward(const MergeReward& reward, int32_t rewardMerge);
/// R / 4.
int32_t LoseReward(const MergeReward& reward, int32_t rewardMerge);

/// The record of every cell of a board of `cellCount` cells: the level's enemies fill the first
/// half, then the saved army (when there is one) or the level's own fill the second. A record
/// list that is short leaves the rest empty and a long one is cut, each with a designer note.
std::vector<BlockConfig> BoardCells(const BoardConfig& level, const std::optional<PlayerConfig>& saved, int cellCount,
                                    std::vector<std::string>& notes);

}  // namespace kf::merge

namespace kf::merge {

/// The board every merge level is played on: six rows of five, the upper three the enemy's.
inline constexpr int kBoardRows = 6;
inline constexpr int kBoardColumns = 5;
inline constexpr int kBoardCells = kBoardRows * kBoardColumns;
inline constexpr int kHalfCells = kBoardCells / 2;

}  // namespace kf::merge

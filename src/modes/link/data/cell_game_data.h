#pragma once
// One link level: the board of the link mode and the powers of its two sides, kept as
// assets/link-config/level-N.json:
//   {"heroPower": int, "enemyTotalPower": int, "skinEnemy": int, "matrixCellLevel": [[0|1|2, ...], ...]}
// Row 0 is the top row, column 0 the left column. A cell is a stone (0), a soldier (1) or a start
// cell (2): a soldier on which a chain may begin. A cell links to its four straight neighbours that
// are not stones, never diagonally; a chain of n cells is worth n x heroPower.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kf {

class Assets;

enum class CellEnum : int32_t { Stone = 0, Solider = 1, Start = 2 };

struct CellGameData {
  int32_t heroPower = 1;
  int32_t enemyTotalPower = 0;
  int32_t skinEnemy = 0;
  std::vector<std::vector<CellEnum>> matrixCellLevel;

  /// Columns (of the first row; a sound record has no ragged rows) and rows.
  int Width() const;
  int Height() const;
  /// The cells in row-major order: row r, column c at r x Width() + c.
  std::vector<CellEnum> ConvertToList() const;
  /// Cells that are not stones: the most a chain can hold.
  int GetTotalSoldier() const;
  /// The kind at (row, column); a stone outside the board.
  CellEnum At(int row, int column) const;
  /// The cells `index` links to, in the order up, down, left, right (row-major indexes).
  std::vector<int> Links(int index) const;
  /// Worth of a chain of `cells` cells (power arithmetic: it wraps, never overflows).
  int32_t ChainWorth(int cells) const;
};

/// How many link levels the game ships, and their asset names ("link-config/level-N").
inline constexpr int kLinkLevelCount = 30;
std::vector<std::string> LinkLevelAssets();
/// The boss has looks "0" to "4"; skinEnemy picks one.
inline constexpr int kBossLookCount = 5;

/// Reads one record. Each fault that makes it unplayable (not JSON, a field of the wrong kind,
/// no rows, ragged rows, unknown cell values) is added to `faults`, and nothing is returned.
std::optional<CellGameData> ParseCellGameData(std::string_view text, std::vector<std::string>& faults);
/// The file text of a record: one line a row, so a board reads as it plays.
std::string ToFileText(const CellGameData& level);

/// The shipped records in play order. A missing or unplayable file is reported in a designer
/// note naming it and plays as the record before it (the first as the next playable one; a small
/// built-in board when no file can be played), so the list always holds kLinkLevelCount records.
std::vector<CellGameData> LoadCellGameDatas(const Assets& assets);

/// The record played at link level counter `level`: the levels repeat once all are passed.
const CellGameData& RecordForLevel(const std::vector<CellGameData>& records, int32_t level);

}  // namespace kf

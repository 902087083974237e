#pragma once
// What the merge mode reads and stores: the merge level file (`BoardConfig`, one JSON text per
// level), the saved army (`PlayerConfig`, kept under "troop-player-merge"), the troop tuning
// (stats by level, price and reward growth) and the enumerations the mode shares. Reading never
// throws: a malformed record is described in `faults` and read as far as it goes.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kf::merge {

enum class MergeEnemyType : int32_t { SwordMan = 0, Archer = 1 };
enum class TeamEnemyType : int32_t { Red = 0, Blue = 1 };
/// How the next troop of a kind can be had.
enum class BoughtType : int32_t { Unknown = 0, Enough = 1, WatchAds = 2 };

inline constexpr std::string_view kTypeSwordMan = "sword-man";
inline constexpr std::string_view kTypeArcher = "archer";
inline constexpr int kBlocksPerRow = 5;

/// "archer" reads as the archer; any other non-empty text as the sword man.
MergeEnemyType KindFromText(std::string_view type);
std::string_view KindText(MergeEnemyType kind);

/// One cell: an empty `type` leaves it empty whatever its level.
struct BlockConfig {
  std::string type;
  int32_t level = 0;
  bool Empty() const { return type.empty(); }
  bool operator==(const BlockConfig&) const = default;
};

/// One board row of five cells, left to right ("block1" to "block5").
struct Rows {
  std::array<BlockConfig, kBlocksPerRow> blocks;
};

struct RowConfig {
  std::vector<Rows> rows;
  size_t nRows() const { return rows.size(); }
};

struct BoardConfig {
  std::vector<RowConfig> player;  ///< the default army, used while no army has been saved
  std::vector<RowConfig> enemys;
};

/// The cells of row groups in board order: group by group, row by row, block1 to block5.
std::vector<BlockConfig> CellsOf(const std::vector<RowConfig>& groups);
/// Row groups of one group holding `cells` in rows of five (the last row padded with empties).
std::vector<RowConfig> GroupsOf(const std::vector<BlockConfig>& cells);

/// Reads a merge level; unknown keys, values of the wrong kind and levels outside 0 to 5 are
/// faults (the value is skipped or clamped).
BoardConfig ReadBoardConfig(const nlohmann::json& value, std::vector<std::string>& faults);
nlohmann::json ToJson(const BoardConfig& board);

/// The merge level catalogue, in file order.
struct MergeLevel {
  std::vector<BoardConfig> levels;
  size_t count() const { return levels.size(); }
  /// Parses each document in order; `notes` gets one line per fault, naming the level.
  static MergeLevel FromDocuments(const std::vector<nlohmann::json>& documents, std::vector<std::string>& notes);
};

/// The saved player army: one record per cell of the player's half, in board order.
struct PlayerConfig {
  std::vector<BlockConfig> blocks;
};
/// Null when the value is not a saved army (no "blocks" array); unreadable cells read empty.
std::optional<PlayerConfig> ReadPlayerConfig(const nlohmann::json& value);
nlohmann::json ToJson(const PlayerConfig& army);

// ---- Tuning -------------------------------------------------------------------------------------

struct Stats {
  int32_t level = 0;
  int32_t damage = 0;
  int32_t health = 0;
  float speed = 0.0f;  ///< world units a second
};

struct MergeUnit {
  MergeEnemyType type = MergeEnemyType::SwordMan;
  std::vector<Stats> stats;
};

struct MergeTroop {
  int32_t defaultTroop = 0;
  float ratioTroop = 0.0f;
};

struct MergeReward {
  int32_t defaultReward = 0;
  float ratioReward = 0.0f;
};

/// The mode's tuning: the two troop kinds (index 0 the sword man), prices and rewards.
struct MergeTuning {
  std::array<MergeUnit, 2> units;
  MergeTroop troop;
  MergeReward reward;
  const MergeUnit& Unit(MergeEnemyType kind) const { return units[size_t(kind == MergeEnemyType::Archer)]; }
};

MergeTuning ReadMergeTuning(const nlohmann::json& value, std::vector<std::string>& faults);
nlohmann::json ToJson(const MergeTuning& tuning);

}  // namespace kf::merge

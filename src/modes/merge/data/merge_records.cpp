/*
 * Converts the merge mode's levels, saved army and troop tuning between JSON and plain structs.
 * Readers start at the root object and pass one `faults` list down through the helpers, which
 * describe a bad value there and use an empty, zero or clamped one instead. Levels and the saved
 * army share ReadBlock and BlockJson, so a cell has the same form in both. CellsOf and GroupsOf
 * move between nested row groups and the flat cell list that the board rules work on.
 */
#include "modes/merge/data/merge_records.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <nlohmann/json.hpp>

namespace kf::merge {
namespace {

using json = nlohmann::json;

// The position of a key here is the index of its cell in `Rows::blocks`, for reading and writing
// alike. Reordering the names would move the cells of every stored level.
constexpr std::array<std::string_view, kBlocksPerRow> kBlockKeys = {"block1", "block2", "block3", "block4", "block5"};
constexpr int32_t kHighestLevel = 5;
constexpr std::string_view kBlockFields[] = {"type", "level"};
constexpr std::string_view kGroupFields[] = {"rows"};
constexpr std::string_view kBoardFields[] = {"player", "enemys"};
constexpr std::string_view kTuningFields[] = {"units", "troop", "reward"};

std::string Where(std::string_view path, std::string_view key) { return std::string(path) + "." + std::string(key); }

// Only reports: an unknown key adds a fault that names its path, and the caller goes on reading
// the keys it knows.
void UnknownKeys(const json& object, std::span<const std::string_view> known, std::string_view path,
                 std::vector<std::string>& faults) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end())
      faults.push_back("unknown field \"" + Where(path, key) + "\"");
  }
}

/// The array at `key`, or null (a fault when present but not an array).
const json* ArrayAt(const json& object, std::string_view key, std::string_view path, std::vector<std::string>& faults) {
  const auto found = object.find(key);
  // A missing key and an explicit null count the same: no array and no fault.
  if (found == object.end() || found->is_null()) return nullptr;
  if (!found->is_array()) {
    faults.push_back(Where(path, key) + " is not an array");
    return nullptr;
  }
  // The pointer leads into `object`, so it must not outlive the document it was read from.
  return &*found;
}

// Reads one cell, starting from an empty one at level 0 and filling in only what has the right
// kind. A bad type and a bad level are judged apart, so a cell can keep its type while its level
// falls back to 0.
BlockConfig ReadBlock(const json& value, const std::string& path, std::vector<std::string>& faults) {
  BlockConfig block;
  if (value.is_null()) return block;
  if (!value.is_object()) {
    faults.push_back(path + " is not a cell record");
    return block;
  }
  UnknownKeys(value, kBlockFields, path, faults);
  if (const auto type = value.find("type"); type != value.end() && !type->is_null()) {
    if (type->is_string()) {
      block.type = type->get<std::string>();
    } else {
      faults.push_back(path + ".type is not a text");
    }
  }
  if (const auto level = value.find("level"); level != value.end() && !level->is_null()) {
    if (level->is_number_integer()) {
      const int64_t read = level->get<int64_t>();
      // The fault quotes the number as read, before the clamp below changes it: a level of 7 is
      // reported as 7 and stored as 5, and -2 is stored as 0.
      if (read < 0 || read > kHighestLevel) faults.push_back(path + ".level " + std::to_string(read) + " is outside 0 to 5");
      block.level = int32_t(std::clamp<int64_t>(read, 0, kHighestLevel));
    } else {
      faults.push_back(path + ".level is not a whole number");
    }
  }
  return block;
}

// Reads one army, "player" or "enemys". Paths grow with the nesting, so a fault in the second row
// of the first group names `player[0].rows[1]` and then the block key.
std::vector<RowConfig> ReadGroups(const json& object, std::string_view key, std::vector<std::string>& faults) {
  std::vector<RowConfig> groups;
  const json* array = ArrayAt(object, key, "", faults);
  if (!array) return groups;
  for (size_t g = 0; g < array->size(); ++g) {
    const json& group = (*array)[g];
    const std::string path = std::string(key) + "[" + std::to_string(g) + "]";
    RowConfig config;
    if (!group.is_object()) {
      faults.push_back(path + " is not a row group");
      // An empty group takes the place of the bad one, so later groups keep the index they have in
      // the file.
      groups.push_back(config);
      continue;
    }
    UnknownKeys(group, kGroupFields, path, faults);
    if (const json* rows = ArrayAt(group, "rows", path, faults)) {
      for (size_t r = 0; r < rows->size(); ++r) {
        const json& row = (*rows)[r];
        const std::string rowPath = path + ".rows[" + std::to_string(r) + "]";
        Rows read;
        if (!row.is_object()) {
          faults.push_back(rowPath + " is not a row");
        } else {
          UnknownKeys(row, kBlockKeys, rowPath, faults);
          for (size_t b = 0; b < kBlockKeys.size(); ++b) {
            const auto block = row.find(kBlockKeys[b]);
            if (block != row.end()) read.blocks[b] = ReadBlock(*block, Where(rowPath, kBlockKeys[b]), faults);
          }
        }
        // The row is added even when it was malformed: its five empty cells hold the place, and
        // the rows after it stay where the file puts them on the board.
        config.rows.push_back(read);
      }
    }
    groups.push_back(std::move(config));
  }
  return groups;
}

json BlockJson(const BlockConfig& block) { return json{{"type", block.type}, {"level", block.level}}; }

json GroupsJson(const std::vector<RowConfig>& groups) {
  json array = json::array();
  for (const RowConfig& group : groups) {
    json rows = json::array();
    for (const Rows& row : group.rows) {
      json blocks = json::object();
      // All five blocks are written, empty ones included, so a cell's place is always explicit in
      // the file.
      for (size_t b = 0; b < kBlockKeys.size(); ++b) blocks[std::string(kBlockKeys[b])] = BlockJson(row.blocks[b]);
      rows.push_back(std::move(blocks));
    }
    array.push_back(json{{"rows", std::move(rows)}});
  }
  return array;
}

// Reads a whole number, with 0 for a missing, null or wrong value; only the wrong value is a
// fault. Numbers beyond 32 bits are held at the nearest limit without one. A value such as 3.0 is
// stored as a float in JSON and is therefore refused.
int32_t IntAt(const json& object, std::string_view key, std::string_view path, std::vector<std::string>& faults) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return 0;
  if (found->is_number_integer()) return int32_t(std::clamp<int64_t>(found->get<int64_t>(), INT32_MIN, INT32_MAX));
  faults.push_back(Where(path, key) + " is not a whole number");
  return 0;
}

float FloatAt(const json& object, std::string_view key, std::string_view path, std::vector<std::string>& faults) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return 0.0f;
  // Whole numbers are accepted here too, so a speed may be written as 2 or 2.0.
  if (found->is_number() && std::isfinite(found->get<double>())) return found->get<float>();
  faults.push_back(Where(path, key) + " is not a number");
  return 0.0f;
}

}  // namespace

MergeEnemyType KindFromText(std::string_view type) {
  // An empty text also comes out as the sword man, so test `BlockConfig::Empty()` before asking
  // for the kind of a cell.
  return type == kTypeArcher ? MergeEnemyType::Archer : MergeEnemyType::SwordMan;
}

std::string_view KindText(MergeEnemyType kind) { return kind == MergeEnemyType::Archer ? kTypeArcher : kTypeSwordMan; }

std::vector<BlockConfig> CellsOf(const std::vector<RowConfig>& groups) {
  std::vector<BlockConfig> cells;
  for (const RowConfig& group : groups)
    for (const Rows& row : group.rows) cells.insert(cells.end(), row.blocks.begin(), row.blocks.end());
  return cells;
}

// Starts a new row at every fifth cell. Seven cells give two rows: cells 0 to 4, then cells 5 and
// 6 followed by three default empties. An empty list gives one group with no rows. The original
// grouping is not restored, only the order of the cells.
std::vector<RowConfig> GroupsOf(const std::vector<BlockConfig>& cells) {
  RowConfig group;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i % kBlocksPerRow == 0) group.rows.emplace_back();
    group.rows.back().blocks[i % kBlocksPerRow] = cells[i];
  }
  return {group};
}

BoardConfig ReadBoardConfig(const json& value, std::vector<std::string>& faults) {
  BoardConfig board;
  if (!value.is_object()) {
    faults.push_back("the level is not a JSON object");
    return board;
  }
  UnknownKeys(value, kBoardFields, "", faults);
  board.player = ReadGroups(value, "player", faults);
  board.enemys = ReadGroups(value, "enemys", faults);
  return board;
}

json ToJson(const BoardConfig& board) {
  return json{{"player", GroupsJson(board.player)}, {"enemys", GroupsJson(board.enemys)}};
}

MergeLevel MergeLevel::FromDocuments(const std::vector<json>& documents, std::vector<std::string>& notes) {
  MergeLevel catalogue;
  for (size_t i = 0; i < documents.size(); ++i) {
    // A fresh list for each document lets its faults be prefixed with the right level number. The
    // level is added even when faulty, so catalogue index and document index stay equal.
    std::vector<std::string> faults;
    catalogue.levels.push_back(ReadBoardConfig(documents[i], faults));
    for (const std::string& fault : faults) notes.push_back("merge level " + std::to_string(i) + ": " + fault);
  }
  return catalogue;
}

std::optional<PlayerConfig> ReadPlayerConfig(const json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto blocks = value.find("blocks");
  if (blocks == value.end() || !blocks->is_array()) return std::nullopt;
  PlayerConfig army;
  // Faults in a saved army are collected but dropped. Each entry still yields one cell, because
  // the position in the list is the cell's place on the player's half.
  std::vector<std::string> ignored;
  for (size_t i = 0; i < blocks->size(); ++i)
    army.blocks.push_back(ReadBlock((*blocks)[i], "blocks[" + std::to_string(i) + "]", ignored));
  return army;
}

json ToJson(const PlayerConfig& army) {
  json blocks = json::array();
  for (const BlockConfig& block : army.blocks) blocks.push_back(BlockJson(block));
  return json{{"blocks", std::move(blocks)}};
}

MergeTuning ReadMergeTuning(const json& value, std::vector<std::string>& faults) {
  MergeTuning tuning;
  // Set before any check, so the second unit is the archer even when the document is unusable or
  // leaves that kind out.
  tuning.units[1].type = MergeEnemyType::Archer;
  if (!value.is_object()) {
    faults.push_back("the troop tuning is not a JSON object");
    return tuning;
  }
  UnknownKeys(value, kTuningFields, "", faults);
  if (const json* units = ArrayAt(value, "units", "", faults)) {
    for (const json& unit : *units) {
      if (!unit.is_object()) continue;
      const MergeEnemyType kind = KindFromText(unit.value("type", std::string()));
      MergeUnit& into = tuning.units[size_t(kind == MergeEnemyType::Archer)];
      into.type = kind;
      // A kind listed twice keeps the stats of its last entry, since each entry starts the list
      // again.
      into.stats.clear();
      if (const json* stats = ArrayAt(unit, "stats", "units", faults)) {
        for (const json& entry : *stats) {
          if (!entry.is_object()) continue;
          into.stats.push_back({IntAt(entry, "level", "stats", faults), IntAt(entry, "damage", "stats", faults),
                                IntAt(entry, "health", "stats", faults), FloatAt(entry, "speed", "stats", faults)});
        }
      }
    }
  }
  if (const auto troop = value.find("troop"); troop != value.end() && troop->is_object()) {
    // The whole record is replaced, so a key missing from a present "troop" object reads as zero;
    // without the object the struct defaults stay.
    tuning.troop = {IntAt(*troop, "defaultTroop", "troop", faults), FloatAt(*troop, "ratioTroop", "troop", faults)};
  }
  if (const auto reward = value.find("reward"); reward != value.end() && reward->is_object()) {
    tuning.reward = {IntAt(*reward, "defaultReward", "reward", faults), FloatAt(*reward, "ratioReward", "reward", faults)};
  }
  return tuning;
}

json ToJson(const MergeTuning& tuning) {
  json units = json::array();
  for (const MergeUnit& unit : tuning.units) {
    json stats = json::array();
    for (const Stats& s : unit.stats)
      stats.push_back(json{{"level", s.level}, {"damage", s.damage}, {"health", s.health}, {"speed", s.speed}});
    units.push_back(json{{"type", KindText(unit.type)}, {"stats", std::move(stats)}});
  }
  // The nested braces become JSON objects because each inner pair begins with a string; the
  // library would read other lists as arrays.
  return json{{"units", std::move(units)},
              {"troop", {{"defaultTroop", tuning.troop.defaultTroop}, {"ratioTroop", tuning.troop.ratioTroop}}},
              {"reward", {{"defaultReward", tuning.reward.defaultReward}, {"ratioReward", tuning.reward.ratioReward}}}};
}

}  // namespace kf::merge

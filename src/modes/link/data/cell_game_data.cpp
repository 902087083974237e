/*
 * Turns the JSON text of link levels into board records, and answers what a board holds, which
 * cells touch and what a chain is worth. Loading names the level assets, parses each text while
 * collecting its faults, and fills the place of a rejected level with a copy of another record, so
 * a record's index stays its level number. A level number past the end wraps round the list.
 * Boards take their width from row 0, and cell indexes are row-major.
 */
#include "modes/link/data/cell_game_data.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"
#include "engine/log/log.h"
#include "tower/data/int32_math.h"

namespace kf {
namespace {

/// Plays when no shipped file can be: a start cell beside a row of soldiers.
CellGameData BuiltInRecord() {
  CellGameData record;
  // With 2 per cell against 5, a chain of three cells wins (6) and one of two loses (4).
  record.heroPower = 2;
  record.enemyTotalPower = 5;
  const CellEnum s = CellEnum::Solider;
  record.matrixCellLevel = {{CellEnum::Start, s, s}, {s, s, s}};
  return record;
}

std::optional<int32_t> ReadInt(const nlohmann::json& j, std::string_view key, std::vector<std::string>& faults) {
  const auto it = j.find(key);
  // An absent or null key counts as 0 and is no fault.
  if (it == j.end() || it->is_null()) return int32_t{0};
  if (!it->is_number_integer() || *it < std::numeric_limits<int32_t>::min() || *it > std::numeric_limits<int32_t>::max()) {
    faults.push_back(Concat("\"", key, "\" is not a whole number"));
    return std::nullopt;
  }
  return it->get<int32_t>();
}

void ReadRows(const nlohmann::json& j, CellGameData& record, std::vector<std::string>& faults) {
  const auto it = j.find("matrixCellLevel");
  if (it == j.end() || !it->is_array() || it->empty()) {
    faults.push_back("\"matrixCellLevel\" holds no rows");
    return;
  }
  for (std::size_t r = 0; r < it->size(); ++r) {
    const nlohmann::json& row = (*it)[r];
    if (!row.is_array()) {
      faults.push_back(Concat("row ", r, " is not a list of cells"));
      continue;
    }
    // Width comes from row 0 alone, so a row of another length would be padded with stone or cut
    // when read through At.
    if (r > 0 && row.size() != (*it)[0].size())
      faults.push_back(Concat("ragged rows: row ", r, " has ", row.size(), " cells, row 0 has ", (*it)[0].size()));
    std::vector<CellEnum>& cells = record.matrixCellLevel.emplace_back();
    for (std::size_t c = 0; c < row.size(); ++c) {
      const nlohmann::json& cell = row[c];
      if (!cell.is_number_integer() || cell < 0 || cell > 2) {
        faults.push_back(Concat("unknown cell value ", cell.dump(), " at row ", r, ", column ", c));
        // The placeholder keeps later cells in their columns; the fault already makes
        // ParseCellGameData drop the record.
        cells.push_back(CellEnum::Stone);
      } else {
        cells.push_back(CellEnum(cell.get<int32_t>()));
      }
    }
  }
}

}  // namespace

int CellGameData::Width() const { return matrixCellLevel.empty() ? 0 : int(matrixCellLevel.front().size()); }

int CellGameData::Height() const { return int(matrixCellLevel.size()); }

std::vector<CellEnum> CellGameData::ConvertToList() const {
  std::vector<CellEnum> list;
  list.reserve(std::size_t(Width() * Height()));
  for (int r = 0; r < Height(); ++r)
    for (int c = 0; c < Width(); ++c) list.push_back(At(r, c));
  return list;
}

// Start cells count too: the built-in record gives 6, not 5.
int CellGameData::GetTotalSoldier() const {
  int total = 0;
  for (const std::vector<CellEnum>& row : matrixCellLevel)
    total += int(std::count_if(row.begin(), row.end(), [](CellEnum k) { return k != CellEnum::Stone; }));
  return total;
}

// Outside the board, or past the end of a short row, the answer is Stone, so callers can probe
// neighbours without checking bounds first.
CellEnum CellGameData::At(int row, int column) const {
  if (row < 0 || row >= Height() || column < 0) return CellEnum::Stone;
  const std::vector<CellEnum>& cells = matrixCellLevel[std::size_t(row)];
  return std::size_t(column) < cells.size() && column < Width() ? cells[std::size_t(column)] : CellEnum::Stone;
}

std::vector<int> CellGameData::Links(int index) const {
  std::vector<int> links;
  const int width = Width();
  if (width <= 0 || index < 0 || index >= width * Height()) return links;
  const int row = index / width;
  const int column = index % width;
  constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& step : kSteps) {
    const int r = row + step[0];
    const int c = column + step[1];
    // The column must be checked before an index is made: on a board 3 wide, column 3 of row 0
    // would give index 3, the first cell of row 1. Without stones, index 2 on a 3 by 2 board links
    // to 5 and 1.
    if (c >= 0 && c < width && At(r, c) != CellEnum::Stone) links.push_back(r * width + c);
  }
  return links;
}

int32_t CellGameData::ChainWorth(int cells) const { return int32::Mul(int32_t(cells), heroPower); }

std::vector<std::string> LinkLevelAssets() {
  std::vector<std::string> names;
  for (int i = 0; i < kLinkLevelCount; ++i) names.push_back(Concat("link-config/level-", i));
  return names;
}

std::optional<CellGameData> ParseCellGameData(std::string_view text, std::vector<std::string>& faults) {
  const std::size_t before = faults.size();
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    faults.push_back("is not a JSON record");
    return std::nullopt;
  }
  CellGameData record;
  record.heroPower = ReadInt(j, "heroPower", faults).value_or(0);
  record.enemyTotalPower = ReadInt(j, "enemyTotalPower", faults).value_or(0);
  record.skinEnemy = ReadInt(j, "skinEnemy", faults).value_or(0);
  ReadRows(j, record, faults);
  // Compares with the count on entry, since the caller's list may already hold faults. Reading
  // goes on after a fault so that one pass reports them all.
  if (faults.size() != before) return std::nullopt;
  return record;
}

std::string ToFileText(const CellGameData& level) {
  std::string text = Concat("{\n  \"heroPower\": ", level.heroPower, ",\n  \"enemyTotalPower\": ", level.enemyTotalPower,
                            ",\n  \"skinEnemy\": ", level.skinEnemy, ",\n  \"matrixCellLevel\": [\n");
  for (std::size_t r = 0; r < level.matrixCellLevel.size(); ++r) {
    text += "    [";
    const std::vector<CellEnum>& row = level.matrixCellLevel[r];
    for (std::size_t c = 0; c < row.size(); ++c) text += Concat(c ? ", " : "", int32_t(row[c]));
    // JSON allows no comma after the last row.
    text += r + 1 < level.matrixCellLevel.size() ? "],\n" : "]\n";
  }
  return text + "  ]\n}\n";
}

std::vector<CellGameData> LoadCellGameDatas(const Assets& assets) {
  std::vector<std::optional<CellGameData>> read;
  for (const std::string& name : LinkLevelAssets()) {
    const std::optional<std::string> text = assets.LoadText(name);
    std::vector<std::string> faults;
    if (!text) faults.push_back("is missing");
    std::optional<CellGameData> record = text ? ParseCellGameData(*text, faults) : std::nullopt;
    if (!record) {
      std::string reasons;
      for (const std::string& fault : faults) reasons += Concat(reasons.empty() ? "" : "; ", fault);
      Log::Error(Concat("=======NOTE FOR DESIGNER=======CellGameScene: link level file ", name, ".json ", reasons,
                        "; the level before it is played instead"));
    }
    read.push_back(std::move(record));
  }
  const auto firstSound = std::find_if(read.begin(), read.end(), [](const auto& r) { return r.has_value(); });
  // Bad files at the front take the first good record: bad, A, bad, B loads as A, A, A, B. It must
  // be a copy, because the loop below moves out of that same entry.
  CellGameData previous = firstSound != read.end() ? **firstSound : BuiltInRecord();
  std::vector<CellGameData> records;
  for (std::optional<CellGameData>& record : read) {
    if (record) previous = std::move(*record);
    records.push_back(previous);
  }
  return records;
}

const CellGameData& RecordForLevel(const std::vector<CellGameData>& records, int32_t level) {
  static const CellGameData kFallback = BuiltInRecord();
  if (records.empty()) return kFallback;
  const int64_t count = int64_t(records.size());
  // The remainder keeps the sign of the level, so count is added and the remainder taken again:
  // with 10 records, level 10 gives 0 and level -1 gives 9. The result refers into the caller's
  // list and lasts only as long as that element.
  return records[std::size_t(((int64_t(level) % count) + count) % count)];
}

}  // namespace kf

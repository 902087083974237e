#pragma once
// The merge mode's shipped content and its designer's check: ten level files
// (merge-config/level-0.json ...) and the troop tuning (merge-config/troops.json), made from a
// seed by the generator and proved by the check that "keepfall levels" runs beside the tower
// levels. The enemy army grows along the catalogue in troop strength (a level-L troop counts
// 2^L, the worth of the level-1 troops merged into it) at about the pace the mode's gold buys.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "modes/merge/data/merge_records.h"

namespace kf::merge {

inline constexpr int kMergeLevelCount = 10;
inline constexpr const char* kTuningAsset = "merge-config/troops";

struct MergeContent {
  std::vector<BoardConfig> levels;
  MergeTuning tuning;
};

/// The troop tuning the game ships (also what a scene uses when the tuning file is missing).
MergeTuning ShippedTuning();
/// Every level and the tuning, the same for the same seed.
MergeContent GenerateMergeContent(uint64_t seed);
/// A level-L troop is worth 2^L level-0 troops; an army's strength is the sum.
int32_t ArmyStrength(const std::vector<BlockConfig>& cells);

/// The faults of one merge level document: unknown fields, values of the wrong kind, levels
/// outside 0 to 5, and cell counts that do not fill the board's halves.
std::vector<std::string> FindMergeLevelFaults(const nlohmann::json& document);
std::vector<std::string> FindTuningFaults(const nlohmann::json& document);

/// The text a level or the tuning is written as (two-space indents, a final newline).
std::string ToFileText(const nlohmann::json& document);

/// Writes the content under the asset root; false, with `error` said, when it cannot.
bool WriteMergeContent(const MergeContent& content, const std::filesystem::path& assets, std::string& error);
/// Checks the shipped files under the asset root, a line per file; returns the faulty count.
int CheckShippedMergeContent(const std::filesystem::path& assets, std::ostream& out);

}  // namespace kf::merge

#pragma once
// The designer's level tool behind "keepfall levels":
//   levels check [--all | FILE...] [--assets DIR]   prove levels winnable and list content faults
//   levels generate --seed N [--assets DIR]          rewrite the shipped content from a seed
// With no FILE, check reads every shipped level and the skin catalogue from the asset root.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "tower/data/level_config.h"
#include "tower/data/skin_config.h"
#include "tower/data/solver.h"

namespace kf {

/// `args` are the words after "levels". Returns the exit code: 0 when every level checked can
/// be won and is sound, 1 when one cannot be won or is faulty (or files cannot be written),
/// 2 for a malformed command line. Reports go to `out`, what stops the tool to `err`.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Content faults of one level, one readable line each: unknown slot types, weapon indexes
/// outside 2 to 15, keys without a matching lock, locked floors no key opens, occupied slots not
/// packed against slot3, castles with nothing to take, and a rescue countdown too short for a
/// steady player to win by the winning drops (`solved`, when given, supplies them; player_pace.h).
std::vector<std::string> FindContentFaults(const CastleModeConfig& level, const SolveResult* solved = nullptr);

/// Faults of the skin catalogue: a skin with no way to obtain it (other than the starting
/// skin), an id that is no look of the hero, repeated ids, and a missing starting or special free skin.
std::vector<std::string> FindSkinFaults(const SkinConfig& skins);

/// The content of another mode, which the level tool checks and generates beside the tower
/// levels. The app registers one per mode before it runs the tool.
struct ContentKind {
  std::string name;
  /// Checks the shipped records under `assets`, a line per record on `out`; returns how many
  /// cannot be won or are faulty.
  std::function<int(const std::filesystem::path& assets, std::ostream& out)> checkShipped;
  /// Writes the records made from `seed` under `assets`; false, with `error` said, when it cannot.
  std::function<bool(std::uint64_t seed, const std::filesystem::path& assets, std::ostream& out, std::string& error)>
      generate;
};

/// Adds a mode's content to `levels check` and `levels generate` (a second kind of the same name
/// replaces the first).
void RegisterContentKind(ContentKind kind);

}  // namespace kf

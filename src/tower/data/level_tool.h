#pragma once
// The designer's level tool behind "keepfall levels":
//   levels check [--all | FILE...] [--assets DIR]   prove levels winnable and list content faults
//   levels generate --seed N [--assets DIR]          rewrite the shipped content from a seed
// With no FILE, check reads every shipped level and the skin catalogue from the asset root.

#include <iosfwd>
#include <string>
#include <vector>

#include "tower/data/level_config.h"
#include "tower/data/skin_config.h"
#include "tower/data/solver.h"

namespace kf {

/// `args` are the words after "levels". Returns the exit code: 0 when every level checked can
/// be won and is sound, 1 when one cannot be won or is faulty (or files cannot be written),
/// 2 for a malformed command line.
int RunLevelsCommand(const std::vector<std::string>& args, std::ostream& out);

/// Content faults of one level, one readable line each: unknown slot types, weapon indexes
/// outside 2 to 15, keys without a matching lock, locked floors no key opens, occupied slots not
/// packed against slot3, castles with nothing to take, and a rescue countdown too short for the
/// winning drops (`solved`, when given, supplies them at two seconds each).
std::vector<std::string> FindContentFaults(const CastleModeConfig& level, const SolveResult* solved = nullptr);

/// Faults of the skin catalogue: a skin with no way to obtain it (other than the starting
/// skin), repeated ids, and a missing starting or special free skin.
std::vector<std::string> FindSkinFaults(const SkinConfig& skins);

/// Seconds of settling the rescue countdown must allow for each drop of the winning sequence.
inline constexpr float kSecondsPerDrop = 2.0f;

}  // namespace kf

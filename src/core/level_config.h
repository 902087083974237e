#pragma once
// The level files of the run, held once across every scene: the tower levels in play order
// (entry i is level i), the Halloween levels and the merge levels, as text asset names. Remote
// tuning may point a tower slot at another file before the catalogue is rebuilt.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/singleton.h"

namespace kf {

class Assets;

class LevelConfig final : public Singleton<LevelConfig> {
 public:
  std::vector<std::string> levels;
  std::vector<std::string> halloweenLevels;
  std::vector<std::string> merges;

  /// Fills the three lists with the numbered files "level-0", "level-1", ... of each folder, up
  /// to the first number that has no file.
  void FillFrom(const Assets& assets);

  /// Points tower slot `level` at "level-config/" + `fileName`. The name must be a plain file
  /// name (letters, digits, "-" and "_"), and the file must exist; otherwise the slot keeps its
  /// file and a designer note says why.
  void SetLevelSourceFile(int level, std::string_view fileName);
  /// `level` has a tower level file.
  bool IsExistAssetLevel(int level) const { return level >= 0 && size_t(level) < levels.size(); }
};

}  // namespace kf

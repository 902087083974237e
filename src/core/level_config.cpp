/*
 * Builds the level file lists by probing for numbered assets, and lets one tower slot be
 * redirected to another existing file. FillFrom has to run first, since a redirect is ignored for
 * a slot that is not in the list yet.
 */
#include "core/level_config.h"

#include <algorithm>
#include <cctype>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/assets/assets.h"
#include "engine/log/log.h"

namespace kf {
namespace {

// Stopping at the first gap keeps entry i equal to file number i: with files 0, 1 and 3 the result
// holds two names.
std::vector<std::string> NumberedFiles(const Assets& assets, std::string_view folder) {
  std::vector<std::string> names;
  for (int i = 0;; ++i) {
    std::string name = Concat(folder, GameConstant::PREFIX_FILE_LEVEL_CONFIG, i);
    if (!assets.Exists(name)) return names;
    names.push_back(std::move(name));
  }
}

/// Remote values name these files: nothing in them may reach outside the level folder.
bool IsPlainFileName(std::string_view name) {
  // The cast matters because isalnum is undefined for negative char values. Slashes and dots fail
  // the test, so "../x" is refused.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

}  // namespace

void LevelConfig::FillFrom(const Assets& assets) {
  levels = NumberedFiles(assets, GameConstant::PATH_LEVEL_CONFIG);
  halloweenLevels = NumberedFiles(assets, GameConstant::PATH_HALLOWEEN_CONFIG);
  merges = NumberedFiles(assets, GameConstant::PATH_MERGE_CONFIG);
}

void LevelConfig::SetLevelSourceFile(int level, std::string_view fileName) {
  if (!IsExistAssetLevel(level)) return;
  if (!IsPlainFileName(fileName)) {
    Log::Error(Concat("=======NOTE FOR DESIGNER=======LevelConfig: \"", fileName,
                      "\" is not a level file name; level ", level, " keeps its file"));
    return;
  }
  std::string name = Concat(GameConstant::PATH_LEVEL_CONFIG, fileName);
  if (!MainModel::GetAssets().Exists(name)) {
    Log::Error(Concat("=======NOTE FOR DESIGNER=======LevelConfig: ", name, " does not exist; level ", level,
                      " keeps its file"));
    return;
  }
  // The stored name includes the folder, as the names from NumberedFiles do.
  levels[size_t(level)] = std::move(name);
}

}  // namespace kf

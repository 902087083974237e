#include "modes/halloween/halloween_levels.h"

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/log/log.h"

namespace kf {

CastleModeConfig HalloweenLevelRecord(int32_t level) {
  // A scene opened without the boot (a screenshot, a tool) reads the shipped event.
  if (MainModel::halloweenLevelConfig.levels.empty()) MainModel::LoadHalloweenLevelConfig(HalloweenLevelAssets());
  const std::vector<CastleModeConfig>& levels = MainModel::halloweenLevelConfig.levels;
  const size_t entry = size_t(level < 0 ? 0 : level % GameConstant::COUNT_TOTAL_HALLOWEEN_LEVEL);
  if (entry < levels.size()) return levels[entry];
  Log::Error(Concat("=======NOTE FOR DESIGNER: there is no Halloween level ", entry, "; a plain level is played"));
  return {};
}

bool HalloweenEventComplete(int32_t level) { return level >= GameConstant::COUNT_TOTAL_HALLOWEEN_LEVEL; }

}  // namespace kf

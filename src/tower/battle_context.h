#pragma once
// What a battle is told when its level is built: the level's type, whether it is a tutorial
// level, whether the boss girl's cut scene plays, and the mode it is played in. The hero and the
// castles read it instead of the tower catalogue, so a level of another mode takes its own type,
// not the type of the tower level at the same index.

#include <string>
#include <string_view>

#include "core/mode_type.h"
#include "tower/data/slot_types.h"

namespace kf {

struct BattleContext {
  std::string levelType = std::string(GameConstant::LEVEL_TYPE_NORMAL);
  bool tutorial = false;
  /// The boss girl's castle and cut scene follow the level's castles.
  bool cutSceneCastle = false;
  ModeType mode = ModeType::Normal;

  bool Is(std::string_view type) const { return levelType == type; }
  bool IsBonus() const { return Is(GameConstant::LEVEL_TYPE_BONUS); }
  bool IsBean() const { return Is(GameConstant::LEVEL_TYPE_BEAN); }

  /// The tower level being played, as the progress store and the tuning values describe it.
  static BattleContext ForTowerLevel();
};

}  // namespace kf

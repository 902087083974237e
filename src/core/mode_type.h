#pragma once
// Which mode a battle or an end screen serves: the tower levels, the arena or the link mode.

#include <cstdint>

namespace kf {

enum class ModeType : int32_t { Normal = 0, Arena = 1, ModeLink = 2 };

}  // namespace kf

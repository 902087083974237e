#pragma once
// Which mode the shared win and lose screens serve: the tower levels, the arena or the link mode.

#include <cstdint>

namespace kf {

enum class ModeType : int32_t { Normal = 0, Arena = 1, ModeLink = 2 };

}  // namespace kf

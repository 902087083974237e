#pragma once
// How the shared win and lose screens play in the arena: a win pays the side modes' prize and
// passes the arena level, a loss names the arena level, and a skip is paid by its own video.

#include "tower/level/end_screen_rules.h"

namespace kf {

const EndScreenRules& ArenaEndScreenRules();

}  // namespace kf

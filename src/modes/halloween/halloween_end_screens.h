#pragma once
// The Halloween event's rules for the shared win and lose screens: they pay the Halloween
// catalogue entry the scene played, move the event's progress on when its newest level is won,
// name the level as the scene's title does, and lead back into "Halloween".

#include "tower/level/end_screen_rules.h"

namespace kf {

const EndScreenRules& HalloweenEndScreenRules();

}  // namespace kf

#pragma once
// The ways a screen leaves: for a mode scene (link, merge, arena, Halloween...) from the home
// screens, and for home from a level or its end screens.

#include <cstdint>
#include <string_view>

namespace kf {

class SceneFader;
class World;

/// Fades out through `fader` (at once without one), then shows the game banner, as the mode
/// scenes are game screens, and runs `open`, which loads `scene`. A scene the game does not have
/// is not faded to (see SceneIsOpen), and the result is false.
bool LeaveForModeScene(SceneFader* fader, World& world, std::string_view scene, void (*open)());

/// Loads the home scene after an interstitial: `placement` when one is given, else the back-home
/// one once `level` has reached `fromLevel`. Call it once the screen has faded out.
void LeaveForHome(std::string_view placement, int32_t level, int64_t fromLevel);

}  // namespace kf

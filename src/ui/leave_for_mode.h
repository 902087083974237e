#pragma once
// The way every home screen leaves for a mode scene (link, merge, arena, Halloween...).

#include <string_view>

namespace kf {

class SceneFader;
class World;

/// Fades out through `fader` (at once without one), then shows the game banner, as the mode
/// scenes are game screens, and runs `open`, which loads `scene`. A scene the game does not have
/// is not faded to (see SceneFader::FadeOutAndOpen).
void LeaveForModeScene(SceneFader* fader, World& world, std::string_view scene, void (*open)());

}  // namespace kf

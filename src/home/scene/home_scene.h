#pragma once
// Builds the home scene "Home": the money box at the top, the hero on his podium in the middle,
// the big play button with the level number, round buttons down both sides, the strip where the
// banner sits at the bottom, and the popups the home screen owns (settings, level list, mode
// choice, piggy bank, skin shop, challenge list, debug panel). The controller object is named
// "Home" and carries MainScene.

namespace kf {

class Object;

/// A SceneBuilder: fills the fresh scene root.
void BuildHomeScene(Object& root);

}  // namespace kf

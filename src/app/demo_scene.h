#pragma once
// The stand-in scene that `play` shows while the game registers no scenes of its own: buttons,
// a chest that opens when tapped, counting texts, a radial timer and a coin that can be dragged
// anywhere, proving pointer input, drawing and sound end to end.

namespace kf {

class Object;
class SceneManager;

inline constexpr const char* kDemoSceneName = "Demo";

/// Fills `root` (the 1080 x 1920 canvas) with the demo screen.
void BuildDemoScene(Object& root);
void RegisterDemoScene(SceneManager& scenes);

}  // namespace kf

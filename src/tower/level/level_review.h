#pragma once
// Review scenes for screenshots of the tower level's end: "InGame-Win" plays the saved level's
// scene and wins it as soon as the level has come in, so the win screen (its wheel, its meters)
// can be looked at offscreen with `keepfall screenshot --scene InGame-Win --frames N`.

namespace kf {

class SceneManager;

void RegisterLevelReviewScenes(SceneManager& scenes);

}  // namespace kf

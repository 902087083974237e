#pragma once
// The scene "InGame" as content, made by code: the level scene object (the background picture,
// the scrolling world with the hero's castle and the hero, the castle templates, and the level's
// screen: title, top bar, buttons, sword upgrade, key meter, tutorial hand, no-internet panel),
// the win and lose screens, the popups with their PopupManager, and the full-screen fade drawn
// over everything. GamePlayScene builds the level itself when the scene starts.

namespace kf {

class Object;

/// The scene builder registered as "InGame".
void BuildInGameScene(Object& root);

/// Where the hero's castle stands in the world, from the screen's bottom-left corner.
inline constexpr float kStartingCastleX = 240.0f;
inline constexpr float kGroundY = 300.0f;

}  // namespace kf

#pragma once
// The scene "Arena" as content, made by code: the arena ground, the two teams on the field with
// their point badges, the level title, the gold total, home and replay, the upgrade panel (by
// gold and by advert) and Fight; the shared win and lose screens in the arena mode with their
// popups; an input blocker and the full-screen fade. The arena levels are read from the assets
// as the scene is built.

namespace kf {

class Object;

/// The scene builder registered as "Arena".
void BuildArenaScene(Object& root);

}  // namespace kf

#pragma once
// The scene "Halloween" as content, made by code: the common level scene (tower/level/
// level_scene.h) with the event's end screens and its night look, and HalloweenGamePlay on it.

namespace kf {

class Object;

/// The scene builder registered as "Halloween".
void BuildHalloweenScene(Object& root);

}  // namespace kf

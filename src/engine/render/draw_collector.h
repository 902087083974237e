#pragma once
// Walks a world's active tree in drawing order (the scene, then the persistent root; parents
// before children, children by sibling index) and collects what its enabled Drawables add.

#include "engine/render/draw_list.h"

namespace kf {

class World;

void CollectDrawList(World& world, DrawList& list);

}  // namespace kf

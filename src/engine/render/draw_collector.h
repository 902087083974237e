#pragma once
// Walks a world's active tree in drawing order (the scene, then the persistent root; parents
// before children, children by sibling index) and collects what its enabled Drawables add.

#include "engine/render/draw_list.h"

namespace kf {

class World;

void CollectDrawList(World& world, DrawList& list);

/// The same walk over every object, shown or not, unfaded and unclipped: what the scene may
/// draw at some point, so a renderer can prepare its pictures before play.
void CollectEverythingDrawable(World& world, DrawList& list);

}  // namespace kf

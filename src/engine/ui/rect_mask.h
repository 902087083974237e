#pragma once
// Shows its subtree only inside its object's rectangle: drawing below it is clipped to that
// rectangle (its axis-aligned world bounds) and taps outside it do not reach the subtree.
// Masks nest: a subtree under two masks shows only where both overlap.

#include "engine/core/component.h"
#include "engine/render/draw_list.h"

namespace kf {

class RectMask final : public Cloneable<RectMask>, public DrawModifier {
 public:
  void Modify(DrawState& state) const override;
  bool AcceptsRaycast(Vec2 worldPoint) const override;
};

}  // namespace kf

#pragma once
// Makes its object's rectangle catch pointer rays without drawing anything (hit areas,
// full-screen input blockers). Pictures and texts catch rays on their own.

#include "engine/core/component.h"

namespace kf {

class RaycastTarget final : public Cloneable<RaycastTarget> {
 public:
  bool CatchesRays() const override { return true; }
};

}  // namespace kf

#pragma once
// Small parts of the level screen: the top bar, which like the scene sends back a hero dropped
// on it.

#include "engine/core/component.h"
#include "engine/input/pointer_events.h"

namespace kf {

/// The level's top bar: a hero dropped on it goes back where the drag began.
class TopMenu final : public Cloneable<TopMenu>, public IDropHandler {
 public:
  void OnDrop(PointerEventData& e) override;
};

}  // namespace kf

#pragma once
// The controller of a scene whose own code has not landed yet: it saves progress when its
// scene is left and when the app is paused, as every scene controller does, and nothing more.

#include "engine/core/component.h"
#include "engine/event/event.h"

namespace kf {

class SceneStandIn final : public Cloneable<SceneStandIn> {
 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Connection onPause_;
};

}  // namespace kf

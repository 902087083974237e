/*
 * Subscribes MainModel::SaveGame to the pause event in Awake, and disconnects before the final
 * save in OnDestroy.
 */
#include "core/scene_stand_in.h"

#include "core/main_model.h"
#include "engine/platform/app_events.h"

namespace kf {

void SceneStandIn::Awake() { onPause_ = AppEvents::Global().onPause.Subscribe([] { MainModel::SaveGame(); }); }

void SceneStandIn::OnDestroy() {
  onPause_.Disconnect();
  MainModel::SaveGame();
}

}  // namespace kf

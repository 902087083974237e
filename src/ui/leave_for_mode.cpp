/*
 * Packs the banner and the scene opening into one step for the fader; the world is captured by
 * pointer, so it must outlive the fade.
 */
#include "ui/leave_for_mode.h"

#include "ui/scene_fader.h"
#include "services/ads_manager.h"

namespace kf {

void LeaveForModeScene(SceneFader* fader, World& world, std::string_view scene, void (*open)()) {
  auto leave = [world = &world, open] {
    AdsManager::Instance(world).ShowBanner(ScreenType::Game);
    open();
  };
  if (fader) {
    fader->FadeOutAndOpen(scene, leave);
  } else {
    leave();
  }
}

}  // namespace kf

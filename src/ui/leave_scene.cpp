/*
 * Takes a screen to a mode scene or to home, with the advert call placed before the scene load in
 * both.
 */
#include "ui/leave_scene.h"

#include "core/game_constant.h"
#include "core/scene_loader.h"
#include "services/ads_manager.h"
#include "ui/scene_fader.h"

namespace kf {

bool LeaveForModeScene(SceneFader* fader, World& world, std::string_view scene, void (*open)()) {
  auto leave = [world = &world, open] {
    AdsManager::Instance(world).ShowBanner(ScreenType::Game);
    open();
  };
  if (fader) return fader->FadeOutAndOpen(scene, leave);
  // Without a fader this check comes before the banner, so a refused scene changes nothing.
  if (!SceneIsOpen(world, scene)) return false;
  leave();
  return true;
}

void LeaveForHome(std::string_view placement, int32_t level, int64_t fromLevel) {
  if (!placement.empty()) {
    AdsManager::Instance().ShowInterstitial(placement, level);
  } else if (level >= fromLevel) {
    AdsManager::Instance().ShowInterstitial(GameConstant::ADS_BACK_HOME, level);
  }
  LoadSceneByName(GameConstant::SCENE_HOME);
}

}  // namespace kf

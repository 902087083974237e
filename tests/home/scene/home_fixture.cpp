/*
 * Builds, opens and closes the whole game for the home screen tests, and turns object paths into
 * taps and readings. Launch makes the world that every helper works on, so it or OpenHome comes
 * first. OpenHome skips the loading scene by reading the resources itself, while FinishBoot steps
 * through the real boot. The store outlives the world, which lets a test quit and open again on
 * the same save.
 */
#include "home_fixture.h"

#include <string>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/level_config.h"
#include "core/link_game_controller.h"
#include "core/loading_scene.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "core/utc_clock.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "home/scene/home_scene.h"
#include "home/scene/main_scene.h"
#include "services/app_open_ad_manager.h"
#include "services/services.h"
#include "services/telemetry.h"
#include "support/game/game_statics.h"

namespace kf::test {

HomeTest::HomeTest() {
  ResetGameStatics();
  ads->appOpenFills = false;
}

HomeTest::~HomeTest() {
  // The world ends before the statics are reset, because its scene saves on the way out and must
  // still find the run's values there.
  game.reset();
  ResetGameStatics();
}

void HomeTest::Launch() {
  game = std::make_unique<TestWorld>();
  GameOptions options;
  options.store = store;
  RegisterGame(world(), options);
  world().Scenes().Register(std::string(GameConstant::SCENE_HOME), BuildHomeScene);
  InstallServices(world(), {ads, ads, {}});
}

void HomeTest::OpenHome(std::vector<PopupType> standIns) {
  Launch();
  world().Scenes().Register(std::string(GameConstant::SCENE_HOME), [standIns](Object& root) {
    BuildHomeScene(root);
    MainScene* scene = root.GetComponentInChildren<MainScene>(true);
    for (const PopupType type : standIns) {
      Object& popup = root.CreateChild("stand-in-" + std::to_string(int(type)));
      popup.CreateChild("content");
      popup.SetActive(false);
      scene->AddPopup(type, popup);
    }
  });
  LoadingScene::LoadResources(LevelConfig::Instance(&world()));
  world().Scenes().Load(std::string(GameConstant::SCENE_HOME));
  game->Step(2);
  game->StepSeconds(1.1f);
}

bool HomeTest::FinishBoot() {
  // At 60 frames a second this allows the boot 15 seconds.
  for (int frame = 0; frame < 900; ++frame) {
    game->Step();
    const std::string& scene = world().Scenes().ActiveName();
    if (!scene.empty() && scene != GameConstant::SCENE_LOADING) {
      game->StepSeconds(1.1f);
      return true;
    }
  }
  return false;
}

void HomeTest::Quit() {
  game.reset();
  ResetGameStatics();
}

Object& HomeTest::At(std::string_view path) {
  // "btn-start/level" finds "btn-start" anywhere, then "level" beneath it; without a slash the
  // whole path is the first name.
  const size_t slash = path.find('/');
  Object* found = game->Find(path.substr(0, slash));
  if (found && slash != std::string_view::npos) found = found->Find(path.substr(slash + 1));
  if (!found) {
    ADD_FAILURE() << "no object at " << path;
    // The failure is already recorded; the root only gives the caller a valid reference to go on
    // with.
    return world().SceneRoot();
  }
  return *found;
}

void HomeTest::TapOn(std::string_view path) {
  const RectTransform& transform = At(path).Transform();
  // The tap goes to a point, not to the object, so whatever covers that point can take it.
  game->Tap(transform.LocalToWorld(transform.LocalRect().Center()));
}

void HomeTest::TapAndSettle(std::string_view path, float seconds) {
  TapOn(path);
  game->StepSeconds(seconds);
}

bool HomeTest::Shown(std::string_view path) { return At(path).ActiveInHierarchy(); }

std::string HomeTest::TextAt(std::string_view path) {
  const Text* text = At(path).GetComponent<Text>();
  return text ? text->GetText() : "(no text)";
}

}  // namespace kf::test

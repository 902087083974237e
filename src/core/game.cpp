#include "core/game.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "core/scene_stand_in.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"

namespace kf {
namespace {

Image& AddPanel(Object& object, Color color) {
  ImageDef def;
  def.color = color;
  def.raycastTarget = false;
  return object.AddComponent<Image>(def);
}

void BuildLoadingScene(Object& root) {
  Object& controller = root.CreateChild("LoadingScene");
  LoadingScene& scene = controller.AddComponent<LoadingScene>();
  Object& bar = controller.CreateChild("slider");
  bar.Transform().anchoredPosition = {0.0f, -640.0f};
  bar.Transform().sizeDelta = {760.0f, 44.0f};
  AddPanel(bar, {0.12f, 0.10f, 0.22f, 1.0f});
  Object& fill = bar.CreateChild("fill");
  fill.Transform().anchorMin = {0.0f, 0.0f};
  fill.Transform().anchorMax = {1.0f, 1.0f};
  Image& fillImage = AddPanel(fill, {1.0f, 0.78f, 0.20f, 1.0f});
  Slider& slider = bar.AddComponent<Slider>();
  slider.SetFillImage(fillImage);
  scene.SetBar(slider);
}

SceneBuilder StandInScene(std::string_view name) {
  return [controller = std::string(name)](Object& root) { root.CreateChild(controller).AddComponent<SceneStandIn>(); };
}

void InstallServices(World& world, const std::shared_ptr<const Assets>& assets) {
  if (!Singleton<LevelConfig>::HasInstance(&world)) {
    Object& holder = world.PersistentRoot().CreateChild("LevelConfig");
    holder.AddComponent<LevelConfig>().FillFrom(*assets);
  }
  if (!Singleton<AudioManager>::HasInstance(&world)) {
    world.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(*assets));
  }
}

}  // namespace

void RegisterGame(World& world, const GameOptions& options) {
  auto assets = std::make_shared<const Assets>(options.assetRoots.empty() ? Assets::DefaultRoots() : options.assetRoots);
  std::shared_ptr<PreferenceStore> store = options.store;
  if (!store) store = std::make_shared<PreferenceStore>(ResolveDataDirectory(options.saveDir) / kSaveFileName);
  MainModel::SetStore(std::move(store));
  MainModel::SetAssets(assets);
  InstallServices(world, assets);

  SceneManager& scenes = world.Scenes();
  scenes.Register(std::string(GameConstant::SCENE_LOADING), BuildLoadingScene);
  scenes.Register(std::string(GameConstant::SCENE_HOME), StandInScene(GameConstant::SCENE_HOME));
  scenes.Register(std::string(GameConstant::SCENE_GAME), StandInScene(GameConstant::SCENE_GAME));
  scenes.Load(std::string(GameConstant::SCENE_LOADING));
}

}  // namespace kf

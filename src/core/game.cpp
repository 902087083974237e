/*
 * Wires the game into a world: RegisterGame settles the assets and the progress store, hands both
 * to MainModel, creates the run-long services, then registers the scene builders and asks for the
 * boot scene. The scene names have to be registered before the load request that uses one. The
 * picture and label helpers serve the boot screen, whose loading bar is handed to the LoadingScene
 * component at the end.
 */
#include "core/game.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "core/scene_stand_in.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {
namespace {

Image& AddPicture(Object& object, std::string picture, Vec2 position, Vec2 size) {
  object.Transform().anchoredPosition = position;
  object.Transform().sizeDelta = size;
  ImageDef def;
  def.picture = std::move(picture);
  def.raycastTarget = false;
  return object.AddComponent<Image>(def);
}

// Box height, outline and shadow all scale with the text size: at 150 the box is 210 high and the
// outline 12.5 wide.
void AddLabel(Object& parent, std::string name, std::string text, Vec2 position, float size) {
  Object& label = parent.CreateChild(std::move(name));
  label.Transform().anchoredPosition = position;
  label.Transform().sizeDelta = {1000.0f, size * 1.4f};
  TextDef def;
  def.text = std::move(text);
  def.size = size;
  def.outlineWidth = size / 12.0f;
  def.outlineColor = Color::Hex(0x2b1d3a);
  def.shadowOffset = {0.0f, -size / 12.0f};
  label.AddComponent<Text>(def);
}

/// The boot screen: the morning background, the title, the hero idling, and the loading bar.
void BuildLoadingScene(Object& root) {
  Object& controller = root.CreateChild("LoadingScene");
  LoadingScene& scene = controller.AddComponent<LoadingScene>();
  AddPicture(controller.CreateChild("background"), "bgs/bg-0", {0.0f, 0.0f}, {1080.0f, 1920.0f});
  AddLabel(controller, "title", "KEEPFALL", {0.0f, 520.0f}, 150.0f);
  AddLabel(controller, "subtitle", "Storm every castle", {0.0f, 380.0f}, 56.0f);
  Object& hero = controller.CreateChild("hero");
  hero.Transform().anchoredPosition = {0.0f, -390.0f};
  hero.Transform().localScale = {2.6f, 2.6f};
  SkeletonAnimationDef figure;
  figure.figure = "hero";
  figure.animation = "idle";
  figure.raycastTarget = false;
  hero.AddComponent<SkeletonGraphic>(figure);

  Object& bar = controller.CreateChild("slider");
  AddPicture(bar, "ui/bar-bg", {0.0f, -640.0f}, {780.0f, 64.0f});
  Object& fill = bar.CreateChild("fill");
  // The anchors stretch the fill over the whole bar and the negative size then takes 16 off each
  // dimension, so a 780 by 64 bar holds a 764 by 48 fill.
  fill.Transform().anchorMin = {0.0f, 0.0f};
  fill.Transform().anchorMax = {1.0f, 1.0f};
  fill.Transform().sizeDelta = {-16.0f, -16.0f};
  ImageDef fillDef;
  fillDef.picture = "ui/bar-fill-gold";
  fillDef.raycastTarget = false;
  fillDef.fillMethod = FillMethod::Horizontal;
  Image& fillImage = fill.AddComponent<Image>(fillDef);
  Slider& slider = bar.AddComponent<Slider>();
  // The slider needs its fill image to show a value, so it is connected before the scene receives
  // the bar.
  slider.SetFillImage(fillImage);
  scene.SetBar(slider);
  AddLabel(controller, "loading", "Loading...", {0.0f, -720.0f}, 44.0f);
}

// The name is copied into the closure because the builder outlives this call and a view could
// dangle.
SceneBuilder StandInScene(std::string_view name) {
  return [controller = std::string(name)](Object& root) { root.CreateChild(controller).AddComponent<SceneStandIn>(); };
}

// Each service is made only when this world has none, and sits under the persistent root so that a
// scene change does not remove it. The level files are read right here, before any scene asks for
// them.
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
  // Shared and const: MainModel receives the same object that the services are filled from.
  auto assets = std::make_shared<const Assets>(options.assetRoots.empty() ? Assets::DefaultRoots() : options.assetRoots);
  std::shared_ptr<PreferenceStore> store = options.store;
  // A store passed in wins over `saveDir`. Without a usable directory the game still runs, on a
  // store with no file, and the log says why progress is not kept.
  if (!store) {
    std::string error;
    const std::optional<std::filesystem::path> dir =
        ResolveDataDirectory(options.saveDir.empty() ? std::nullopt : std::optional(options.saveDir), error);
    if (!dir) Log::Error(Concat("Progress cannot be saved: ", error));
    store = dir ? std::make_shared<PreferenceStore>(*dir / kSaveFileName) : std::make_shared<PreferenceStore>();
  }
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

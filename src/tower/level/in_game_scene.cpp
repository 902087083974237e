#include "tower/level/in_game_scene.h"

#include <string>
#include <string_view>

#include "core/game_constant.h"
#include "core/popup_manager.h"
#include "core/popup_type.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/raycast_target.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/level/meters/castle_milestone.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/meter_prefabs.h"
#include "tower/level/meters/upgrade_point.h"
#include "ui/back_key.h"
#include "ui/popup_select_mode.h"
#include "ui/no_internet.h"
#include "ui/scene_fader.h"
#include "ui/widgets.h"
#include "tower/level/treasure/popup_treasure.h"
#include "tower/level/treasure/treasure_prefab.h"
#include "tower/battle_prefabs.h"
#include "tower/castle.h"
#include "tower/level/end_screens.h"
#include "tower/level/game_play_scene.h"
#include "tower/castle_run.h"
#include "tower/level/level_parts.h"
#include "tower/level/level_popups.h"
#include "tower/level/tutorial_hand.h"

namespace kf {
namespace {

using namespace ui;

constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kLeft{0.0f, 0.5f};
/// The sword button waits this far left of the screen's edge, and comes in as far.
constexpr float kUpgradeButtonX = -120.0f;

Object& Anchor(Object& object, Vec2 anchor) {
  object.Transform().anchorMin = object.Transform().anchorMax = anchor;
  return object;
}

Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

/// A corner button of the level screen: round, with its icon, and a small advert badge if asked.
Button& CornerButton(Object& hud, std::string name, std::string_view color, std::string icon, Vec2 anchor, Vec2 at, bool advert) {
  Button& button = AddRoundButton(hud, std::move(name), color, std::move(icon), "", at, 130.0f);
  Anchor(button.GetObject(), anchor);
  if (advert) AddPicture(button.GetObject(), "icon-ads", "icons/ads", {45.0f, -45.0f}, {64.0f, 64.0f});
  return button;
}

struct UpgradeButton {
  Object* root = nullptr;
  Image* sword = nullptr;
};

UpgradeButton BuildUpgradeButton(Object& hud, Vec2 canvas) {
  Object& holder = Anchor(AddNode(hud, "upgrade-sword", {kUpgradeButtonX, 160.0f}, {180.0f, 180.0f}), kLeft);
  Image& mask = AddPicture(holder, "mask-tutorial", "", {}, canvas * 2.5f);
  mask.SetColor(Color::Hex(0x140c2a, 0.6f));
  mask.SetRaycastTarget(true);
  mask.GetObject().AddComponent<Button>();
  Hidden(mask.GetObject());
  Button& button = AddPictureButton(holder, "bt", "ui/button-round-orange", {}, {170.0f, 170.0f});
  Image& sword = AddPicture(button.GetObject(), "icon-sword", "weapons/2", {0.0f, 6.0f}, {56.0f, 168.0f});
  sword.SetPreserveAspect(true);
  sword.GetObject().Transform().localRotation = -35.0f;
  AddPicture(button.GetObject(), "icon-ads", "icons/ads", {55.0f, -55.0f}, {70.0f, 70.0f});
  AddLabel(button.GetObject(), "caption", "x2", {-45.0f, -62.0f}, {100.0f, 60.0f}, {.size = 44.0f, .color = kGold});
  Hidden(AddFigure(holder, "hand-tutorial", "hand", "click3", {70.0f, -100.0f}, {}).GetObject());
  Object& event = AddNode(holder, "event", {230.0f, 40.0f}, {260.0f, 130.0f});
  AddPicture(event, "bubble", "ui/speech-bubble", {}, {260.0f, 130.0f});
  AddLabel(event, "text", "Try it!", {0.0f, 10.0f}, {220.0f, 80.0f}, {.size = 50.0f, .color = kGold});
  Hidden(event);
  return {&holder, &sword};
}

TutorialHand& BuildTutorialHand(Object& hud) {
  Object& hand = AddNode(hud, "tutorial-hand", {});
  hand.AddComponent<CanvasGroup>(CanvasGroupDef{.alpha = 0.0f, .interactable = false, .blocksRaycasts = false});
  SkeletonAnimationDef def;
  def.figure = "hand";
  def.animation = "idle";
  def.raycastTarget = false;
  hand.AddComponent<SkeletonGraphic>(def);
  TutorialHand& tutorial = hand.AddComponent<TutorialHand>();
  Hidden(hand);
  return tutorial;
}

}  // namespace

void BuildInGameScene(Object& root) {
  World& world = root.GetWorld();
  const Vec2 canvas = world.Settings().referenceResolution;
  GamePlayParts parts;

  // Named after the scene, as every scene controller object is.
  Object& level = AddFill(root, std::string(GameConstant::SCENE_GAME));
  Object& pictureLayer = AddFill(level, "background-layer");
  pictureLayer.AddComponent<RaycastTarget>();
  parts.backgroundLayer = Ref<Object>(pictureLayer);
  Object& background = AddNode(level, "background", {});
  parts.background = Ref<Object>(background);
  // The world's origin is the screen's bottom-left corner while the camera is at rest.
  Object& game = AddNode(background, "game", {-canvas.x / 2.0f, -canvas.y / 2.0f});
  parts.game = Ref<Object>(game);

  const BattleTemplates templates = BuildBattleTemplates(level);
  // The roof goes behind the floors, so the power labels of the top floor's occupants (and of
  // the hero, whose label stands above its head) are never hidden under it.
  if (Object* roof = templates.castle->Find("roof")) roof->SetSiblingIndex(1);
  Castle& start = BuildStartingCastle(game, templates, {kStartingCastleX, kGroundY});
  parts.startingCastle = Ref<Castle>(start);
  BuildHero(start, game);
  parts.castleRun = Ref<CastleRun>(game.AddComponent<CastleRun>(CastleRunParts{
      .game = Ref<Object>(game),
      .castleTemplate = templates.castle,
      .beanTemplate = templates.bean,
      .startingCastle = Ref<Castle>(start),
      .camera = Ref<Object>(background)}));

  Object& boss = AddFill(level, "game-boss");
  boss.SetActive(false);
  parts.gameBoss = Ref<Object>(boss);

  Object& hud = AddFill(level, "hud");
  parts.textLevelIndex = Ref<Text>(AddLabel(hud, "text-level", "Level", {0.0f, -110.0f}, {760.0f, 80.0f}, {.size = 52.0f}));
  Anchor(parts.textLevelIndex->GetObject(), kTop);
  Object& topMenu = Hidden(Anchor(AddNode(hud, "top-menu", {0.0f, -215.0f}, {620.0f, 100.0f}), kTop));
  topMenu.AddComponent<RaycastTarget>();
  topMenu.AddComponent<TopMenu>();
  AddPicture(topMenu, "frame", "ui/frame-money", {}, {620.0f, 100.0f});
  parts.castleProcess = Ref<CastleMilestone>(BuildCastleMilestone(topMenu, {}));
  parts.topMenu = Ref<Object>(topMenu);

  parts.btnHome = Ref<Button>(CornerButton(hud, "btn-home", "orange", "icons/home", kTopLeft, {100.0f, -110.0f}, false));
  parts.btnReplay = Ref<Button>(CornerButton(hud, "btn-replay", "blue", "icons/replay", kTopRight, {-100.0f, -110.0f}, false));
  parts.btnSkip = Ref<Button>(CornerButton(hud, "btn-skip", "green", "icons/skip", kTopRight, {-100.0f, -270.0f}, true));

  KeyCount& keys = BuildKeyCountMeter(hud, {0.0f, -320.0f});
  Anchor(keys.GetObject(), kTop);
  if (Object* row = keys.GetObject().Find("layout")) row->SetActive(false);
  parts.keyCount = Ref<KeyCount>(keys);

  const UpgradeButton upgrade = BuildUpgradeButton(hud, canvas);
  parts.buttonUpgrade = Ref<Object>(upgrade.root);
  parts.imgSwordButtonUpgrade = Ref<Image>(upgrade.sword);
  parts.upgradePoint = Ref<UpgradePoint>(AddNode(hud, "upgrade-point", {}).AddComponent<UpgradePoint>());
  parts.handTutorial = Ref<TutorialHand>(BuildTutorialHand(hud));
  parts.noInternet = Ref<NoInternetPause>(level.AddComponent<NoInternetPause>(Ref<Object>(ui::AddNoInternetNotice(hud))));

  Object& screens = AddFill(root, "screens");
  Object& popups = AddFill(root, "popups");
  PopupManager& manager = popups.AddComponent<PopupManager>();
  const EndScreens ends = BuildEndScreens(screens, popups, manager, ModeType::Normal);
  parts.screenWin = Ref<Object>(ends.win);
  parts.screenLose = Ref<Object>(ends.lose);

  Image& fading = AddShade(root, "fading", Color::Black(), true);
  fading.GetObject().AddComponent<SceneFader>(GamePlaySettings{}.fadeDuration, TapsWhileClearing::Blocked);
  parts.fading = Ref<Image>(fading);
  manager.Register(PopupType::LevelBonus, BuildPopupLevelBonus(popups));
  manager.Register(PopupType::LevelChallenge, BuildPopupLevelChallenge(popups));
  manager.Register(PopupType::TryAgain, BuildPopupTryAgain(popups, fading));
  manager.Register(PopupType::Treasure, BuildPopupTreasure(popups, *ends.win).GetObject());
  manager.Register(PopupType::SelectMode, BuildPopupSelectMode(popups));

  // On the scene's root: the level's own object is switched off under its end screens.
  BackKey& back = root.AddComponent<BackKey>();
  back.AddScreen(level, *parts.btnHome);
  AddEndScreensTo(back, ends);
  level.AddComponent<GamePlayScene>(std::move(parts));
}

}  // namespace kf

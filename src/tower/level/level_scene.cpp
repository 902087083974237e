/*
 * Builds the object tree that level modes share and holds the steps a mode takes with it.
 * BuildLevelScene creates the level, the end screens, the popups and the cover under one root and
 * records in GamePlayParts what later steps need. The other steps work from that struct and check
 * its references, since some are filled only for certain extras. SubscribeLevelScene ties game
 * events to the parts and passes wins, losses, replays, gold and corner buttons to the mode's
 * handlers. A finished level goes on to OpenWinScreen or OpenLoseScreen, and CloseLevelScene
 * clears up as the scene goes.
 */
#include "tower/level/level_scene.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "core/popup_type.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/raycast_target.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tower/battle_context.h"
#include "tower/battle_prefabs.h"
#include "tower/blue_player.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/enemy_pool.h"
#include "tower/level/end_screens.h"
#include "tower/level/level_parts.h"
#include "tower/level/level_popups.h"
#include "tower/level/tap_battle_panel.h"
#include "ui/back_key.h"
#include "tower/level/meters/castle_milestone.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/meter_prefabs.h"
#include "tower/level/meters/upgrade_point.h"
#include "tower/level/sword_upgrade.h"
#include "tower/level/treasure/popup_treasure.h"
#include "tower/level/treasure/treasure_prefab.h"
#include "tower/level/tutorial_hand.h"
#include "tower/objects/object_timer.h"
#include "ui/leave_scene.h"
#include "ui/no_internet.h"
#include "ui/popup_select_mode.h"
#include "ui/scene_fader.h"
#include "ui/widgets.h"

namespace kf {
namespace {

using namespace ui;
namespace gc = GameConstant;

// Anchors are fractions of the parent with y growing upwards, so what hangs from a top anchor
// takes a negative y to come down into the screen.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kTopRight{1.0f, 1.0f};
constexpr Vec2 kLeft{0.0f, 0.5f};
/// The sword button waits this far left of the screen's edge, and comes in as far.
constexpr float kUpgradeButtonX = -120.0f;

// Puts both anchor corners on one point: the object keeps its own size, and its position is
// measured from that point of the parent. Returns the object so that calls can be nested.
Object& Anchor(Object& object, Vec2 anchor) {
  object.Transform().anchorMin = object.Transform().anchorMax = anchor;
  return object;
}

// Switches the object off and hands it back, so it can wrap the call that builds it.
Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

/// A corner button of the level screen: round, with its icon, and a small advert badge if asked.
Button& CornerButton(Object& hud, std::string name, std::string_view color, std::string icon, Vec2 anchor, Vec2 at, bool advert) {
  // The position counts from the corner once the anchor is set, so buttons on the right take a
  // negative x: {-100, -110} is 100 in from the right edge and 110 down.
  Button& button = AddRoundButton(hud, std::move(name), color, std::move(icon), "", at, 130.0f);
  Anchor(button.GetObject(), anchor);
  if (advert) AddPicture(button.GetObject(), "icon-ads", "icons/ads", {45.0f, -45.0f}, {64.0f, 64.0f});
  return button;
}

// The two objects BuildHud needs to wire up SwordUpgrade. The pointers are only borrowed and
// become Refs right after the build.
struct UpgradeButton {
  Object* root = nullptr;
  Image* sword = nullptr;
};

// Builds the button off screen together with its tutorial pieces, which start hidden. The child
// names are the ones listed at GamePlayParts::buttonUpgrade, so keep the two in step. Order
// matters as well: later children are drawn over earlier ones, so the mask comes first and the
// button, hand and bubble stay visible above it.
UpgradeButton BuildUpgradeButton(Object& hud, Vec2 canvas) {
  Object& holder = Anchor(AddNode(hud, "upgrade-sword", {kUpgradeButtonX, 160.0f}, {180.0f, 180.0f}), kLeft);
  // The mask is centred on the button near the left edge, not on the screen, so it must be much
  // larger than the canvas. On a canvas 1000 wide it reaches 1250 to each side, enough to cover
  // the right edge from x = -120.
  Image& mask = AddPicture(holder, "mask-tutorial", "", {}, canvas * 2.5f);
  mask.SetColor(Color::Hex(0x140c2a, 0.6f));
  // While shown, the mask takes the taps that miss the upgrade button, so the level behind it does
  // not get them.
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

/// What the first level teaches, in a word, under the top bar.
Object& BuildTutorialCaption(Object& hud) {
  Object& caption = Hidden(Anchor(AddNode(hud, "tutorial-caption", {0.0f, -370.0f}, {1000.0f, 110.0f}), kTop));
  AddPicture(caption, "frame", "ui/frame-money", {}, {1000.0f, 110.0f}).SetPreserveAspect(false);
  AddLabel(caption, "text", "Drag the hero onto a weaker enemy", {0.0f, 4.0f}, {960.0f, 80.0f}, {.size = 44.0f, .color = kGold});
  return caption;
}

// The caption is a sibling of the hand, not its child, so the hand's movement and its transparent
// CanvasGroup leave the caption alone. The hand is added second and is drawn above it.
TutorialHand& BuildTutorialHand(Object& hud) {
  Object& caption = BuildTutorialCaption(hud);
  Object& hand = AddNode(hud, "tutorial-hand", {});
  // Starts transparent and lets taps through; otherwise the hand would block the very drag it is
  // demonstrating.
  hand.AddComponent<CanvasGroup>(CanvasGroupDef{.alpha = 0.0f, .interactable = false, .blocksRaycasts = false});
  SkeletonAnimationDef def;
  def.figure = "hand";
  def.animation = "idle";
  def.raycastTarget = false;
  hand.AddComponent<SkeletonGraphic>(def);
  TutorialHand& tutorial = hand.AddComponent<TutorialHand>(Ref<Object>(caption));
  Hidden(hand);
  return tutorial;
}

/// Under the top bar and the key meter: the ally behind bars, and the time left to free it.
ObjectTimer& BuildRescueTimer(Object& hud) {
  constexpr Vec2 kBarSize{440.0f, 56.0f};
  Object& timer = Hidden(Anchor(AddNode(hud, "rescue-timer", {0.0f, -420.0f}, {540.0f, 100.0f}), kTop));
  AddPicture(timer, "bar-bg", "ui/bar-bg", {40.0f, 0.0f}, kBarSize).SetPreserveAspect(false);
  // The fill is 16 smaller than the bar both ways, 424 by 40 inside 440 by 56, which leaves a rim
  // of 8 all round.
  Object& fill = AddNode(timer, "fill", {40.0f, 0.0f}, kBarSize - Vec2{16.0f, 16.0f});
  Image& image = SetPicture(fill, "ui/bar-fill-red");
  image.SetPreserveAspect(false);
  // The slider shows its value through this image's fill, so the image needs a fill method; at the
  // starting value of 0 the bar is empty.
  image.SetFillMethod(FillMethod::Horizontal);
  Slider& slider = timer.AddComponent<Slider>();
  slider.SetFillImage(image);
  slider.SetValue(0.0f);
  AddPicture(timer, "icon", "icons/rescue", {-215.0f, 0.0f}, {100.0f, 100.0f});
  return timer.AddComponent<ObjectTimer>(Ref<Slider>(slider));
}

// Builds the level's screen and fills the matching parts. Children are drawn in the order they are
// added, so the tutorial hand and the tap battle panel come late to lie over the bars and buttons.
// The castle meter must be built before the sword upgrade, which takes it as its waypoint.
void BuildHud(Object& level, Vec2 canvas, LevelSceneExtras extras, GamePlayParts& parts) {
  Object& hud = AddFill(level, "hud");
  parts.textLevelIndex = Ref<Text>(AddLabel(hud, "text-level", "Level", {0.0f, -110.0f}, {760.0f, 80.0f}, {.size = 52.0f}));
  Anchor(parts.textLevelIndex->GetObject(), kTop);
  // Stays hidden until ShowTopMenu, which first sets the castle meter inside it.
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
  // Only the row is hidden. The object with KeyCount stays active, so Show can be called on it
  // later and OpenWinScreen can read its value.
  if (Object* row = keys.GetObject().Find("layout")) row->SetActive(false);
  parts.keyCount = Ref<KeyCount>(keys);

  const UpgradeButton upgrade = BuildUpgradeButton(hud, canvas);
  parts.buttonUpgrade = Ref<Object>(upgrade.root);
  // One UpgradePoint is shared: the scene reaches it through parts, and SwordUpgrade gets the same
  // one.
  UpgradePoint& flight = AddNode(hud, "upgrade-point", {}).AddComponent<UpgradePoint>();
  parts.upgradePoint = Ref<UpgradePoint>(flight);
  // Dereferences parts.castleProcess, so this must stay below the line that sets it.
  parts.swordUpgrade = Ref<SwordUpgrade>(upgrade.root->AddComponent<SwordUpgrade>(SwordUpgradeParts{
      .holder = Ref<Object>(upgrade.root),
      .sword = Ref<Image>(upgrade.sword),
      .upgradePoint = Ref<UpgradePoint>(flight),
      .waypoint = Ref<Object>(parts.castleProcess->GetObject())}));
  // Without its extra, a part's reference stays empty, so code using one of these three must check
  // it first.
  if (extras.tutorialHand) parts.handTutorial = Ref<TutorialHand>(BuildTutorialHand(hud));
  if (extras.rescueTimer) parts.rescueTimer = Ref<ObjectTimer>(BuildRescueTimer(hud));
  if (extras.noInternetPause)
    parts.noInternet = Ref<NoInternetPause>(level.AddComponent<NoInternetPause>(Ref<Object>(AddNoInternetNotice(hud))));
  // Every level can end on a boss, and the duel must then have its panel.
  BuildTapBattlePanel(hud);
}

}  // namespace

Object& BuildLevelScene(Object& root, std::string_view name, const EndScreenRules& rules, LevelSceneExtras extras,
                        GamePlayParts& parts) {
  // The root gets the level, the screens, the popups and the cover in that order, which is also
  // the drawing order: popups lie over the end screens, and the cover over everything. As
  // siblings, the end screens and popups stay visible when the level object is switched off.
  World& world = root.GetWorld();
  const Vec2 canvas = world.Settings().referenceResolution;

  Object& level = AddFill(root, std::string(name));
  Object& pictureLayer = AddFill(level, "background-layer");
  // Makes the layer itself a tap target; the picture that ShowBackground adds later takes no taps.
  pictureLayer.AddComponent<RaycastTarget>();
  parts.backgroundLayer = Ref<Object>(pictureLayer);
  // The world is a sibling of the picture layer, so the picture stands still while this node moves
  // as the camera.
  Object& background = AddNode(level, "background", {});
  parts.background = Ref<Object>(background);
  // The world's origin is the screen's bottom-left corner while the camera is at rest.
  Object& game = AddNode(background, "game", {-canvas.x / 2.0f, -canvas.y / 2.0f});
  parts.game = Ref<Object>(game);

  // Comes first because the starting castle and the castle run are both made from these templates.
  const BattleTemplates templates = BuildBattleTemplates(level);
  // The roof goes behind the floors, so the power labels of the top floor's occupants (and of
  // the hero, whose label stands above its head) are never hidden under it.
  if (Object* roof = templates.castle->Find("roof")) roof->SetSiblingIndex(1);
  // On a canvas of 1080 by 1920 the game node sits at (-540, -960) from the centre, so the castle
  // at (240, 300) ends up at (-300, -660), near the bottom-left corner. It is built after the roof
  // has been moved on the template.
  Castle& start = BuildStartingCastle(game, templates, {kStartingCastleX, kGroundY});
  parts.startingCastle = Ref<Castle>(start);
  BuildHero(start, game);
  parts.castleRun = Ref<CastleRun>(game.AddComponent<CastleRun>(CastleRunParts{
      .game = Ref<Object>(game),
      .castleTemplate = templates.castle,
      .beanTemplate = templates.bean,
      .startingCastle = Ref<Castle>(start),
      .camera = Ref<Object>(background)}));

  // Added between the world and the HUD, so a boss race is drawn over the castles but under the
  // buttons.
  if (extras.bossRaceHolder) {
    Object& boss = Hidden(AddFill(level, "game-boss"));
    parts.gameBoss = Ref<Object>(boss);
  }
  BuildHud(level, canvas, extras, parts);

  Object& screens = AddFill(root, "screens");
  Object& popups = AddFill(root, "popups");
  PopupManager& manager = popups.AddComponent<PopupManager>();
  const EndScreens ends = BuildEndScreens(screens, popups, manager, rules);
  parts.screenWin = Ref<Object>(ends.win);
  parts.screenLose = Ref<Object>(ends.lose);

  Image& fading = AddShade(root, "fading", Color::Black(), true);
  // Uses the default fade of GamePlaySettings, 2 seconds; settings a mode changes for itself do
  // not reach this fader.
  fading.GetObject().AddComponent<SceneFader>(GamePlaySettings{}.fadeDuration, TapsWhileClearing::Blocked);
  parts.fading = Ref<Image>(fading);
  // Popups are opened by type, as OpenWinScreen and OpenLoseScreen do, so each type must be
  // registered here first. The treasure popup is handed the win screen and the try-again popup the
  // cover, so both must exist by now.
  manager.Register(PopupType::LevelBonus, BuildPopupLevelBonus(popups));
  manager.Register(PopupType::LevelChallenge, BuildPopupLevelChallenge(popups));
  manager.Register(PopupType::TryAgain, BuildPopupTryAgain(popups, fading));
  manager.Register(PopupType::Treasure, BuildPopupTreasure(popups, *ends.win).GetObject());
  manager.Register(PopupType::SelectMode, BuildPopupSelectMode(popups));
  manager.Register(PopupType::ChooseWeapon, BuildPopupChooseWeapon(popups));
  // On the scene's root: the level's own object is switched off under its end screens.
  BackKey& back = root.AddComponent<BackKey>();
  // Ties the back key on the level to the home button, which BuildHud must have created already.
  back.AddScreen(level, *parts.btnHome);
  AddEndScreensTo(back, ends);
  return level;
}

// ---- Steps ----------------------------------------------------------------------------------------------

void SubscribeLevelScene(ConnectionSet& connections, const GamePlayParts& parts, LevelSceneHandlers on) {
  // The closures keep this pointer rather than copies of the references, so each event sees the
  // parts as they are at that moment.
  const GamePlayParts* p = &parts;
  connections += GameController::onWinCastle.Subscribe([p] {
    if (CastleRun* run = p->castleRun.Get()) run->WinFirstCastle(BluePlayer::LevelHero(run->GetWorld()));
  });
  // The meter advances when the run reports a castle as taken over, not on onWinCastle itself. The
  // run is looked up once, here, so parts.castleRun must be set before subscribing.
  if (CastleRun* run = parts.castleRun.Get()) {
    connections += run->onCastleTakenOver.Subscribe([p](Castle&) {
      if (p->castleProcess) p->castleProcess->NextMilestone();
    });
  }
  connections += GameController::onShowStroke.Subscribe([p] { ShowStroke(*p, true); });
  connections += GameController::onHideStroke.Subscribe([p] { ShowStroke(*p, false); });
  // These four handlers are moved in without a check for an empty function, so a mode has to
  // supply them; only the corner actions below may be left empty.
  connections += GameController::onWinGame.Subscribe(std::move(on.winGame));
  connections += GameController::onLoseGame.Subscribe(std::move(on.loseGame));
  connections += GameController::onReplayLevel.Subscribe(std::move(on.reload));
  connections += GameController::onEarnGold.Subscribe(std::move(on.earnGold));
  for (Event<>* special : {&GameController::onPlayLevelBonus, &GameController::onPlayLevelSuperHard, &GameController::onPlayLevelBean})
    connections += special->Subscribe([p] { ShowTopMenu(*p); });
  connections += GameController::onClaimKeySpecial.Subscribe([p] {
    if (p->keyCount) p->keyCount->Show();
  });
  // Saved on pause because a mobile system may end an app in the background without further
  // notice.
  connections += AppEvents::Global().onPause.Subscribe([] { MainModel::SaveGame(); });
  // The pairs hold pointers to the actions so that each can be moved out of `on`. A missing button
  // or an empty action simply gets no subscription.
  for (auto [button, action] : {std::pair{parts.btnHome.Get(), &on.home}, {parts.btnReplay.Get(), &on.replay}, {parts.btnSkip.Get(), &on.skip}})
    if (button && *action) connections += button->onClick.Subscribe(std::move(*action));
}

// std::exchange returns the old value: the first call finds false and answers true, and each later
// call finds true and answers false.
bool LevelEnding::Decide() { return !std::exchange(decided_, true); }

void LevelEnding::Leave(SceneFader* fader, std::function<void()> then) {
  // The flag is set before the fade starts, so a second call during the fade returns here and its
  // `then` is dropped.
  if (std::exchange(leaving_, true)) return;
  SceneFader::FadeOutThen(fader, std::move(then));
}

void LevelEnding::LeaveForHome(SceneFader* fader, int32_t level) {
  // The kf:: prefix is needed, since the plain name would find this member function instead of the
  // free one. The level is copied into the closure, while the tuning value is read only when the
  // fade has ended.
  Leave(fader, [level] { kf::LeaveForHome({}, level, MainModel::tuning.levelShowInterBackInGame); });
}

void CloseLevelScene(World& world, Ref<BluePlayer>& hero) {
  // The tutorial hand listens from closures of its own; nothing may call into a scene that is gone.
  GameController::onDisableTutorial.Clear();
  GameController::onEnableTutorial.Clear();
  // The handle may already hold the hero of another world, and resetting it then would take that
  // scene's hero away.
  if (hero.Get() && &hero->GetWorld() == &world) hero.Reset();
  MainModel::SaveGame();
}

// With the default settings a phone gets castles 600 apart and keeps the hero's castle at x = 240,
// while a tablet gets 800 and x = 400. Only x is changed, so the castle stays on the ground line.
float PlaceCastles(const GamePlayParts& parts, const GamePlaySettings& settings) {
  const bool tablet = MainModel::isTablet();
  const float space = tablet ? settings.castleSpaceTablet : settings.castleSpacePhone;
  if (CastleRun* run = parts.castleRun.Get()) run->Configure({.castleSpace = space, .scrollTime = settings.scrollTime});
  if (tablet && parts.startingCastle) {
    Vec2 at = parts.startingCastle->position();
    at.x = settings.startingCastleTabletX;
    parts.startingCastle->SetPosition(at);
  }
  return space;
}

std::string BuildBattle(const GamePlayParts& parts, const CastleModeConfig& record, const BattleContext& context) {
  EnemyPool::Instance().Init();
  // Settled once, so the hero and the caller get the same goal. The castle run is given the record
  // itself, where the goal may still be empty.
  std::string goal = record.goal.empty() ? std::string(gc::GOAL_KILL_ENEMIES) : record.goal;
  Object* game = parts.game.Get();
  // The hero is looked up through the game object's world, so without that object this step is
  // skipped; the castles are still built and the goal is still returned.
  if (BluePlayer* hero = game ? BluePlayer::LevelHero(game->GetWorld()) : nullptr) {
    hero->SetInfo(record.player, goal);
    hero->SetContext(context);
  }
  if (CastleRun* run = parts.castleRun.Get()) run->Build(record, context);
  return goal;
}

// Adds the picture as the layer's first child, behind whatever else is there, and stretches it
// from corner to corner so that it follows the layer's size. Index 3 loads "bgs/bg-3". Without a
// layer nothing happens.
void ShowBackground(const GamePlayParts& parts, int32_t index) {
  Object* layer = parts.backgroundLayer.Get();
  if (!layer) return;
  Object& picture = layer->CreateChild("bg");
  picture.SetAsFirstSibling();
  picture.Transform().anchorMin = {0.0f, 0.0f};
  picture.Transform().anchorMax = {1.0f, 1.0f};
  ImageDef def;
  def.picture = Concat("bgs/bg-", index);
  def.raycastTarget = false;
  picture.AddComponent<Image>(def);
}

SceneFader* LevelFader(const GamePlayParts& parts) {
  Image* fading = parts.fading.Get();
  // Null in two cases: the cover's reference is empty, or its object carries no SceneFader.
  return fading ? fading->GetObject().GetComponent<SceneFader>() : nullptr;
}

void ShowTopMenu(const GamePlayParts& parts) {
  const CastleRun* run = parts.castleRun.Get();
  // The meter is set before the bar appears, so no old count is seen. With three castles still to
  // win it starts at 3; without a castle run it starts at 0.
  if (parts.castleProcess) parts.castleProcess->Init(run ? int32_t(run->Remaining().size()) : 0);
  SetActive(parts.topMenu, true);
}

// The castle being fought is the first of those remaining. A hide therefore reaches the castle
// that was outlined only while that castle still heads the list, and with none left the call does
// nothing.
void ShowStroke(const GamePlayParts& parts, bool show) {
  const CastleRun* run = parts.castleRun.Get();
  const std::vector<Castle*> castles = run ? run->Remaining() : std::vector<Castle*>{};
  if (castles.empty()) return;
  if (show) {
    castles.front()->ShowStroke();
  } else {
    castles.front()->HideStroke();
  }
}

void OpenWinScreen(const GamePlayParts& parts, Object& sceneObject, int32_t goldEarned) {
  // The meter's value counts when there is a meter; otherwise the stored key count is kept as it
  // is.
  const int32_t keys = parts.keyCount ? parts.keyCount->value() : MainModel::keyCount;
  // Gold and keys are stored before anything opens, so the win screen or the popup can already
  // read them.
  GameController::s_goldEarned = goldEarned;
  MainModel::SetKeyCount(keys);
  sceneObject.SetActive(false);
  // One key short of MAX_KEY_COUNT still opens the win screen; at the maximum or above, the
  // treasure popup opens and the win screen stays hidden for now.
  if (keys < gc::MAX_KEY_COUNT) {
    SetActive(parts.screenWin, true);
  } else {
    GameController::OpenPopup(PopupType::Treasure);
  }
}

bool OpenLoseScreen(const GamePlayParts& parts, Object& sceneObject, bool challengeLevel) {
  // Tested before the tuning, so a challenge level offers another try even when lose screens are
  // skipped.
  if (challengeLevel) {
    GameController::OpenPopup(PopupType::TryAgain);
    return true;
  }
  // Both branches return false, but only the second hides the level; on an instant replay it stays
  // visible.
  if (MainModel::tuning.isSkipLoseScreen) {
    GameController::ReplayLevel();
  } else {
    sceneObject.SetActive(false);
    SetActive(parts.screenLose, true);
  }
  return false;
}

// Each Ref in GamePlayParts needs its line here: one left out would keep pointing into the scene
// that was copied. The Ref<Object> members share a loop, and the others have types of their own
// and are mapped singly.
void RemapParts(GamePlayParts& parts, const CloneMap& map) {
  for (Ref<Object>* ref : {&parts.background, &parts.backgroundLayer, &parts.game, &parts.screenWin, &parts.screenLose,
                           &parts.topMenu, &parts.buttonUpgrade, &parts.gameBoss, &parts.canvasCutScene,
                           &parts.canvasCutSceneGirl})
    *ref = map.Map(*ref);
  parts.startingCastle = map.Map(parts.startingCastle);
  parts.castleRun = map.Map(parts.castleRun);
  parts.noInternet = map.Map(parts.noInternet);
  parts.textLevelIndex = map.Map(parts.textLevelIndex);
  parts.fading = map.Map(parts.fading);
  parts.btnHome = map.Map(parts.btnHome);
  parts.btnSkip = map.Map(parts.btnSkip);
  parts.btnReplay = map.Map(parts.btnReplay);
  parts.swordUpgrade = map.Map(parts.swordUpgrade);
  parts.keyCount = map.Map(parts.keyCount);
  parts.castleProcess = map.Map(parts.castleProcess);
  parts.upgradePoint = map.Map(parts.upgradePoint);
  parts.handTutorial = map.Map(parts.handTutorial);
  parts.rescueTimer = map.Map(parts.rescueTimer);
}

}  // namespace kf

/*
 * Builds the link scene's object tree in code and collects references to its pieces in one
 * CellGameParts, which is moved into the CellGameScene component at the very end. The stage, the
 * hidden templates and the HUD have builders of their own, which either fill the parts or return
 * pointers for them. Order matters, as the back key needs the home button that the HUD builder
 * makes. RegisterLinkScenes puts the scene under its name, with a second entry that adds an
 * autoplay component.
 */
#include "modes/link/link_game_scene.h"

#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui/back_key.h"
#include "ui/scene_fader.h"
#include "ui/widgets.h"
#include "modes/link/cell.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/link_actors.h"
#include "modes/link/link_parts.h"
#include "modes/link/link_simulator.h"
#include "tower/level/end_screens.h"

namespace kf {
namespace {

using namespace ui;

constexpr float kCellSize = 150.0f;
/// The board's top edge; its rows run down from here.
constexpr float kBoardTop = 80.0f;
/// The fight's stage: where its ground line stands, and how far apart the two sides wait.
constexpr Vec2 kStageGround{0.0f, 170.0f};
// Each side waits this far from the middle, so king and boss start 620 apart.
constexpr float kSideX = 310.0f;
// Half a door's width: the doors, 160 wide, meet exactly at x 0.
constexpr float kDoorX = 80.0f;
constexpr float kBarsY = 560.0f;
constexpr int kSquadSize = 4;

// Returns its argument, so an object can be hidden within the expression that makes or stores it.
Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

// Pins both anchors to one point on the parent's top edge, x from 0 at the left to 1 at the right,
// so a negative y offset goes down from that edge whatever the screen's height.
Object& AnchorTop(Object& object, float x) {
  object.Transform().anchorMin = object.Transform().anchorMax = {x, 1.0f};
  return object;
}

// Plain pointers to objects that live in the scene tree; they carry the builder's results and are
// turned into Refs by the caller.
struct Templates {
  Object* cell = nullptr;
  Object* soldier = nullptr;
  Object* stone = nullptr;
  Object* sword = nullptr;
};

Templates BuildTemplates(Object& parent) {
  // Only the holder is switched off; the templates under it keep their own active flag, so a copy
  // placed under a visible parent need not be switched on.
  Object& holder = Hidden(AddNode(parent, "templates", {}));
  const Vec2 square{kCellSize, kCellSize};
  Templates t;

  Object& cell = AddNode(holder, "cell", {}, square);
  AddPicture(cell, "ground", "link/cell", {}, square);
  Image& glow = AddPicture(cell, "color", "link/cell-glow", {}, square);
  cell.AddComponent<Cell>(Ref<Image>(glow));
  t.cell = &cell;

  Object& soldier = AddNode(holder, "soldier", {}, square);
  // With a cell of 150 the figure's origin lies 60 below the centre and the number 45 above it;
  // both places follow kCellSize.
  SkeletonGraphic& figure = AddFigure(soldier, "ske", "soldier", "idle", {0.0f, -kCellSize * 0.4f}, {});
  figure.GetObject().Transform().localScale = {0.62f, 0.62f};
  Text& power = AddLabel(soldier, "power", "0", {0.0f, kCellSize * 0.3f}, {kCellSize, 50.0f}, 40.0f);
  soldier.AddComponent<HeroCell>(Ref<Text>(power), Ref<SkeletonAnimation>(figure));
  t.soldier = &soldier;

  Object& stone = AddNode(holder, "stone", {}, square);
  Image& tile = AddPicture(stone, "sprite", "link/stone-0", {}, square);
  stone.AddComponent<WallGrass>(std::vector<std::string>{"link/stone-0", "link/stone-1", "link/stone-2"}, Ref<Image>(tile));
  t.stone = &stone;

  Image& sword = AddPicture(holder, "icon-sword", "icons/sword", {}, {44.0f, 44.0f});
  sword.GetObject().AddComponent<IconMoveToPower>();
  t.sword = &sword.GetObject();
  return t;
}

/// An avatar: a figure's head and shoulders in a round frame.
SkeletonGraphic& BuildAvatar(Object& parent, std::string name, std::string figure, Vec2 at, float footY, float scale) {
  Object& frame = AddNode(parent, std::move(name), at, {130.0f, 130.0f});
  AddPicture(frame, "back", "link/avatar-back", {}, {130.0f, 130.0f});
  Object& window = AddNode(frame, "window", {}, {112.0f, 112.0f});
  // The mask cuts the full figure to the window; footY moves the figure down until its head and
  // shoulders are what shows, and the frame picture is added last to lie over the cut edge.
  window.AddComponent<RectMask>();
  SkeletonGraphic& face = AddFigure(window, "figure", std::move(figure), "idle", {0.0f, footY}, {});
  face.GetObject().Transform().localScale = {scale, scale};
  AddPicture(frame, "frame", "link/avatar-frame", {}, {130.0f, 130.0f});
  return face;
}

struct PowerBar {
  Image* fill = nullptr;
  Text* number = nullptr;
  Object* display = nullptr;
};

PowerBar BuildPowerBar(Object& hud, std::string name, std::string fill, float x, bool fromRight) {
  Object& display = AddNode(hud, std::move(name), {x, kBarsY}, {330.0f, 110.0f});
  AddPicture(display, "back", "ui/bar-bg", {0.0f, -20.0f}, {320.0f, 52.0f});
  Image& bar = AddPicture(display, "fill", std::move(fill), {0.0f, -20.0f}, {320.0f, 52.0f});
  // Origin 1 makes the boss's bar fill from the right, so the two bars mirror each other and
  // shrink toward the outer edges.
  bar.SetFillMethod(FillMethod::Horizontal, fromRight ? 1 : 0);
  Text& number = AddLabel(display, "number", "0", {0.0f, 30.0f}, {320.0f, 70.0f}, 60.0f);
  AddPicture(display, "sword", "icons/sword", {fromRight ? 150.0f : -150.0f, 30.0f}, {60.0f, 60.0f});
  return {&bar, &number, &display};
}

void BuildStage(Object& level, CellGameParts& parts) {
  Object& frame = AddNode(level, "stage-frame", {0.0f, 320.0f}, {1080.0f, 420.0f});
  frame.AddComponent<RectMask>();
  // The frame already stands at y 320, so that is taken off again: the stage lies at -150 within
  // it and its ground line at y 170 of the level.
  Object& stage = AddNode(frame, "stage", kStageGround - Vec2{0.0f, 320.0f});
  parts.camera = Ref<Object>(stage);
  AddPicture(stage, "ground", "link/ground", {0.0f, -50.0f}, {1400.0f, 120.0f});
  for (const float side : {-1.0f, 1.0f}) {
    Object& door = AddNode(stage, side < 0.0f ? "door-left" : "door-right", {side * kDoorX, 120.0f}, {160.0f, 250.0f});
    Image& picture = AddPicture(door, "picture", "link/door", {}, {160.0f, 250.0f});
    // One door picture serves both sides; the mirroring goes on the picture, leaving the door
    // object's own scale alone.
    if (side > 0.0f) picture.GetObject().Transform().localScale = {-1.0f, 1.0f};
    (side < 0.0f ? parts.m_doorLeft : parts.m_doorRight) = Ref<Object>(door);
  }

  Object& king = AddNode(stage, "king", {-kSideX, 0.0f});
  std::vector<Ref<SkeletonAnimation>> squad;
  for (int i = 0; i < kSquadSize; ++i) {
    // Two staggered pairs behind the king: (-48, 34), (-86, 12), (-70, 56) and (-108, 34). They
    // are children of the king's object, so they run with it.
    const Vec2 at{-48.0f - 38.0f * float(i % 2) - 22.0f * float(i / 2), 34.0f + 22.0f * float(i / 2) - 22.0f * float(i % 2)};
    SkeletonGraphic& soldier = AddFigure(king, Concat("soldier-", i), "soldier", "idle1", at, {});
    soldier.GetObject().Transform().localScale = {0.7f, 0.7f};
    squad.emplace_back(soldier);
    Hidden(soldier.GetObject());
  }
  SkeletonGraphic& kingFigure = AddFigure(king, "figure", "hero", "idle", {}, {});
  parts.m_king = Ref<CellGamePlayer>(king.AddComponent<CellGamePlayer>(Ref<SkeletonAnimation>(kingFigure), std::move(squad)));

  Object& boss = AddNode(stage, "boss", {kSideX, 0.0f});
  SkeletonGraphic& bossFigure = AddFigure(boss, "figure", "boss", "idle", {}, {});
  parts.m_boss = Ref<CellGameEmeny>(boss.AddComponent<CellGameEmeny>(Ref<SkeletonAnimation>(bossFigure)));

  Image& combat = AddPicture(stage, "effect-combat", "items/explosion", {}, {260.0f, 260.0f});
  parts.m_combatEffect = Ref<Object>(Hidden(combat.GetObject()));
  Image& win = AddPicture(stage, "effect-win", "items/glow", {}, {300.0f, 300.0f});
  parts.m_winEffect = Ref<Object>(Hidden(win.GetObject()));
}

void BuildHud(Object& level, CellGameParts& parts) {
  Object& hud = AddFill(level, "hud");
  Text& title = AddLabel(hud, "text-level", "Level", {0.0f, -110.0f}, {600.0f, 90.0f}, 64.0f);
  AnchorTop(title.GetObject(), 0.5f);
  parts.textLevel = Ref<Text>(title);

  // One row a button; the member pointer names the field of the parts in which the finished button
  // is stored, so a further corner button needs a row and a field but no new code.
  struct Corner {
    const char* name;
    const char* color;
    const char* icon;
    float anchorX;
    Vec2 at;
    bool advert;
    Ref<Button> CellGameParts::*button;
  };
  const Corner corners[] = {
      {"link-home", "orange", "icons/home", 0.0f, {100.0f, -110.0f}, false, &CellGameParts::btnHome},
      {"link-replay", "blue", "icons/replay", 1.0f, {-100.0f, -110.0f}, false, &CellGameParts::btnReplay},
      {"link-skip", "green", "icons/skip", 1.0f, {-100.0f, -265.0f}, true, &CellGameParts::btnSkip},
  };
  for (const Corner& corner : corners) {
    Button& button = AddRoundButton(hud, corner.name, corner.color, corner.icon, "", corner.at, 130.0f);
    AnchorTop(button.GetObject(), corner.anchorX);
    if (corner.advert) AddPicture(button.GetObject(), "icon-ads", "icons/ads", {45.0f, -45.0f}, {64.0f, 64.0f});
    parts.*corner.button = Ref<Button>(button);
  }

  const PowerBar mine = BuildPowerBar(hud, "power-my-team", "ui/bar-fill-blue", -215.0f, false);
  parts.m_hpMyTeamImg = Ref<Image>(mine.fill);
  parts.m_hpMyTeamText = Ref<Text>(mine.number);
  parts.m_myTeamAnimator = Ref<PowerDisplayShake>(mine.number->GetObject().AddComponent<PowerDisplayShake>());
  const PowerBar theirs = BuildPowerBar(hud, "power-enemy-team", "link/bar-fill-red", 215.0f, true);
  parts.m_hpEnemyTeamImg = Ref<Image>(theirs.fill);
  parts.m_hpEnemyTeamText = Ref<Text>(theirs.number);
  parts.m_kingAvatar = Ref<SkeletonAnimation>(BuildAvatar(hud, "avatar-king", "hero", {-450.0f, kBarsY}, -150.0f, 1.0f));
  parts.m_bossAvatar = Ref<SkeletonAnimation>(BuildAvatar(hud, "avatar-boss", "boss", {450.0f, kBarsY}, -170.0f, 0.85f));
  AddLabel(hud, "vs", "VS", {0.0f, kBarsY - 10.0f}, {120.0f, 80.0f}, {.size = 56.0f, .color = kGold});
}

SkeletonAnimation& BuildTutorialHand(Object& level) {
  SkeletonGraphic& hand = AddFigure(level, "hand-tutorial", "hand", "idle", {}, {});
  Hidden(hand.GetObject());
  return hand;
}

}  // namespace

// The records are loaded anew at each build of the scene.
void BuildLinkGameScene(Object& root) { BuildLinkGameScene(root, LoadCellGameDatas(MainModel::GetAssets())); }

// The caller may hand in its own records, which lets the scene be built without reading the level
// files.
void BuildLinkGameScene(Object& root, std::vector<CellGameData> records) {
  CellGameParts parts;
  parts.m_cellDatas = std::move(records);
  parts.cellSize = kCellSize;

  Object& level = AddFill(root, std::string(GameConstant::SCENE_LINK_GAME));
  AddPicture(level, "background", "bgs/bg-1", {}, root.GetWorld().Settings().referenceResolution);
  Object& touch = AddFill(level, "touch");
  parts.touch = Ref<LinkTouchInput>(touch.AddComponent<LinkTouchInput>());
  BuildStage(level, parts);
  parts.boardPanel = Ref<Object>(AddPicture(level, "board-panel", "link/board", {}, {860.0f, 980.0f}).GetObject());
  Object& board = AddNode(level, "board", {0.0f, kBoardTop + 1.0f * kCellSize});
  parts.board = Ref<Object>(board);

  const Templates templates = BuildTemplates(level);
  parts.m_cellItem = Ref<Object>(templates.cell);
  parts.m_heroCell = Ref<Object>(templates.soldier);
  parts.m_wallGrass = Ref<Object>(templates.stone);
  parts.m_iconSwordEffect = Ref<Object>(templates.sword);

  BuildHud(level, parts);
  // Added after the HUD, so that flying icons pass over the power numbers instead of under them.
  parts.iconLayer = Ref<Object>(AddFill(level, "icons"));
  parts.m_handTutorial = Ref<SkeletonAnimation>(BuildTutorialHand(level));

  Object& screens = AddFill(root, "screens");
  Object& popups = AddFill(root, "popups");
  PopupManager& manager = popups.AddComponent<PopupManager>();
  const EndScreens ends = BuildEndScreens(screens, popups, manager, ModeType::ModeLink);
  parts.m_screenWin = Ref<Object>(ends.win);
  parts.m_screenLose = Ref<Object>(ends.lose);
  // On the scene's root: the board's own object may be switched off under the end screens.
  BackKey& back = root.AddComponent<BackKey>();
  // Dereferences btnHome, so BuildHud must have run by now.
  back.AddScreen(level, *parts.btnHome);
  AddEndScreensTo(back, ends);
  // Comes after the screens and popups, so the fade covers them too.
  Image& fading = AddShade(root, "fading", Color::Black(), true);
  fading.GetObject().AddComponent<SceneFader>();
  parts.m_fading = Ref<Image>(fading);

  // Last, because the parts are moved away here: whatever the scene needs must be filled in before
  // this line, and nothing may be read from them after it.
  level.AddComponent<CellGameScene>(std::move(parts));
}

void RegisterLinkScenes(SceneManager& scenes) {
  const std::string name(GameConstant::SCENE_LINK_GAME);
  // Neither builder captures anything; each opening of a scene goes through the full build, and
  // the autoplay scene differs just by one added child.
  scenes.Register(name, [](Object& root) { BuildLinkGameScene(root); });
  scenes.Register(name + "-Autoplay", [](Object& root) {
    BuildLinkGameScene(root);
    root.CreateChild("autoplay").AddComponent<LinkAutoplay>();
  });
}

}  // namespace kf

/*
 * Builds the merge scene's object tree in code. References that MergeGamePlay needs are gathered
 * in one parts struct as the objects are made, and the resource holder and the controller are
 * added last, when everything they refer to exists. The troop templates sit under a hidden node
 * and go to MergeResources, while each board cell carries its own row and column.
 */
#include "modes/merge/merge_scene.h"

#include <string>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/raycast_target.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/back_key.h"
#include "ui/scene_fader.h"
#include "ui/widgets.h"
#include "modes/merge/board_ui.h"
#include "modes/merge/data/merge_rules.h"
#include "modes/merge/merge_end_screens.h"
#include "modes/merge/merge_enemy.h"
#include "modes/merge/merge_game_play.h"
#include "modes/merge/merge_resources.h"

namespace kf::merge {
namespace {

using namespace ui;

// The distance between cell centres. The cell pictures are 6 smaller, so at 180 they are 174 wide
// with a gap of 6 between neighbours.
constexpr float kCell = 180.0f;
constexpr Vec2 kBoardCentre{0.0f, 70.0f};
constexpr float kSwordManReach = 0.25f;
constexpr float kArcherReach = 2.4f;
// Ordered by the values of BoughtType: AddBuyButton indexes it with one, and the parts get a copy
// in the same order. A change in the order of that enum has to be matched here.
constexpr const char* kSprites[] = {"ui/button-disabled", "ui/button-green", "ui/button-purple"};

Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

// Effects start hidden, so a troop shows none until one is switched on.
Object& AddEffect(Object& troop, std::string name, std::string picture, Vec2 at, Vec2 size) {
  return Hidden(AddPicture(troop, std::move(name), std::move(picture), at, size).GetObject());
}

/// A troop template: the figure standing in the middle of its cell, its health bar above it and
/// its three effects.
MergeEnemyParts AddTroopParts(Object& troop, const char* playerFigure, const char* enemyFigure, float reach, Object& mainGame) {
  MergeEnemyParts parts;
  parts.effectSpawn = Ref<Object>(AddEffect(troop, "effect-spawn", "items/glow", {0.0f, -10.0f}, {200.0f, 200.0f}));
  SkeletonGraphic& figure = AddFigure(troop, "figure", playerFigure, "idle1", {0.0f, -78.0f}, {});
  figure.SetRaycastTarget(true);
  parts.figure = Ref<Object>(figure.GetObject());
  Image& bar = AddPicture(troop, "hp", "ui/bar-bg", {0.0f, 96.0f}, {112.0f, 20.0f});
  Image& fill = AddPicture(bar.GetObject(), "fill", "ui/bar-fill", {}, {104.0f, 13.0f});
  // With a horizontal fill, health can be shown through the fill amount while the picture keeps
  // its size.
  fill.SetFillMethod(FillMethod::Horizontal);
  parts.progressHp = Ref<Image>(fill);
  parts.effectMerge = Ref<Object>(AddEffect(troop, "effect-merge", "ui/rays", {0.0f, 0.0f}, {260.0f, 260.0f}));
  parts.effectBlood = Ref<Object>(AddEffect(troop, "effect-blood", "boss/blood", {0.0f, -20.0f}, {130.0f, 130.0f}));
  parts.mainGame = Ref<Object>(mainGame);
  // The enemy figure goes first here, though the parameters come the other way round; swapping the
  // two would exchange the looks of the teams.
  parts.skeletonAsset = {enemyFigure, playerFigure};
  parts.rangeAttack = reach;
  return parts;
}

Object& BuildSwordManTemplate(Object& templates, Object& mainGame) {
  Object& troop = AddNode(templates, "sword-man", {}, {150.0f, 170.0f});
  troop.AddComponent<MergeSwordMan>(AddTroopParts(troop, "troop-sword", "troop-sword-enemy", kSwordManReach, mainGame));
  return troop;
}

Object& BuildArcherTemplate(Object& templates, Object& mainGame) {
  Object& troop = AddNode(templates, "archer", {}, {150.0f, 170.0f});
  MergeEnemyParts parts = AddTroopParts(troop, "troop-archer", "troop-archer-enemy", kArcherReach, mainGame);
  // The arrow is a hidden child of the archer, outside the shared parts, so MergeArcher takes it
  // as an argument of its own.
  Object& arrow = Hidden(AddPicture(troop, "arrow", "figures/arrow", {}, {150.0f, 30.0f}).GetObject());
  troop.AddComponent<MergeArcher>(std::move(parts), Ref<Object>(arrow));
  return troop;
}

// Lays the cells row by row with row 0 at the top. Measured from the board's centre, cell (0, 0)
// lies at ((0 - 2) * 180, (2.5 - 0) * 180) = (-360, 450) and cell (5, 4) at (360, -450). Rows 3 to
// 5, the lower half, are the player's and get the blue picture.
BoardUI& BuildBoard(Object& level) {
  AddPicture(level, "board-frame", "merge/board", kBoardCentre, {kCell * kBoardColumns + 70.0f, kCell * kBoardRows + 70.0f});
  Object& board = AddNode(level, "board", kBoardCentre, {kCell * kBoardColumns, kCell * kBoardRows});
  for (int r = 0; r < kBoardRows; ++r) {
    for (int c = 0; c < kBoardColumns; ++c) {
      const bool player = r >= kBoardRows / 2;
      const Vec2 at{(float(c) - float(kBoardColumns - 1) * 0.5f) * kCell, (float(kBoardRows - 1) * 0.5f - float(r)) * kCell};
      Image& cell = AddPicture(board, "cell", player ? "merge/cell-blue" : "merge/cell-red", at, {kCell - 6.0f, kCell - 6.0f});
      cell.SetRaycastTarget(true);
      cell.GetObject().AddComponent<Block>(r, c);
    }
  }
  return board.AddComponent<BoardUI>(kBoardRows, kBoardColumns);
}

// The button starts with the background for BoughtType::Enough, the price "Free" and both icons
// hidden. The icons share one spot, so no more than one should show at a time. Their names must
// stay as they are, because TroopButton refers to the button and the price only.
TroopButton AddBuyButton(Object& bottom, std::string name, const char* figure, Vec2 at) {
  Button& button = AddPictureButton(bottom, std::move(name), kSprites[size_t(BoughtType::Enough)], at, {300.0f, 200.0f});
  Object& object = button.GetObject();
  AddFigure(object, "troop", figure, "idle1", {-70.0f, -75.0f}, {}).GetObject().Transform().localScale = {0.8f, 0.8f};
  Text& price = AddLabel(object, "price", "Free", {55.0f, -5.0f}, {170.0f, 80.0f}, {.size = 52.0f, .outline = 6.0f});
  Hidden(AddPicture(object, "icon-gold", "items/coin", {55.0f, 55.0f}, {60.0f, 60.0f}).GetObject());
  Hidden(AddPicture(object, "ads-reward", "icons/ads", {55.0f, 55.0f}, {70.0f, 70.0f}).GetObject());
  return {Ref<Button>(button), Ref<Text>(price)};
}

}  // namespace

void BuildMergeScene(Object& root) {
  const Vec2 canvas = root.GetWorld().Settings().referenceResolution;
  MergeGamePlayParts parts;
  Object& level = AddFill(root, std::string(GameConstant::SCENE_MERGE));
  AddPicture(level, "background", "merge/background", {}, canvas);

  // Positions count from the canvas centre, with y upwards. An area 360 high whose centre is 180
  // below the top edge touches that edge; the bottom area, 300 high and centred 330 above the
  // lower edge, covers the strip from 180 to 480 above it.
  AddNode(level, "merge-top", {0.0f, canvas.y * 0.5f - 180.0f}, {canvas.x, 360.0f}).AddComponent<MergeTopUI>();
  AddNode(level, "merge-bottom", {0.0f, -canvas.y * 0.5f + 330.0f}, {canvas.x, 300.0f}).AddComponent<MergeBottomUI>();
  // These areas are bare nodes without a picture, so each needs a RaycastTarget for the pointer to
  // hit it.
  for (const char* area : {"merge-top", "merge-bottom"}) level.Find(area)->AddComponent<RaycastTarget>();

  parts.boardUI = Ref<BoardUI>(BuildBoard(level));
  // Made before the templates, whose parts keep a reference to this layer.
  Object& mainGame = AddFill(level, "main-game");

  Object& hud = AddFill(level, "hud");
  parts.buttonHome = Ref<Button>(AddRoundButton(hud, "btn-home", "orange", "icons/home", "", {-430.0f, 850.0f}, 130.0f));
  parts.textLevel = Ref<Text>(AddLabel(hud, "text-level", "Level", {-90.0f, 850.0f}, {480.0f, 110.0f}, {.size = 72.0f, .outline = 7.0f}));
  Object& gold = AddNode(hud, "gold", {330.0f, 850.0f}, {300.0f, 90.0f});
  AddPicture(gold, "frame", "ui/frame-money", {}, {300.0f, 90.0f});
  AddPicture(gold, "icon", "items/coin", {-130.0f, 0.0f}, {90.0f, 90.0f});
  parts.textTotalGold = Ref<Text>(AddLabel(gold, "total", "0", {25.0f, 2.0f}, {220.0f, 80.0f}, {.size = 48.0f, .outline = 5.0f}));

  constexpr float kBottomRowHeight = 220.0f;
  // A node is placed by its centre, so half the row's height, 110, is added to rest its lower edge
  // on the safe bottom.
  Object& bottom = AddNode(hud, "bottom-ui", {0.0f, SafeBottom(level) + kBottomRowHeight * 0.5f}, {canvas.x, kBottomRowHeight});
  parts.bottomUI = Ref<Object>(bottom);
  parts.troopSwordMan = AddBuyButton(bottom, "btn-troop-sword-man", "troop-sword", {-350.0f, 0.0f});
  parts.troopArcher = AddBuyButton(bottom, "btn-troop-archer", "troop-archer", {-30.0f, 0.0f});
  parts.buttonFight = Ref<Button>(AddWideButton(bottom, "btn-fight", "red", "FIGHT", {330.0f, 0.0f}, {320.0f, 170.0f}));
  // The loop runs to the size of the destination, so kSprites needs at least as many entries; both
  // have three.
  for (size_t i = 0; i < parts.sprites.size(); ++i) parts.sprites[i] = kSprites[i];

  // Hiding the parent keeps the templates out of play while their own active flags stay on.
  Object& templates = Hidden(AddNode(level, "templates", {}));
  Object& swordMan = BuildSwordManTemplate(templates, mainGame);
  Object& archer = BuildArcherTemplate(templates, mainGame);

  Object& screens = AddFill(root, "screens");
  parts.canvasWinUI = Ref<Object>(BuildMergeEndScreen(screens, true));
  parts.canvasLoseUI = Ref<Object>(BuildMergeEndScreen(screens, false));
  BackKey& back = root.AddComponent<BackKey>();
  // On the level, back does what the home button does.
  back.AddScreen(level, *parts.buttonHome);
  // The end screens have no home button: back takes their only way on, into the merge scene again.
  for (const Ref<Object>& screen : {parts.canvasWinUI, parts.canvasLoseUI})
    if (Object* thanks = screen->Find("btn-thanks")) back.AddScreen(*screen, *thanks->GetComponent<Button>());

  // The fade starts both transparent and inactive, so it neither darkens the scene nor lies over
  // the buttons until it is needed.
  Image& fading = AddShade(root, "fading", Color::Black(), false);
  fading.SetAlpha(0.0f);
  fading.GetObject().SetActive(false);
  fading.GetObject().AddComponent<SceneFader>();
  parts.fading = Ref<Image>(fading);

  level.AddComponent<MergeResources>(Ref<Object>(swordMan), Ref<Object>(archer), MergeResources::LoadTuning());
  // Moving the parts empties them, so any new reference has to be filled in above this line.
  level.AddComponent<MergeGamePlay>(std::move(parts));
}

}  // namespace kf::merge

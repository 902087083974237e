/*
 * Builds the arena's object tree and gathers references to its parts in an ArenaSceneParts, which
 * is handed to the ArenaScene component as the last step. The helpers each make one branch, and
 * either return what they made or fill in the parts passed to them. The order of creation matters,
 * because later siblings lie over earlier ones: the ground first, then the stage, the end screens,
 * the popups and the fade. Some object names are also used to find buttons from outside, so they
 * are more than labels.
 */
#include "modes/arena/arena_scene_builder.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/widget_animation.h"
#include "ui/popup_select_mode.h"
#include "ui/idle_motion.h"
#include "ui/scene_fader.h"
#include "ui/back_key.h"
#include "ui/widgets.h"
#include "modes/arena/arena_end_screen_rules.h"
#include "modes/arena/arena_enemy_team.h"
#include "modes/arena/arena_player_team.h"
#include "modes/arena/arena_scene.h"
#include "tower/level/end_screens.h"

namespace kf {
namespace {

using namespace ui;

/// The feet line of both teams, from the screen's middle.
constexpr float kFieldY = -100.0f;
// The two sides are symmetrical: each team has 110 units between its start and its centre, and the
// centres lie 400 apart.
constexpr float kPlayerStartX = -310.0f;
constexpr float kPlayerCentreX = -200.0f;
constexpr float kEnemyStartX = 310.0f;
constexpr float kEnemyCentreX = 200.0f;
constexpr float kKingScale = 1.9f;
constexpr float kSoldierScale = 1.55f;
constexpr float kBossScale = 1.55f;
// Measured from the team's node, which itself stands at kFieldY, so the badge is 300 above the
// middle of the field and moves along with its team.
constexpr float kBadgeY = 400.0f;

/// Where the player's soldiers stand, facing right; the enemy's stand mirrored.
constexpr std::array<Vec2, kArenaSoldiers> kSoldierPlaces = {Vec2{110.0f, -40.0f}, Vec2{90.0f, 130.0f},
                                                             Vec2{20.0f, -200.0f}, Vec2{-120.0f, 120.0f}};
constexpr Vec2 kKingPlace{-60.0f, 0.0f};
constexpr Vec2 kBossPlace{60.0f, 0.0f};

// Flips x and keeps y: {110, -40} becomes {-110, -40}. The depth order, which depends on y, is
// therefore the same for both teams.
Vec2 Mirrored(Vec2 place) { return {-place.x, place.y}; }

SkeletonAnimation& AddTeamFigure(Object& team, std::string name, std::string figure, std::string animation, Vec2 at,
                                 float scale) {
  SkeletonGraphic& made = AddFigure(team, std::move(name), std::move(figure), std::move(animation), at, {});
  // The scale is positive on both axes for either team, so mirroring the places does not mirror
  // the figures themselves.
  made.GetObject().Transform().localScale = {scale, scale};
  return made;
}

// Borrowed pointers into the object tree, good while the team's node lives. The builders turn them
// into Refs straight away.
struct Badge {
  Object* box = nullptr;
  Text* text = nullptr;
};

Badge AddBadge(Object& team, std::string picture) {
  Object& box = AddPicture(team, "box-point", std::move(picture), {0.0f, kBadgeY}, {250.0f, 120.0f}).GetObject();
  Text& text = AddLabel(box, "text-point", "0", {30.0f, 4.0f}, {170.0f, 80.0f}, {.size = 60.0f, .outline = 6.0f});
  return {&box, &text};
}

/// The figures of a team go in back to front, so the nearer ones (lower on the screen) hide the
/// farther ones.
template <class Place>
std::array<int, kArenaSoldiers + 1> DepthOrder(Place placeOf) {
  // Holds the soldiers' indices 0 to 3 plus kArenaSoldiers for the leader, so that the leader is
  // sorted among his soldiers.
  std::array<int, kArenaSoldiers + 1> order{};
  for (int i = 0; i <= kArenaSoldiers; ++i) order[std::size_t(i)] = i;
  // Higher y comes first. For the player's team the heights -40, 130, -200, 120 and the king's 0
  // give the order 1, 3, king, 0, 2. A stable sort keeps figures of equal height in index order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return placeOf(a).y > placeOf(b).y; });
  return order;
}

/// The clash where the teams meet, over both of them.
Object& BuildCombatEffect(Object& battle) {
  Object& combat =
      AddPicture(battle, "effect-combat", "arena/clash", {0.0f, kFieldY + 160.0f}, {240.0f, 240.0f}).GetObject();
  combat.SetActive(false);
  // Linear easing and a restart after a full turn make the spin look unbroken, since 360 degrees
  // shows the same picture as 0.
  tween::Rotate(combat, 360.0f, 1.2f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  return combat;
}

// The clash is passed in because it belongs to the battle node: as a child of the team it would
// travel with the run to the centre. The team just keeps a reference to it.
ArenaPlayerTeam& BuildPlayerTeam(Object& battle, Object& combat) {
  Object& team = AddNode(battle, "player-team", {kPlayerStartX, kFieldY});
  ArenaPlayerTeamParts parts;
  parts.centre = {kPlayerCentreX, kFieldY};
  parts.creepStandardPositions = kSoldierPlaces;
  // Index kArenaSoldiers is the king.
  const auto placeOf = [](int i) { return i == kArenaSoldiers ? kKingPlace : kSoldierPlaces[std::size_t(i)]; };
  // Figures are created in depth order but stored by their own index, so creeps[i] always matches
  // creepStandardPositions[i]. Storing them in loop order would give the soldiers each other's
  // places.
  for (const int i : DepthOrder(placeOf)) {
    if (i == kArenaSoldiers) {
      parts.king = Ref<SkeletonAnimation>(AddTeamFigure(team, "king", "hero", "idle", kKingPlace, kKingScale));
    } else {
      SkeletonAnimation& soldier =
          AddTeamFigure(team, Concat("soldier-", i), "soldier", "idle1", kSoldierPlaces[std::size_t(i)], kSoldierScale);
      parts.creeps[std::size_t(i)] = Ref<SkeletonAnimation>(soldier);
    }
  }
  const Badge badge = AddBadge(team, "arena/badge-player");
  parts.boxPoint = Ref<Object>(badge.box);
  parts.textPoint = Ref<Text>(badge.text);
  parts.effectCombat = Ref<Object>(combat);
  Text& gain = AddLabel(team, "effect-upgrade", "+0", {0.0f, kBadgeY + 100.0f}, {300.0f, 90.0f},
                        {.size = 72.0f, .color = kGold, .outline = 8.0f});
  gain.GetObject().SetActive(false);
  parts.effectUpgrade = Ref<Object>(gain.GetObject());
  // The component comes last because the parts are moved into it, so each reference has to be
  // filled in by now.
  return team.AddComponent<ArenaPlayerTeam>(std::move(parts));
}

ArenaEnemyTeam& BuildEnemyTeam(Object& battle) {
  Object& team = AddNode(battle, "enemy-team", {kEnemyStartX, kFieldY});
  ArenaEnemyTeamParts parts;
  parts.centre = {kEnemyCentreX, kFieldY};
  const auto placeOf = [](int i) {
    // The boss's place is used as it stands, since it is already the mirror of the king's: x is 60
    // against -60.
    return i == kArenaSoldiers ? kBossPlace : Mirrored(kSoldierPlaces[std::size_t(i)]);
  };
  for (const int i : DepthOrder(placeOf)) {
    if (i == kArenaSoldiers) {
      parts.boss = Ref<SkeletonAnimation>(AddTeamFigure(team, "boss", "boss", "idle", kBossPlace, kBossScale));
    } else {
      SkeletonAnimation& creep = AddTeamFigure(team, Concat("creep-", i), "enemy", "idle1",
                                               Mirrored(kSoldierPlaces[std::size_t(i)]), kSoldierScale);
      parts.creeps[std::size_t(i)] = Ref<SkeletonAnimation>(creep);
    }
  }
  const Badge badge = AddBadge(team, "arena/badge-enemy");
  parts.boxPoint = Ref<Object>(badge.box);
  parts.textPoint = Ref<Text>(badge.text);
  return team.AddComponent<ArenaEnemyTeam>(std::move(parts));
}

// Puts both anchors on one point, so the object's offset counts from there and its size does not
// stretch with the parent. With the top left anchor, {100, -110} means 100 in from the left edge
// and 110 below the top on any screen shape.
Object& Anchored(Object& object, Vec2 anchor) {
  object.Transform().anchorMin = object.Transform().anchorMax = anchor;
  return object;
}

void BuildTopBar(Object& stage, ArenaSceneParts& parts) {
  constexpr Vec2 kTopLeft{0.0f, 1.0f};
  constexpr Vec2 kTop{0.5f, 1.0f};
  constexpr Vec2 kTopRight{1.0f, 1.0f};
  Button& home = AddRoundButton(stage, "btn-home", "orange", "icons/home", "", {100.0f, -110.0f}, 130.0f);
  // Anchored hands back the object, so the button is fetched from it again; it is the same
  // component that was just added.
  parts.btnHome = Ref<Button>(Anchored(home.GetObject(), kTopLeft).GetComponent<Button>());
  Button& replay = AddRoundButton(stage, "btn-replay", "blue", "icons/replay", "", {-100.0f, -110.0f}, 130.0f);
  parts.btnReplay = Ref<Button>(Anchored(replay.GetObject(), kTopRight).GetComponent<Button>());
  Text& level =
      AddLabel(stage, "text-level", "Level", {0.0f, -100.0f}, {600.0f, 100.0f}, {.size = 72.0f, .outline = 8.0f});
  Anchored(level.GetObject(), kTop);
  parts.textLevel = Ref<Text>(level);
  Object& gold =
      Anchored(AddPicture(stage, "gold-total", "ui/frame-money", {0.0f, -210.0f}, {300.0f, 90.0f}).GetObject(), kTop);
  AddPicture(gold, "icon", "items/coin", {-130.0f, 0.0f}, {90.0f, 90.0f});
  parts.textTotalGold =
      Ref<Text>(AddLabel(gold, "total", "0", {25.0f, 2.0f}, {220.0f, 80.0f}, {.size = 48.0f, .outline = 5.0f}));
}

WidgetAnimation::Motion HidePanel() {
  return [](Object& panel) {
    // Input is cut before the movement begins, so a tap during the slide cannot buy an upgrade or
    // ask for an advert.
    if (auto* group = panel.GetComponent<CanvasGroup>()) {
      group->SetInteractable(false);
      group->SetBlocksRaycasts(false);
    }
    // From its place at -440 the panel sinks to -600. Slide and fade both last 0.4 s, so the fade
    // that is returned ends together with the slide; keep the two lengths equal if either changes.
    tween::AnchorPosY(panel, panel.Transform().anchoredPosition.y - 160.0f, 0.4f).SetEase(Ease::InBack);
    return tween::Fade(panel, 0.0f, 0.4f).SetEase(Ease::InQuad);
  };
}

constexpr float kPanelY = -440.0f;

void BuildUpgradePanel(Object& stage, ArenaSceneParts& parts) {
  Object& panel = AddNode(stage, "panel-upgrade", {0.0f, kPanelY}, {940.0f, 300.0f});
  // HidePanel looks for this group to switch off input; without it the buttons would still react
  // while the panel leaves.
  panel.AddComponent<CanvasGroup>();
  panel.AddComponent<WidgetAnimation>().Set(std::string(ArenaScene::ANIM_PANEL_UPGRADE_HIDE), HidePanel());
  AddPicture(panel, "frame", "ui/panel-light", {}, {940.0f, 300.0f});
  AddPicture(panel, "icon-sword", "icons/sword", {-150.0f, 85.0f}, {90.0f, 90.0f});
  parts.textDamagePlus = Ref<Text>(AddLabel(panel, "text-damage-plus", "+0 DMG", {40.0f, 88.0f}, {420.0f, 80.0f},
                                            {.size = 58.0f, .color = kGold, .outline = 7.0f}));

  // The green picture is just the first state, as ShowButtonBuy picks the right one when the scene
  // starts. ArenaPlayer finds this button by its name, so renaming it would stop simulated
  // purchases.
  Button& buy = AddPictureButton(panel, "btn-buy", parts.btnImgData.enableGreen, {-215.0f, -45.0f}, {400.0f, 150.0f});
  AddPicture(buy.GetObject(), "icon-coin", "items/coin", {-120.0f, 6.0f}, {90.0f, 90.0f});
  parts.textGoldUpgrade = Ref<Text>(AddLabel(buy.GetObject(), "text-gold-upgrade", "0", {40.0f, 8.0f}, {240.0f, 90.0f},
                                             {.size = 60.0f, .outline = 7.0f}));
  parts.btnBuy = Ref<Button>(buy);

  Button& watch =
      AddPictureButton(panel, "btn-watch-ads", parts.btnImgData.enableOrange, {215.0f, -45.0f}, {400.0f, 150.0f});
  AddPicture(watch.GetObject(), "icon-ads", "icons/ads", {-120.0f, 6.0f}, {100.0f, 100.0f});
  AddLabel(watch.GetObject(), "text", "FREE", {40.0f, 8.0f}, {240.0f, 90.0f}, {.size = 60.0f, .outline = 7.0f});
  parts.btnWatchAds = Ref<Button>(watch);
  parts.panelUpgrade = Ref<Object>(panel);
}

}  // namespace

void BuildArenaScene(Object& root) { BuildArenaSceneOf(root, LoadArenaLevels(MainModel::GetAssets())); }

// An empty list is accepted, because ArenaScene::Start then adds a default record.
void BuildArenaSceneOf(Object& root, std::vector<ArenaLevelConfig> levels) {
  Object& arena = AddFill(root, std::string(GameConstant::SCENE_ARENA));
  ArenaSceneParts parts;
  // The ground lies outside the stage, so it stays visible behind the end screens when the stage
  // is hidden. It takes no raycasts and leaves taps to the buttons.
  AddFill(arena, "background").AddComponent<Image>(ImageDef{.picture = "arena/ground", .raycastTarget = false});

  Object& stage = AddFill(arena, "stage");
  parts.stage = Ref<Object>(stage);
  Object& battle = AddFill(stage, "battle");
  // Made before the teams because the player's team needs a reference to it, which would leave it
  // underneath them without the reordering below.
  Object& combat = BuildCombatEffect(battle);
  parts.playerTeam = Ref<ArenaPlayerTeam>(BuildPlayerTeam(battle, combat));
  parts.enemyTeam = Ref<ArenaEnemyTeam>(BuildEnemyTeam(battle));
  combat.SetAsLastSibling();  // the clash shows over both teams
  BuildTopBar(stage, parts);
  BuildUpgradePanel(stage, parts);
  // Clear of the banner even at the top of its pulse.
  Object& fight = AddNode(stage, "fight", {0.0f, SafeBottom(arena) + 100.0f}, {520.0f, 170.0f});
  fight.AddComponent<IdleMotion>(IdleMotionDef{.kind = IdleKind::Pulse, .amount = 0.045f, .period = 1.3f});
  Button& fightButton = AddLabelledButton(fight, "btn-fight", "ui/button-red", "FIGHT", {}, {520.0f, 170.0f});
  parts.btnFight = Ref<Button>(fightButton);
  // As the last child of the stage it covers Fight, the top bar and the panel. It stays off until
  // WinFight or LoseFight needs the input held back.
  parts.blockInput = Ref<Object>(AddShade(stage, "block-input", Color::Clear(), true).GetObject());
  parts.blockInput->SetActive(false);

  // Screens and popups are siblings of the stage, not children, or they would vanish when the
  // stage is hidden.
  Object& screens = AddFill(arena, "screens");
  Object& popups = AddFill(arena, "popups");
  PopupManager& manager = popups.AddComponent<PopupManager>();
  const EndScreens ends = BuildEndScreens(screens, popups, manager, ArenaEndScreenRules());
  parts.screenWin = Ref<Object>(ends.win);
  parts.screenLose = Ref<Object>(ends.lose);
  manager.Register(PopupType::SelectMode, BuildPopupSelectMode(popups));
  BackKey& back = arena.AddComponent<BackKey>();
  // On the arena screen the back key is tied to the home button, so BuildTopBar must have set
  // btnHome before this dereference.
  back.AddScreen(arena, *parts.btnHome);
  AddEndScreensTo(back, ends);

  // Created after the popups, so the fade covers them as well as the field.
  Image& fade = AddShade(arena, "fading", Color::Black(), false);
  parts.fading = Ref<SceneFader>(fade.GetObject().AddComponent<SceneFader>());

  arena.AddComponent<ArenaScene>(std::move(parts), std::move(levels));
}

}  // namespace kf

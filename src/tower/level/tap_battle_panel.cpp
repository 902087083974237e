/*
 * Builds the object tree of the tap duel and hands its moving parts to one ActionTapBattle. Three
 * siblings hang under a full-size holder: the tap catcher, the bar panel and the opening overlay.
 * Each starts inactive while the holder stays active, and TapBattleParts collects references to
 * them as they are made, for the component that goes on the holder at the end.
 */
#include "tower/level/tap_battle_panel.h"

#include "engine/core/object.h"
#include "engine/input/raycast_target.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/tap_battle/action_tap_battle.h"
#include "tower/tap_battle/input_tap_battle.h"
#include "ui/widgets.h"

namespace kf {
namespace {

using namespace ui;

constexpr Vec2 kBarSize{640.0f, 64.0f};
/// From the screen's top edge, below the level's title; it slides in from above the screen.
constexpr float kPanelY = -420.0f;

// Both bars share this position, size and fill origin, so their fill amounts can be compared along
// the same 640 units.
Image& Bar(Object& panel, std::string name, std::string picture) {
  Image& bar = AddPicture(panel, std::move(name), std::move(picture), {0.0f, -10.0f}, kBarSize);
  bar.SetFillMethod(FillMethod::Horizontal, 0);
  return bar;
}

}  // namespace

ActionTapBattle& BuildTapBattlePanel(Object& parent) {
  Object& holder = AddFill(parent, "tap-battle");
  TapBattleParts parts;

  Object& input = AddFill(holder, "input-tap-battle");
  // The catcher's own object is given no picture, so this component is what makes it a target for
  // taps.
  input.AddComponent<RaycastTarget>();
  input.AddComponent<InputTapBattle>();
  AddLabel(input, "text", "Tap fast!", {0.0f, 260.0f}, {800.0f, 110.0f}, {.size = 84.0f, .color = kGold});
  input.SetActive(false);
  parts.inputTapBattle = Ref<Object>(input);

  Object& panel = AddNode(holder, "tap-battle-panel", {0.0f, kPanelY}, {900.0f, 250.0f});
  // Anchored to the middle of the top edge, so kPanelY keeps the same distance from the top on
  // screens of different heights.
  panel.Transform().anchorMin = panel.Transform().anchorMax = {0.5f, 1.0f};
  AddPicture(panel, "frame", "ui/panel-light", {}, {900.0f, 250.0f});
  AddLabel(panel, "title", "Duel!", {0.0f, 78.0f}, {600.0f, 80.0f}, {.size = 60.0f, .color = kGold});
  // 20 units larger each way than the bar, 660 by 84, which leaves a rim of 10 on every side.
  AddPicture(panel, "bar-bg", "ui/bar-bg", {0.0f, -10.0f}, kBarSize + Vec2{20.0f, 20.0f});
  // The boss's bar is added before the hero's because the hero's share has to lie over it.
  parts.barBoss = Ref<Image>(Bar(panel, "bar-boss", "ui/bar-fill-red"));
  parts.barHero = Ref<Image>(Bar(panel, "bar-hero", "ui/bar-fill-hero"));
  AddPicture(panel, "icon-hero", "icons/shield", {-380.0f, -10.0f}, {110.0f, 110.0f});
  AddPicture(panel, "icon-boss", "icons/boss", {380.0f, -10.0f}, {110.0f, 110.0f});
  // The marker is a plain node with the picture as its child, so moving the node carries the icon
  // along. It starts at x 0, the middle of the bar.
  Object& marker = AddNode(panel, "icon-battle", {0.0f, -10.0f}, {120.0f, 120.0f});
  AddPicture(marker, "icon", "icons/sword", {}, {120.0f, 120.0f});
  parts.iconBattle = Ref<Object>(marker);
  AddLabel(panel, "hint", "Push the bar to your side", {0.0f, -92.0f}, {760.0f, 50.0f},
           {.size = 34.0f, .color = kInk, .outline = 0.0f});
  panel.SetActive(false);
  parts.objectBattle = Ref<Object>(panel);

  Image& overlay = AddShade(holder, "tap-to-attack", Color::Black(), true);
  // The button sits on the shade itself, so a tap need not hit the hand or the label.
  Button& button = overlay.GetObject().AddComponent<Button>();
  AddFigure(overlay.GetObject(), "hand", "hand", "click3", {40.0f, -420.0f}, {});
  AddLabel(overlay.GetObject(), "text", "Tap to attack!", {0.0f, -160.0f}, {900.0f, 120.0f}, {.size = 90.0f, .color = kGold});
  overlay.GetObject().SetActive(false);
  parts.tapToAttack = Ref<Image>(overlay);
  parts.tapToAttackButton = Ref<Button>(button);

  // Added last, because the parts are moved into it and must be complete by then.
  return holder.AddComponent<ActionTapBattle>(std::move(parts));
}

}  // namespace kf

/*
 * Builds the win and lose screens as hidden object trees and hands their pieces to the WinUI and
 * LoseUI components that run them. Each builder creates nodes from back to front, collects
 * references in a parts struct, and adds the controlling component last, when the struct is
 * complete. The mode's EndScreenRules decide which optional meters and popups are built; popups
 * are registered with the PopupManager at once. The back key and the fade on leaving find their
 * targets later, by object name and by component, so those names and components are part of the
 * contract.
 */
#include "tower/level/popup_free_skin_meme.h"
#include "tower/level/end_screens.h"

#include "tower/level/level_popups.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/popup_manager.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/tween/tweens.h"
#include "services/ads_manager.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/level_milestone.h"
#include "tower/level/meters/meter_prefabs.h"
#include "tower/level/meters/process_unlock_boss_girl.h"
#include "ui/back_key.h"
#include "ui/money_box.h"
#include "ui/scene_fader.h"
#include "ui/widgets.h"
#include "tower/level/arrow_spin_bonus_gold.h"
#include "tower/level/lose_ui.h"
#include "tower/level/win_ui.h"

namespace kf {
namespace {

using namespace ui;

// Used both for the cover's SceneFader and for the WinUI and LoseUI components, so the two agree
// on how long a fade lasts.
constexpr float kFadeSeconds = 1.0f;
constexpr Color kWinShade = Color::Hex(0x1d1440, 0.92f);
constexpr Color kLoseShade = Color::Hex(0x2a1024, 0.92f);
constexpr float kMoneyRow = 860.0f;
constexpr float kHeaderY = 740.0f;
// The buttons' rows stand on the banner's strip; the wheel sits above the upper row.
constexpr float kBottomRowLift = 70.0f;
constexpr float kRowStep = 132.0f;
constexpr float kWheelLift = 100.0f;
constexpr float kCellRadius = 230.0f;
// Serves as the spacing between cells and as the width of each cell, which is why neighbouring
// cells meet without gaps.
constexpr float kCellDegrees = 30.0f;
constexpr std::array<int32_t, 5> kMultipliers = {2, 3, 5, 3, 2};

Object& Full(Object& parent, std::string name) { return AddFill(parent, std::move(name)); }

// Returns its argument so that an object can be built, hidden and stored in one expression.
Object& Hidden(Object& object) {
  object.SetActive(false);
  return object;
}

Text& AddHeader(Object& parent, Color ribbon) {
  Image& header = AddPicture(parent, "header", "ui/popup-header", {0.0f, kHeaderY}, {720.0f, 185.0f});
  header.SetColor(ribbon);
  return AddLabel(parent, "text-level", "Level", {0.0f, kHeaderY + 10.0f}, {620.0f, 110.0f}, {.size = 80.0f, .outline = 8.0f});
}

// The pivot is at the bottom centre, so the position means the feet and a larger scale grows the
// figure upwards and sideways from there. The figure takes no raycasts, which leaves taps to the
// controls around it.
SkeletonGraphic& AddCharacter(Object& parent, Vec2 feet, std::string animation, float scale) {
  Object& node = AddNode(parent, "character", feet);
  node.Transform().pivot = {0.5f, 0.0f};
  node.Transform().localScale = {scale, scale};
  SkeletonAnimationDef def;
  def.figure = "hero";
  def.animation = std::move(animation);
  def.raycastTarget = false;
  return node.AddComponent<SkeletonGraphic>(def);
}

// Starts at alpha 0 so the screen is visible when shown. The SceneFader sits on the same object as
// the image because LeaveThroughFade looks for it there.
Image& AddFading(Object& screen) {
  Image& fading = AddShade(screen, "fading", Color::Black(), false);
  fading.SetAlpha(0.0f);
  fading.GetObject().AddComponent<SceneFader>(kFadeSeconds);
  return fading;
}

Object& AddFlyingTemplate(Object& parent, std::string name, std::string picture, Vec2 at, Vec2 size) {
  Image& image = AddPicture(parent, std::move(name), std::move(picture), at, size);
  return Hidden(image.GetObject());
}

// Hides the arrow's parent, the whole wheel, rather than the arrow alone, and passes that parent
// out so the caller can show it again.
ArrowSpinBonusGold& AddWheel(Object& screen, Vec2 hub, Object*& wheelOut) {
  ArrowSpinBonusGold& arrow = AddBonusWheel(screen, hub);
  wheelOut = &Hidden(*arrow.GetObject().Parent());
  return arrow;
}

}  // namespace

// The returned arrow is a direct child of the wheel node, and AddWheel relies on that to reach and
// hide the whole wheel. The wheel itself is left active here.
ArrowSpinBonusGold& AddBonusWheel(Object& screen, Vec2 hub) {
  Object& wheel = AddNode(screen, "spin-bonus-gold", hub);
  AddPicture(wheel, "plate", "ui/panel-light", {0.0f, 190.0f}, {640.0f, 240.0f});
  std::vector<ArrowCell> cells;
  // Centres the fan on straight up: five cells at 30 degrees give 30 * 4 / 2 = 60, so the centres
  // lie at 60, 30, 0, -30 and -60.
  const float first = kCellDegrees * float(kMultipliers.size() - 1) / 2.0f;
  for (size_t i = 0; i < kMultipliers.size(); ++i) {
    const float degrees = first - kCellDegrees * float(i);
    const float radians = DegToRad(degrees);
    // Angles are measured from straight up, positive to the left. At 60 degrees the cell lands
    // near (-199, 115), at 0 exactly above the hub at (0, 230).
    const Vec2 at{-std::sin(radians) * kCellRadius, std::cos(radians) * kCellRadius};
    // White numbers need a dark ground: each sits on a badge, the best one on an orange one.
    const bool best = kMultipliers[i] == *std::max_element(kMultipliers.begin(), kMultipliers.end());
    AddPicture(wheel, Concat("badge-", i), best ? "ui/button-round-orange" : "ui/button-round-blue", at, {108.0f, 108.0f});
    Text& label =
        AddLabel(wheel, Concat("cell-", i), Concat("x", kMultipliers[i]), at, {110.0f, 70.0f}, {.size = 52.0f, .outline = 6.0f});
    // Each cell spans half a step to either side of its centre: the first covers 45 to 75 degrees,
    // the middle one -15 to 15. These bounds use the same angles as the placement, so changing one
    // without the other would make the arrow pay for a cell it does not point at.
    cells.push_back({kMultipliers[i], Ref<Text>(label), degrees - kCellDegrees / 2.0f, degrees + kCellDegrees / 2.0f});
  }
  // Pivoting at the bottom centre makes the arrow turn about the hub instead of about its own
  // middle.
  Object& arrow = AddNode(wheel, "arrow-spin", {}, {60.0f, 190.0f});
  arrow.Transform().pivot = {0.5f, 0.0f};
  // Placed from the middle of the arrow's rectangle, so its tail sits on the hub.
  Image& picture = AddPicture(arrow, "picture", "ui/arrow", {0.0f, 15.0f}, {200.0f, 64.0f});
  // The picture is 200 wide and 64 high, so a quarter turn stands it along the arrow's length.
  picture.GetObject().Transform().localRotation = 90.0f;
  AddPicture(wheel, "hub", "ui/button-round-orange", {}, {64.0f, 64.0f});
  return arrow.AddComponent<ArrowSpinBonusGold>(std::move(cells));
}

namespace {

// Sibling order matters: the shade goes in first, and the input blocker, the flying layer and the
// fade cover go in last, so they lie above the buttons. Popups go under popupParent, outside the
// screen.
Object& BuildWinScreen(Object& parent, Object& popupParent, PopupManager& popups, const EndScreenRules& rules) {
  Object& screen = Hidden(Full(parent, "screen-win"));
  AddShade(screen, "shade", kWinShade, true);
  WinUIParts parts;

  // Both rows are measured from the safe bottom edge. If that edge is at -900, the rows stand at
  // -830 and -698, and the wheel's hub at -598.
  const float bottomRow = SafeBottom(screen) + kBottomRowLift;
  const float upperRow = bottomRow + kRowStep;
  Object& rays = Hidden(AddPicture(screen, "effect-win", "ui/rays", {0.0f, 520.0f}, {980.0f, 980.0f}).GetObject());
  parts.effectWin = Ref<Object>(rays);
  const MoneyBox money = AddMoneyBox(screen, {.position = {0.0f, kMoneyRow}});
  parts.textGoldTotal = Ref<Text>(money.gold.text);
  parts.totalGoldPosition = Ref<Object>(money.gold.icon);
  parts.textDiamondTotal = Ref<Text>(money.diamond.text);
  parts.totalDiamondPosition = Ref<Object>(money.diamond.icon);
  parts.textLevel = Ref<Text>(AddHeader(screen, Color::White()));
  parts.character = Ref<SkeletonAnimation>(AddCharacter(screen, {0.0f, 380.0f}, "win", 1.6f));

  AddPicture(screen, "icon-gold-plus", "items/coin", {-170.0f, 320.0f}, {80.0f, 80.0f});
  parts.textGoldPlus = Ref<Text>(AddLabel(screen, "text-gold-plus", "+0", {-50.0f, 320.0f}, {170.0f, 70.0f},
                                          {.size = 54.0f, .outline = 6.0f, .align = TextAlign::Left}));
  AddPicture(screen, "icon-diamond-plus", "items/diamond", {90.0f, 320.0f}, {80.0f, 80.0f});
  parts.textDiamondPlus = Ref<Text>(AddLabel(screen, "text-diamond-plus", "+0", {200.0f, 320.0f}, {150.0f, 70.0f},
                                             {.size = 54.0f, .outline = 6.0f, .align = TextAlign::Left}));
  parts.keyCount = Ref<KeyCount>(BuildKeyCountMeter(screen, {0.0f, 230.0f}));
  parts.levelProcess = Ref<LevelMilestone>(BuildLevelMilestone(screen, {0.0f, 50.0f}));
  // When the rule is off the reference stays empty, so code using unlockBossGirl has to allow for
  // that.
  if (rules.bossGirlMeter) parts.unlockBossGirl = Ref<ProcessUnlockBossGirl>(BuildBossGirlMeter(screen, {-400.0f, 420.0f}));
  const FreeSkinMeter freeSkin = BuildFreeSkinProgress(screen, {0.0f, -140.0f}, popupParent);
  popups.Register(PopupType::FreeSkin, freeSkin.popup);
  if (rules.firstLevelExtras) popups.Register(PopupType::FreeSkinMeme, BuildPopupFreeSkinMeme(popupParent));

  Object* wheel = nullptr;
  parts.arrowSpinBonusGold = Ref<ArrowSpinBonusGold>(AddWheel(screen, {0.0f, upperRow + kWheelLift}, wheel));
  parts.spinBonusGold = Ref<Object>(wheel);

  // Built with an empty caption because the icon, the amount and the coin are laid out inside it.
  // It starts hidden, as does the next button below.
  Button& bonus = AddWideButton(screen, "btn-bonus-gold", "green", "", {0.0f, upperRow}, {480.0f, 130.0f});
  Object& bonusObject = bonus.GetObject();
  parts.iconAds = Ref<Object>(AddPicture(bonusObject, "icon-ads", "icons/ads", {-165.0f, 4.0f}, {100.0f, 100.0f}).GetObject());
  parts.textGoldBonus = Ref<Text>(AddLabel(bonusObject, "text-gold-bonus", "0", {20.0f, 6.0f}, {220.0f, 90.0f}, {.size = 60.0f}));
  AddPicture(bonusObject, "icon-coin", "items/coin", {165.0f, 4.0f}, {80.0f, 80.0f});
  AddTutorialHand(bonusObject);
  Hidden(bonusObject);
  parts.btnBonusGold = Ref<Button>(bonus);

  Button& next = AddWideButton(screen, "btn-next", "orange", "Next", {0.0f, bottomRow}, {360.0f, 110.0f});
  Hidden(next.GetObject());
  parts.btnNext = Ref<Button>(next);
  // The name "btn-home" is what AddEndScreensTo searches for; renaming it would silently leave
  // this screen out of the back key.
  parts.btnHome = Ref<Button>(AddRoundButton(screen, "btn-home", "blue", "icons/home", "", {-400.0f, bottomRow}, 120.0f));
  parts.btnArena = Ref<Button>(AddRoundButton(screen, "btn-arena", "orange", "icons/arena", "", {400.0f, bottomRow}, 120.0f));
  parts.btnLink = Ref<Button>(AddRoundButton(screen, "btn-link", "green", "icons/link", "", {-400.0f, upperRow}, 120.0f));
  parts.btnSelectMode = Ref<Button>(AddRoundButton(screen, "btn-select-mode", "blue", "icons/spin", "", {400.0f, upperRow}, 120.0f));

  parts.objectGold = Ref<Object>(AddFlyingTemplate(screen, "coin", "items/coin", {-170.0f, 240.0f}, {80.0f, 80.0f}));
  parts.objectDiamond = Ref<Object>(AddFlyingTemplate(screen, "diamond", "items/diamond", {90.0f, 240.0f}, {80.0f, 80.0f}));
  parts.objectGoldAds = Ref<Object>(AddFlyingTemplate(screen, "coin-bonus", "items/coin", {0.0f, upperRow}, {80.0f, 80.0f}));
  // The money box's gold text and icon are handed to the piggy bank, so both work on the same
  // total display.
  if (rules.towerProgressExtras) {
    Object& piggyLayer = AddNode(screen, "piggy", {});
    const PiggyBankMeter piggy = BuildPiggyBank(piggyLayer, {400.0f, 420.0f}, popupParent, false, {money.gold.text, money.gold.icon});
    popups.Register(PopupType::PiggyBank, piggy.popup);
    popups.Register(PopupType::RateUs, BuildPopupRateUs(popupParent));
  }
  // Invisible but a raycast target: once activated it swallows taps meant for the buttons built
  // before it.
  parts.blockInput = Ref<Object>(Hidden(AddShade(screen, "block-input", Color::Clear(), true).GetObject()));
  parts.canvas = Ref<Object>(Full(screen, "flying"));
  parts.fading = Ref<Image>(AddFading(screen));
  // The parts are moved away here, so nothing may read them after this line.
  screen.AddComponent<WinUI>(std::move(parts), rules, kFadeSeconds);
  return screen;
}

// Follows the win screen's pattern with fewer parts. It registers no popups, which is why it needs
// neither popupParent nor the manager.
Object& BuildLoseScreen(Object& parent, const EndScreenRules& rules) {
  Object& screen = Hidden(Full(parent, "screen-lose"));
  AddShade(screen, "shade", kLoseShade, true);
  LoseUIParts parts;
  const MoneyBox money = AddMoneyBox(screen, {.position = {0.0f, kMoneyRow}});
  parts.textGoldTotal = Ref<Text>(money.gold.text);
  parts.textDiamondTotal = Ref<Text>(money.diamond.text);
  parts.textLevel = Ref<Text>(AddHeader(screen, Color::Hex(0xb2b7c3)));
  AddLabel(screen, "defeat", "Defeated", {0.0f, 620.0f}, {700.0f, 90.0f}, {.size = 64.0f, .color = Color::Hex(0xff8d84), .outline = 7.0f});
  // Lying down the figure reaches left of its feet; its middle is kept on the screen's.
  parts.character = Ref<SkeletonAnimation>(AddCharacter(screen, {170.0f, 160.0f}, "nga_2", 1.9f));

  const float homeRow = SafeBottom(screen) + kBottomRowLift;
  Button& skip = AddWideButton(screen, "btn-skip", "orange", "Skip", {0.0f, homeRow + 325.0f}, {460.0f, 150.0f});
  AddPicture(skip.GetObject(), "icon-ads", "icons/ads", {-150.0f, 4.0f}, {90.0f, 90.0f});
  // Shifts the caption right to make room for the advert icon. The result of Find is used
  // unchecked, so the wide button has to keep a child called "text".
  skip.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  parts.btnSkip = Ref<Button>(skip);
  Button& replay = AddWideButton(screen, "btn-replay", "green", "Replay", {0.0f, homeRow + 155.0f}, {460.0f, 150.0f});
  Hidden(replay.GetObject());
  parts.btnReplay = Ref<Button>(replay);
  parts.btnHome = Ref<Button>(AddRoundButton(screen, "btn-home", "blue", "icons/home", "", {0.0f, homeRow}, 120.0f));
  parts.fading = Ref<Image>(AddFading(screen));
  screen.AddComponent<LoseUI>(std::move(parts), rules, kFadeSeconds);
  return screen;
}

}  // namespace

EndScreens BuildEndScreens(Object& parent, Object& popupParent, PopupManager& popups, const EndScreenRules& rules) {
  EndScreens screens;
  screens.win = &BuildWinScreen(parent, popupParent, popups, rules);
  screens.lose = &BuildLoseScreen(parent, rules);
  return screens;
}

EndScreens BuildEndScreens(Object& parent, Object& popupParent, PopupManager& popups, ModeType mode) {
  return BuildEndScreens(parent, popupParent, popups, EndScreenRulesFor(mode));
}

// Looks the button up by name and skips a null screen, a screen without that object, or an object
// without a Button.
void AddEndScreensTo(BackKey& back, const EndScreens& screens) {
  for (Object* screen : {screens.lose, screens.win}) {
    Object* home = screen ? screen->Find("btn-home") : nullptr;
    if (Button* button = home ? home->GetComponent<Button>() : nullptr) back.AddScreen(*screen, *button);
  }
}

// An empty cover reference and a cover without a SceneFader are treated alike: the action runs
// before this function returns. Callers therefore cannot count on it being deferred. Without a
// fader, an empty action is simply not called.
void LeaveThroughFade(const Ref<Image>& fading, float seconds, std::function<void()> then) {
  SceneFader* fader = fading ? fading->GetObject().GetComponent<SceneFader>() : nullptr;
  if (fader) {
    fader->FadeOut(std::move(then), seconds);
  } else if (then) {
    then();
  }
}


}  // namespace kf

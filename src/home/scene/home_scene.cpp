/*
 * Builds the whole home screen under one "Home" object: backdrop, hero, money box, button columns,
 * popups, back key and fade. Each helper adds its piece and either returns it or writes references
 * into MainSceneParts, which is moved into the MainScene component near the end. The order of
 * calls matters twice over: later pieces use objects made earlier, and later siblings are drawn
 * over earlier ones. Popups are built first and registered with the scene once it exists.
 */
#include "home/scene/home_scene.h"

#include <algorithm>
#include <string>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/input/raycast_target.h"
#include "engine/log/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ad_types.h"
#include "ui/widget_animation.h"
#include "home/collection/popup_collection_boss.h"
#include "home/collection/progress_collection_boss_ui.h"
#include "home/popups/cheat_test_game.h"
#include "home/popups/popup_cheat.h"
#include "home/popups/popup_level_select.h"
#include "ui/popup_select_mode.h"
#include "home/popups/popup_setting.h"
#include "home/challenge/popup_challenge.h"
#include "home/scene/home_piggy_bank.h"
#include "home/shop/popup_skin.h"
#include "ui/back_key.h"
#include "ui/money_box.h"
#include "ui/widgets.h"
#include "ui/idle_motion.h"
#include "ui/turning_rays.h"
#include "home/scene/main_scene.h"
#include "ui/scene_fader.h"

namespace kf {

namespace GC = GameConstant;
using namespace ui;

namespace {

// The columns are 180 wide, so at 425 from the centre their outer edge is at 515, inside the 540
// that half of a 1080 wide screen allows.
constexpr float kColumnX = 425.0f;
constexpr float kColumnTop = 470.0f;
constexpr float kColumnStep = 170.0f;

// Rows count downwards from 0: Row(0) is 470, Row(1) is 300 and Row(5) is -380.
float Row(int index) { return kColumnTop - kColumnStep * float(index); }

std::string BackgroundPicture() {
  // A stored index outside the range falls back to the nearest picture: a negative one gives
  // "bgs/bg-0" and one that is too large gives the last. std::clamp needs the upper bound to be no
  // less than 0, so there must be at least one background.
  const int32_t index = std::clamp<int32_t>(MainModel::backgroundIndex, 0, GC::MAX_BACKGROUND_INGAME - 1);
  return Concat("bgs/bg-", index);
}

void BuildBackdrop(Object& home) {
  AddFill(home, "background").AddComponent<Image>(ImageDef{.picture = BackgroundPicture(), .raycastTarget = false});
  // Covers y 810 to 960, the strip in which the money box and the settings button are centred at
  // 885.
  Image& top = AddPicture(home, "top-shade", "", {0.0f, 885.0f}, {1080.0f, 150.0f});
  top.SetColor(Color::Hex(0x2b2145, 0.35f));
}

/// The title, and under it the hero on his podium in a turning glow; returns the hero.
SkeletonAnimation& BuildStage(Object& home) {
  // BuildHomeScene finds this node again by the name "stage". It holds the rays, the podium and
  // the hero; the title goes on home, so it isn't affected by what is done to the stage.
  Object& stage = AddNode(home, "stage", {0.0f, -40.0f}, {700.0f, 760.0f});
  AddTurningRays(stage, "rays", {.position = {0.0f, 160.0f}, .size = {760.0f, 760.0f}, .alpha = 0.45f, .secondsPerTurn = 24.0f});
  AddPicture(stage, "podium", "ui/podium-used", {0.0f, -200.0f}, {460.0f, 215.0f});

  Object& hero = AddNode(stage, "character", {0.0f, -170.0f});
  hero.Transform().localScale = {2.6f, 2.6f};
  SkeletonAnimationDef figure;
  figure.figure = "hero";
  figure.animation = "idle";
  // The hero is only shown, so he doesn't catch taps meant for something else.
  figure.raycastTarget = false;
  SkeletonAnimation& made = hero.AddComponent<SkeletonGraphic>(figure);

  AddLabel(home, "title", "KEEPFALL", {0.0f, 690.0f}, {700.0f, 170.0f},
           {.size = 132.0f, .color = kGold, .outline = 12.0f});
  return made;
}

// The returned box also carries the gold label and icon, which the piggy bank needs later as the
// target of its payout.
MoneyBox BuildMoneyBox(Object& home) {
  const MoneyBox made = AddMoneyBox(
      home, {.position = {-175.0f, 885.0f}, .goldX = -160.0f, .diamondX = 175.0f, .iconSize = 104.0f});
  made.box->AddComponent<IdleMotion>(IdleMotionDef{.kind = IdleKind::Pulse, .amount = 0.025f, .period = 2.4f});
  return made;
}

// Gives the button group its two named animations, stored under the MainScene constants. Both act
// on the CanvasGroup added here, so one fade covers every button below the group.
void AddButtonMotions(Object& group) {
  group.AddComponent<CanvasGroup>();
  WidgetAnimation& animation = group.AddComponent<WidgetAnimation>();
  animation.Set(std::string(MainScene::ANIM_HOME_BUTTONS_OUT), [](Object& target) {
    if (auto* buttons = target.GetComponent<CanvasGroup>()) {
      // Input is cut before the fade starts, so a second tap during the 0.3 seconds can't reach a
      // button that is on its way out.
      buttons->SetInteractable(false);
      buttons->SetBlocksRaycasts(false);
    }
    return tween::Fade(target, 0.0f, 0.3f).SetEase(Ease::OutQuad);
  });
  animation.Set(std::string(MainScene::ANIM_HOME_BUTTONS_IN), [](Object& target) {
    if (auto* buttons = target.GetComponent<CanvasGroup>()) {
      // Input returns as the fade in begins, not at its end, so the buttons answer while still
      // partly transparent.
      buttons->SetInteractable(true);
      buttons->SetBlocksRaycasts(true);
    }
    return tween::Fade(target, 1.0f, 0.3f).SetEase(Ease::OutQuad);
  });
}

// The phase is added to the period and isn't a starting offset: the left column gets 2.6 and the
// right one 2.9, so they drift in and out of step and don't bob as one.
Object& AddColumn(Object& group, const char* name, float x, float phase) {
  Object& column = AddNode(group, name, {x, 0.0f}, {180.0f, 1200.0f});
  column.AddComponent<IdleMotion>(IdleMotionDef{.kind = IdleKind::Bob, .amount = 10.0f, .period = 2.6f + phase});
  return column;
}

// Builds both columns and the play button under one group, so they fade together. Row(0) of the
// left column is left free here; the piggy bank takes it later.
void BuildButtons(Object& home, MainSceneParts& parts) {
  Object& group = AddFill(home, "group-btn");
  AddButtonMotions(group);
  parts.groupBtn = Ref<Object>(group);

  Object& left = AddColumn(group, "left", -kColumnX, 0.0f);
  Button& skin = AddRoundButton(left, "btn-skin", "orange", "icons/skin", "SKINS", {0.0f, Row(1)});
  AddTutorialHand(skin.GetObject());
  parts.btnSkin = Ref<Button>(skin);
  // The holder sways and the button hangs inside it, so this motion adds to the bobbing of the
  // column. parts keeps the holder and the button separately.
  Object& challengeHolder = AddNode(left, "challenge", {0.0f, Row(2)}, {140.0f, 140.0f});
  challengeHolder.AddComponent<IdleMotion>(IdleMotionDef{.kind = IdleKind::Sway, .amount = 5.0f, .period = 1.4f});
  parts.challenge = Ref<Object>(challengeHolder);
  parts.btnChallenge =
      Ref<Button>(AddRoundButton(challengeHolder, "btn-challenge", "orange", "icons/challenge", "CHALLENGE", {}));
  parts.btnCollectionBoss =
      Ref<Button>(AddRoundButton(left, "btn-collection-boss", "orange", "icons/boss", "BOSSES", {0.0f, Row(3)}));
  parts.btnOfferWall =
      Ref<Button>(AddRoundButton(left, "btn-offer-wall", "green", "icons/offer-wall", "FREE", {0.0f, Row(4)}));
  skin.GetObject().SetAsLastSibling();  // its tutorial hand points over the button below

  Object& right = AddColumn(group, "right", kColumnX, 0.3f);
  parts.btnLevelList =
      Ref<Button>(AddRoundButton(right, "btn-level-list", "blue", "icons/trophy", "LEVELS", {0.0f, Row(0)}));
  parts.btnModes = Ref<Button>(AddRoundButton(right, "btn-modes", "blue", "icons/spin", "MODES", {0.0f, Row(1)}));
  parts.btnArena = Ref<Button>(AddRoundButton(right, "btn-arena", "blue", "icons/arena", "ARENA", {0.0f, Row(2)}));
  parts.btnLink = Ref<Button>(AddRoundButton(right, "btn-link", "blue", "icons/link", "LINK", {0.0f, Row(3)}));
  parts.btnHalloween =
      Ref<Button>(AddRoundButton(right, "btn-halloween", "orange", "icons/halloween", "HALLOWEEN", {0.0f, Row(4)}));
  parts.btnMerge = Ref<Button>(AddRoundButton(right, "btn-merge", "blue", "icons/merge", "MERGE", {0.0f, Row(5)}));

  Object& start = AddNode(group, "start", {0.0f, -585.0f}, {560.0f, 190.0f});
  // The pulse is on the holder, so the button, both its labels and the tutorial hand grow and
  // shrink together.
  start.AddComponent<IdleMotion>(IdleMotionDef{.kind = IdleKind::Pulse, .amount = 0.045f, .period = 1.3f});
  Button& play = AddPictureButton(start, "btn-start", "ui/button-green", {}, {560.0f, 190.0f});
  AddLabel(play.GetObject(), "text", "PLAY", {0.0f, 26.0f}, {500.0f, 100.0f}, {.size = 88.0f, .outline = 9.0f});
  parts.textStartLevel = Ref<Text>(AddLabel(play.GetObject(), "level", "LEVEL 1", {0.0f, -46.0f}, {500.0f, 60.0f},
                                            {.size = 42.0f, .color = kCream, .outline = 6.0f}));
  AddTutorialHand(play.GetObject());
  parts.btnStart = Ref<Button>(play);
}

// Makes two tap areas with nothing drawn in them, one over the title and one to its right. They
// span x -260 to 260 and 335 to 515, so they don't overlap. A RaycastTarget takes the place of an
// Image in catching the taps.
void BuildCheatAreas(Object& home) {
  Object& cheat = AddNode(home, "cheat", {});
  Object& centre = AddNode(cheat, "cheat-centre", {0.0f, 690.0f}, {520.0f, 180.0f});
  centre.AddComponent<RaycastTarget>();
  Object& right = AddNode(cheat, "cheat-right", {kColumnX, 690.0f}, {180.0f, 180.0f});
  right.AddComponent<RaycastTarget>();
  home.AddComponent<CheatTestGame>(centre.AddComponent<Button>(), right.AddComponent<Button>());
}

void BuildBannerDock(Object& home) {
  // Half the strip's height is taken off so that its top edge, not its centre, lies on the safe
  // bottom line and the strip reaches down from there.
  Image& dock = AddPicture(home, "banner-dock", "", {0.0f, SafeBottom(home) - kBannerStripHeight * 0.5f}, {1080.0f, kBannerStripHeight});
  dock.SetColor(Color::Hex(0x2b2145, 0.55f));
}

SceneFader& BuildFade(Object& home) {
  Image& fade = AddShade(home, "fading", Color::Black(), false);
  return fade.GetObject().AddComponent<SceneFader>();
}

}  // namespace

void BuildHomeScene(Object& root) {
  Object& home = AddFill(root, "Home");
  MainSceneParts parts;
  BuildBackdrop(home);
  parts.character = Ref<SkeletonAnimation>(BuildStage(home));
  // Looked up by name, so it relies on BuildStage having run on the line before.
  parts.stage = Ref<Object>(*home.Find("stage"));
  BuildCheatAreas(home);
  const MoneyBox money = BuildMoneyBox(home);
  parts.boxMoney = Ref<Object>(money.box);
  parts.textTotalCoin = Ref<Text>(money.gold.text);
  parts.textTotalDiamond = Ref<Text>(money.diamond.text);
  parts.btnSetting =
      Ref<Button>(AddRoundButton(home, "btn-setting", "blue", "icons/settings", "", {455.0f, 885.0f}, 118.0f));
  BuildButtons(home, parts);
  // Added to the button group, so it fades out and in with the buttons. The group exists only
  // after BuildButtons.
  BuildProgressCollectionBoss(*parts.groupBtn, {0.0f, -400.0f});
  BuildBannerDock(home);

  // Created after the buttons so that popups are drawn over them, and before the piggy bank, which
  // puts its own popup in this layer.
  Object& popupLayer = AddFill(home, "popups");
  parts.popups = Ref<PopupManager>(popupLayer.AddComponent<PopupManager>());
  // Needs the column named "left" and the gold label and icon from the money box, so it can't move
  // above either. Home itself serves as the canvas for the coins.
  const HomePiggyBank piggy =
      BuildHomePiggyBank(*parts.groupBtn->Find("left"), {0.0f, Row(0)}, popupLayer, *money.gold.text, *money.gold.icon, home);
  // Handed to the scene separately because these buttons belong to the piggy bank but still need
  // the scene for their click.
  parts.clickOnly = piggy.buttons;
  Object& setting = BuildPopupSetting(popupLayer);
  Object& levelSelect = BuildPopupLevelSelect(popupLayer);
  Object& selectMode = BuildPopupSelectMode(popupLayer);
  Object& cheat = BuildPopupCheat(popupLayer);
  Object& skin = BuildPopupSkin(popupLayer);
  Object& challenge = BuildPopupChallenge(popupLayer);
  Object& collectionBoss = BuildPopupCollectionBoss(popupLayer);

  parts.noInternet = Ref<NoInternetPause>(home.AddComponent<NoInternetPause>(Ref<Object>(ui::AddNoInternetNotice(home))));
  BackKey& back = home.AddComponent<BackKey>();
  AskToQuitOnBack(back, home, popupLayer);
  // The challenge list is never recorded as an open popup: the back key reaches it as a screen.
  back.AddScreen(challenge, *challenge.Find("content/btn-close")->GetComponent<Button>());
  // Built after the popup layer and the notice, so the fade is drawn over both.
  parts.fading = Ref<SceneFader>(BuildFade(home));

  // Takes over parts, so every reference must be set by now. From here on only the local popup
  // references and piggy are used.
  MainScene& scene = home.AddComponent<MainScene>(std::move(parts));
  scene.AddPopup(PopupType::Setting, setting);
  scene.AddPopup(PopupType::LevelSelect, levelSelect);
  scene.AddPopup(PopupType::SelectMode, selectMode);
  scene.AddPopup(PopupType::Cheat, cheat);
  scene.AddPopup(PopupType::Skin, skin);
  scene.AddPopup(PopupType::Challenge, challenge);
  // This popup was made by the piggy bank builder, so it comes from its result and not from a
  // local of its own. A new popup needs both steps: built in popupLayer above and registered here
  // under its type.
  scene.AddPopup(PopupType::PiggyBank, *piggy.popup);
  scene.AddPopup(PopupType::CollectionBoss, collectionBoss);
}

}  // namespace kf

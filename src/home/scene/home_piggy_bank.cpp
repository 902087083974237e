/*
 * Lays out a piggy bank on the home screen and the popup that belongs to it, then ties both to one
 * PiggyBankProgress component. The two builders fill a shared PiggyBankParts with references as
 * they create objects, and the entry function adds what the caller owns: the gold label, the gold
 * icon and the canvas. The component goes on the bank last, once its parts are complete. The
 * caller gets back the bank, the popup and the buttons it still has to connect.
 */
#include "home/scene/home_piggy_bank.h"

#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tower/level/meters/piggy_bank_progress.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

using namespace ui;

namespace {

/// A bar of `size` whose fill image fills from the left.
Image& AddBar(Object& parent, std::string name, Vec2 position, Vec2 size, std::string fillPicture) {
  // Returns the fill, not the background, because the fill amount is what has to change later. It
  // ignores raycasts, so it doesn't catch taps itself.
  Image& back = AddPicture(parent, std::move(name), "ui/bar-bg", position, size);
  Object& fill = AddFill(back.GetObject(), "fill");
  ImageDef def;
  def.picture = std::move(fillPicture);
  def.raycastTarget = false;
  def.fillMethod = FillMethod::Horizontal;
  return fill.AddComponent<Image>(def);
}

// Builds the pig and what surrounds it. The gold frame, the badge and the burst start inactive and
// are reached later through their references in parts.
void BuildBank(Object& bank, PiggyBankParts& parts) {
  Object& pig = AddNode(bank, "pig", {0.0f, -40.0f});
  pig.Transform().localScale = {0.78f, 0.78f};
  SkeletonAnimationDef figure;
  figure.figure = "piggy-bank";
  figure.animation = "idle_2";
  SkeletonGraphic& graphic = pig.AddComponent<SkeletonGraphic>(figure);
  parts.pig = Ref<SkeletonAnimation>(graphic);
  // The button sits on the same object as the figure, so the pig itself is what gets tapped.
  parts.pigButton = Ref<Button>(pig.AddComponent<Button>());

  Object& frame = AddNode(bank, "text-frame", {0.0f, -70.0f}, {190.0f, 50.0f});
  parts.textFrame = Ref<Object>(frame);
  parts.progress = Ref<Image>(AddBar(frame, "bar", {}, {190.0f, 46.0f}, "ui/bar-fill-gold"));
  parts.textGoldAccumulated =
      Ref<Text>(AddLabel(frame, "text", "0", {0.0f, 2.0f}, {190.0f, 46.0f}, {.size = 32.0f, .outline = 5.0f}));
  frame.SetActive(false);

  Image& badge = AddPicture(bank, "noti", "ui/notify-dot", {70.0f, 70.0f}, {44.0f, 44.0f});
  parts.iconNoti = Ref<Object>(badge.GetObject());
  badge.GetObject().SetActive(false);
  Image& burst = AddPicture(bank, "effect-open", "ui/rays", {0.0f, 20.0f}, {300.0f, 300.0f});
  parts.effectOpenPig = Ref<Object>(burst.GetObject());
  burst.GetObject().SetActive(false);
}

// Builds the popup in its own layer, apart from the bank, so the references in parts are the only
// link between the two. It also writes the popup into made for the caller to register.
void BuildPopup(Object& popupLayer, PiggyBankParts& parts, HomePiggyBank& made) {
  PopupFrame frame =
      BuildPopupFrame(popupLayer, {.name = "PopupPiggyBank", .title = "PIGGY BANK", .panelSize = {820.0f, 1000.0f}});
  Object& content = *frame.content;
  made.popup = frame.popup;
  parts.btnClose = Ref<Button>(*frame.close);
  // The popup starts without its close button; btnClose still refers to it, so it can be switched
  // on later.
  frame.close->GetObject().SetActive(false);

  parts.pigPopup = Ref<Image>(AddPicture(content, "pig", "ui/piggy-bank", {0.0f, 200.0f}, {240.0f, 210.0f}));
  Object& bar = AddPicture(content, "bar", "ui/bar-bg", {0.0f, 20.0f}, {560.0f, 64.0f}).GetObject();
  Image& fill = AddPicture(bar, "fill", "ui/bar-fill-gold", {}, {560.0f, 64.0f});
  Slider& slider = bar.AddComponent<Slider>();
  // The slider is on the background object but drives this separate child image, so it has to be
  // told which one.
  slider.SetFillImage(fill);
  parts.progressPopup = Ref<Slider>(slider);
  // The amount here, like the "0" on the bank's own bar, is a starting text, replaceable through
  // the reference in parts.
  parts.textPopup = Ref<Text>(AddLabel(bar, "text", "0/2000", {0.0f, 2.0f}, {560.0f, 64.0f}, {.size = 40.0f}));

  const LabelDef says{.size = 40.0f, .color = kInk, .outline = 0.0f};
  parts.content1 =
      Ref<Object>(AddLabel(content, "content-1", "Every level you win drops gold in.\nBreak it when it is full!",
                           {0.0f, -120.0f}, {700.0f, 140.0f}, says)
                      .GetObject());
  // Takes the same position and size as content-1, so the two texts overlap unless one of them is
  // inactive. Both carry fixed wording, so the 2,000 here and the 2000 on the bar have to be
  // changed together.
  parts.content2 = Ref<Object>(AddLabel(content, "content-2", "The piggy bank is full!\nBreak it for 2,000 gold.",
                                        {0.0f, -120.0f}, {700.0f, 140.0f}, says)
                                   .GetObject());

  Button& open = AddWideButton(content, "btn-open", "green", "BREAK IT", {0.0f, -330.0f}, {440.0f, 150.0f});
  // Shifts the caption right to make room for the icon, which covers x -195 to -105 on a button
  // that reaches from -220 to 220.
  open.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  AddPicture(open.GetObject(), "icon", "icons/ads", {-150.0f, 4.0f}, {90.0f, 90.0f});
  parts.btnOpen = Ref<Button>(open);
}

}  // namespace

// The caller's label, icon and canvas are only referred to, not created here, so they must exist
// before this call. The new objects go under parent, popupLayer and canvas.
HomePiggyBank BuildHomePiggyBank(Object& parent, Vec2 position, Object& popupLayer, Text& totalGold, Object& goldIcon,
                                 Object& canvas) {
  HomePiggyBank made;
  PiggyBankParts parts;
  parts.inHome = true;
  Object& bank = AddNode(parent, "piggy-bank", position, {200.0f, 170.0f});
  made.bank = &bank;
  BuildBank(bank, parts);
  BuildPopup(popupLayer, parts, made);

  parts.textTotalGold = Ref<Text>(totalGold);
  parts.totalGoldPosition = Ref<Object>(goldIcon);
  Image& coin = AddPicture(canvas, "coin-template", "items/coin", {}, {80.0f, 80.0f});
  // The coin stays inactive because it is a template and not a coin to be seen at rest.
  coin.GetObject().SetActive(false);
  parts.objectGold = Ref<Object>(coin.GetObject());
  parts.canvas = Ref<Object>(canvas);

  // Copied out before parts is moved into the component on the next line; afterwards parts must
  // not be read.
  for (const Ref<Button>& button : {parts.pigButton, parts.btnClose, parts.btnOpen}) made.buttons.push_back(button);
  bank.AddComponent<PiggyBankProgress>(std::move(parts));
  return made;
}

}  // namespace kf

/*
 * Builds the level's popups out of shared widgets. Each builder makes a frame, lays its widgets
 * out on the frame's content panel, gathers references to those the popup's logic needs in a parts
 * struct, and moves that struct into the component it adds to the popup. The two level offers
 * share one frame and one body, and the challenge adds its reward row. Child names such as "text"
 * are also lookup keys here, so renaming one in the widget helpers breaks the code that finds it.
 */
#include "tower/level/level_popups.h"

#include <string>

#include "core/popup_manager.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"
#include "tower/level/popup_choose_weapon.h"
#include "tower/level/popup_rate_us.h"
#include "tower/level/popup_require_to_play.h"
#include "tower/level/try_again.h"

namespace kf {
namespace {

using namespace ui;

constexpr Vec2 kOfferPanel{860.0f, 980.0f};

/// The offer's common body: message, the video and cost buttons, and skip.
RequireToPlayParts OfferBody(Object& content, const std::string& message, float buttonsY) {
  // Everything hangs off `buttonsY`: the message sits 250 above it and Skip 190 below, so the -150
  // both offers pass puts them at 100 and -340. The reward texts are left unset, for the caller to
  // fill if it shows any.
  RequireToPlayParts parts;
  parts.textMsg = Ref<Text>(AddLabel(content, "text-msg", message, {0.0f, buttonsY + 250.0f}, {740.0f, 160.0f},
                                     {.size = 48.0f, .color = kInk, .outline = 0.0f}));
  Button& video = AddWideButton(content, "btn-watch-ads", "green", "Play", {0.0f, buttonsY}, {440.0f, 150.0f});
  AddPicture(video.GetObject(), "icon-ads", "icons/ads", {-140.0f, 4.0f}, {90.0f, 90.0f});
  // Moves the caption right to make room for the icon, which is 90 wide around -140 and so covers
  // -185 to -95.
  video.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  parts.btnWatchAds = Ref<Button>(video);
  Button& cost = AddWideButton(content, "btn-cost-money", "orange", "", {0.0f, buttonsY}, {440.0f, 150.0f});
  parts.iconMoney = Ref<Image>(AddPicture(cost.GetObject(), "icon-money", "items/coin", {-140.0f, 4.0f}, {90.0f, 90.0f}));
  // The button's own caption, created empty, doubles as the price text.
  parts.textPrice = Ref<Text>(*cost.GetObject().Find("text")->GetComponent<Text>());
  cost.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  // The cost button occupies the same spot and size as the video button, so one of the two must be
  // inactive; the offer starts out with the video.
  cost.GetObject().SetActive(false);
  parts.btnCostMoney = Ref<Button>(cost);
  Button& skip = AddWideButton(content, "btn-skip", "blue", "Skip", {0.0f, buttonsY - 190.0f}, {320.0f, 120.0f});
  // With the frame's close button hidden, Skip carries the popup manager's back-answer tag.
  skip.GetObject().SetTag(std::string(PopupManager::kBackAnswerTag));
  parts.btnSkip = Ref<Button>(skip);
  return parts;
}

PopupFrame Frame(Object& parent, std::string name, std::string title) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = std::move(name), .title = std::move(title), .panelSize = kOfferPanel});
  // The offer is answered by playing or skipping, never by closing it.
  if (frame.close) frame.close->GetObject().SetActive(false);
  return frame;
}

}  // namespace

// This offer shows no reward, so `textGold` and `textDiamond` stay unset in the parts its
// component receives.
Object& BuildPopupLevelBonus(Object& parent) {
  PopupFrame frame = Frame(parent, "popup-level-bonus", "Bonus Level");
  Object& content = *frame.content;
  AddPicture(content, "icon", "icons/level-bonus", {0.0f, 190.0f}, {200.0f, 200.0f});
  RequireToPlayParts parts = OfferBody(content, "Watch a video to play the bonus level?", -150.0f);
  frame.popup->AddComponent<PopupLevelBonus>(std::move(parts));
  return *frame.popup;
}

Object& BuildPopupLevelChallenge(Object& parent) {
  PopupFrame frame = Frame(parent, "popup-level-challenge", "Challenge");
  Object& content = *frame.content;
  AddLabel(content, "text-reward", "Reward", {0.0f, 300.0f}, {600.0f, 70.0f}, {.size = 46.0f, .color = kInk, .outline = 0.0f});
  AddPicture(content, "icon-gold", "items/coin", {-190.0f, 200.0f}, {90.0f, 90.0f});
  Text& gold = AddLabel(content, "text-gold", "0", {-60.0f, 200.0f}, {180.0f, 80.0f}, {.size = 56.0f, .align = TextAlign::Left});
  AddPicture(content, "icon-diamond", "items/diamond", {90.0f, 200.0f}, {90.0f, 90.0f});
  Text& diamond = AddLabel(content, "text-diamond", "0", {210.0f, 200.0f}, {150.0f, 80.0f}, {.size = 56.0f, .align = TextAlign::Left});
  RequireToPlayParts parts = OfferBody(content, "Watch a video to play this level?", -150.0f);
  // The two amounts start as "0" and are handed over by reference so that the component can reach
  // them. This must happen before `parts` is moved below.
  parts.textGold = Ref<Text>(gold);
  parts.textDiamond = Ref<Text>(diamond);
  frame.popup->AddComponent<PopupLevelChallenge>(std::move(parts));
  return *frame.popup;
}

Object& BuildPopupTryAgain(Object& parent, Image& fading) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "popup-try-again", .title = "Try again?", .panelSize = {820.0f, 760.0f}});
  if (frame.close) frame.close->GetObject().SetActive(false);
  Object& content = *frame.content;
  AddLabel(content, "text-msg", "The challenge beat you this time.", {0.0f, 130.0f}, {720.0f, 140.0f},
           {.size = 46.0f, .color = kInk, .outline = 0.0f});
  Button& replay = AddWideButton(content, "btn-replay", "green", "Replay", {0.0f, -60.0f}, {420.0f, 150.0f});
  Button& home = AddWideButton(content, "btn-home", "blue", "Home", {0.0f, -240.0f}, {320.0f, 120.0f});
  home.GetObject().SetTag(std::string(PopupManager::kBackAnswerTag));
  // The parts are given by position, and replay and home have the same type, so swapping them
  // would still compile. The overlay belongs to the scene and is only referenced here.
  frame.popup->AddComponent<TryAgain>(TryAgainParts{Ref<Button>(replay), Ref<Button>(home), Ref<Image>(fading), 1.0f});
  return *frame.popup;
}

namespace {

/// A sword offer: the sword on a round plate, its bonus under it and the video badge.
Button& WeaponButton(Object& content, std::string name, float x) {
  // `x` places the whole button; the picture, bonus and badge are its children and move with it.
  // The bonus is centred at -190, below the plate's lower edge at -150.
  Button& button = AddPictureButton(content, std::move(name), "ui/button-round-blue", {x, 110.0f}, {300.0f, 300.0f});
  Image& sword = AddPicture(button.GetObject(), "icon", "weapons/2", {0.0f, 10.0f}, {130.0f, 290.0f});
  sword.SetPreserveAspect(true);
  // Only the sword's own object is tilted, so the bonus text and the badge, which are its
  // siblings, stay upright.
  sword.GetObject().Transform().localRotation = -35.0f;
  AddLabel(button.GetObject(), "text", "+1", {0.0f, -190.0f}, {240.0f, 90.0f}, {.size = 72.0f, .color = kGold});
  AddPicture(button.GetObject(), "icon-ads", "icons/ads", {105.0f, 105.0f}, {90.0f, 90.0f});
  return button;
}

}  // namespace

Object& BuildPopupChooseWeapon(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "popup-choose-weapon", .title = "Pick a sword", .panelSize = {900.0f, 960.0f}});
  if (frame.close) frame.close->GetObject().SetActive(false);
  Object& content = *frame.content;
  AddLabel(content, "text-msg", "Watch a video to fight with a new sword and more power!", {0.0f, 330.0f}, {760.0f, 130.0f},
           {.size = 42.0f, .color = kInk, .outline = 0.0f});
  ChooseWeaponParts parts;
  // The plates are 300 wide, so centres at -200 and 200 leave a gap of 100 between them.
  parts.buttonWeapon1 = Ref<Button>(WeaponButton(content, "weapon-1", -200.0f));
  parts.buttonWeapon2 = Ref<Button>(WeaponButton(content, "weapon-2", 200.0f));
  Button& noThanks = AddWideButton(content, "btn-no-thanks", "blue", "No thanks", {0.0f, -330.0f}, {360.0f, 120.0f});
  noThanks.GetObject().SetTag(std::string(PopupManager::kBackAnswerTag));
  parts.buttonNoThanks = Ref<Button>(noThanks);
  frame.popup->AddComponent<PopupChooseWeapon>(std::move(parts));
  return *frame.popup;
}

// Two pages of the panel's size lie on top of each other: the question with its stars and OK
// button, and the thanks. Unlike the other popups here, this one leaves the frame's close button
// as it is and passes it to the component.
Object& BuildPopupRateUs(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "popup-rate-us", .title = "Rate us", .panelSize = {880.0f, 800.0f}});
  Object& content = *frame.content;
  RateUsParts parts;
  Object& question = AddNode(content, "content1", {}, {880.0f, 800.0f});
  AddLabel(question, "text", "Enjoying the game? Tap a star to rate it!", {0.0f, 190.0f}, {740.0f, 140.0f},
           {.size = 46.0f, .color = kInk, .outline = 0.0f});
  // The array in the parts sets how many stars are made. Names count from 1 while positions count
  // from 0: the first star is "star-1" at -300, the third "star-3" at 0. The row is centred only
  // with five stars, so another count needs a new starting offset.
  for (size_t i = 0; i < parts.stars.size(); ++i)
    parts.stars[i] = Ref<Button>(AddPictureButton(question, "star-" + std::to_string(i + 1), "ui/star-empty",
                                                  {-300.0f + 150.0f * float(i), 20.0f}, {130.0f, 130.0f}));
  parts.buttonOk = Ref<Button>(AddWideButton(question, "btn-ok", "green", "OK", {0.0f, -220.0f}));
  parts.content1 = Ref<Object>(question);
  Object& thanks = AddNode(content, "content2", {}, {880.0f, 800.0f});
  AddLabel(thanks, "text", "Thank you!", {0.0f, 40.0f}, {740.0f, 120.0f}, {.size = 64.0f, .color = kInk, .outline = 0.0f});
  // Starts hidden so that only the question shows; both pages are handed over for the component to
  // switch.
  thanks.SetActive(false);
  parts.content2 = Ref<Object>(thanks);
  parts.buttonClose = Ref<Button>(frame.close);
  frame.popup->AddComponent<PopupRateUs>(std::move(parts));
  return *frame.popup;
}

}  // namespace kf

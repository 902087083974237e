/*
 * Builds the offer's widgets and answers its two buttons. The builder hands both buttons to the
 * component, Awake subscribes to their taps, and either handler ends by closing the popup through
 * its type, so the popup has to be registered under that type.
 */
#include "tower/level/popup_free_skin_meme.h"

#include <string>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

namespace GC = GameConstant;

void PopupFreeSkinMeme::Awake() {
  if (get_) taps_ += ui::OnTap(*get_, [this] { GetOnClick(); });
  if (close_) taps_ += ui::OnTap(*close_, [this] { CloseOnClick(); });
}

void PopupFreeSkinMeme::GetOnClick() {
  // The skin's name travels with the ad request, so whoever grants the reward can tell which skin
  // was offered. The tracking call that follows counts taps on the offer, not videos watched to
  // the end.
  AdsManager::Instance(&GetWorld()).ShowVideoReward(GC::ADS_GET_FREE_SKIN_MEME, AdData(std::string(GC::MEME_SKIN)));
  TrackingManager::GetFreeSkinMeme();
  // The offer goes at once; the reward, when the video ends, does the rest.
  GameController::ClosePopup(PopupType::FreeSkinMeme);
}

void PopupFreeSkinMeme::CloseOnClick() { GameController::ClosePopup(PopupType::FreeSkinMeme); }

// Points a copied popup at its own buttons instead of those of the popup it was copied from.
void PopupFreeSkinMeme::RemapReferences(const CloneMap& map) {
  get_ = map.Map(get_);
  close_ = map.Map(close_);
}

Object& BuildPopupFreeSkinMeme(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "PopupFreeSkinMeme", .title = "FREE SKIN", .panelSize = {820.0f, 1000.0f}});
  Object& content = *frame.content;
  ui::AddPicture(content, "rays", "ui/rays", {0.0f, 110.0f}, {620.0f, 620.0f}).SetAlpha(0.5f);
  ui::AddPicture(content, "meme-podium", "ui/podium-used", {0.0f, -60.0f}, {360.0f, 168.0f});
  SkeletonGraphic& hero = ui::AddFigure(content, "meme-hero", "hero", "win", {0.0f, -40.0f}, {});
  hero.GetObject().Transform().localScale = {1.4f, 1.4f};
  // The same skin constant goes into the ad request, so the hero shown matches the reward.
  SkeletonExtensions::SetMixSkin(hero, GC::MEME_SKIN, GC::SKIN_DEFAULT_WEAPON);
  Button& get = ui::AddWideButton(content, "btn-get", "green", "GET IT", {0.0f, -330.0f}, {440.0f, 140.0f});
  // The label is found by name, so the wide button must have a child called "text"; it moves right
  // to leave room for the icon.
  get.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  ui::AddPicture(get.GetObject(), "icon-ads", "icons/ads", {-140.0f, 4.0f}, {92.0f, 92.0f});
  frame.popup->AddComponent<PopupFreeSkinMeme>(get, *frame.close);
  return *frame.popup;
}

}  // namespace kf

/*
 * Turns a tap on a star into a reported rating and a delayed close. The star pictures are the
 * record of the rating: LightStars sets them and Lit counts them back. The delayed step is held in
 * pending_, so that a new tap or the popup being disabled can cancel it.
 */
#include "tower/level/popup_rate_us.h"

#include "core/game_controller.h"
#include "core/popup_type.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/tracking_manager.h"
#include "ui/widgets.h"

namespace kf {
namespace {

constexpr const char* kStarLit = "ui/star";
constexpr const char* kStarDark = "ui/star-empty";

}  // namespace

void PopupRateUs::Awake() {
  // Stars are stored from 0 but rated from 1, so the star at index 3 reports a rating of 4.
  for (size_t i = 0; i < parts_.stars.size(); ++i)
    if (Button* star = parts_.stars[i].Get()) taps_ += ui::OnTap(*star, [this, i] { StarOnClick(int(i) + 1); });
  if (Button* ok = parts_.buttonOk.Get()) taps_ += ui::OnTap(*ok, [this] { OkOnClick(); });
  if (Button* close = parts_.buttonClose.Get()) taps_ += ui::OnTap(*close, [this] { CloseOnClick(); });
}

void PopupRateUs::OnEnable() {
  if (Object* question = parts_.content1.Get()) question->SetActive(true);
  if (Object* second = parts_.content2.Get()) second->SetActive(false);
  LightStars(0);
}

// With 3 given, indexes 0 to 2 are lit and 3 and 4 dark; 0 darkens the whole row.
void PopupRateUs::LightStars(int stars) const {
  for (size_t i = 0; i < parts_.stars.size(); ++i)
    if (Button* star = parts_.stars[i].Get())
      if (Image* image = star->GetObject().GetComponent<Image>()) image->SetPicture(int(i) < stars ? kStarLit : kStarDark);
}

int PopupRateUs::Lit() const {
  int lit = 0;
  for (const Ref<Button>& star : parts_.stars)
    if (const Image* image = star ? star->GetObject().GetComponent<Image>() : nullptr) lit += image->Picture() == kStarLit;
  return lit;
}

void PopupRateUs::StarOnClick(int stars) {
  // Tapping 2 and then 5 within the delay reports both ratings, but only the step for 5 runs, so
  // the popup closes once.
  pending_.Kill();
  LightStars(stars);
  TrackingManager::RateUs(stars);
  const bool good = stars >= kGoodRating;
  if (good) TrackingManager::RateUsGood();
  pending_ = tween::DelayedCall(GetObject(), kCloseDelay, [good] {
    if (good) GameController::RateUs();
    GameController::ClosePopup(PopupType::RateUs);
  });
}

// A step still pending from a star is not cancelled here; OnDisable does that.
void PopupRateUs::OkOnClick() const {
  GameController::RateUs();
  GameController::ClosePopup(PopupType::RateUs);
}

void PopupRateUs::CloseOnClick() const { GameController::ClosePopup(PopupType::RateUs); }

void PopupRateUs::RemapReferences(const CloneMap& map) {
  parts_.content1 = map.Map(parts_.content1);
  parts_.content2 = map.Map(parts_.content2);
  for (Ref<Button>& star : parts_.stars) star = map.Map(star);
  parts_.buttonOk = map.Map(parts_.buttonOk);
  parts_.buttonClose = map.Map(parts_.buttonClose);
}

}  // namespace kf

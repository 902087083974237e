/*
 * Takes the player from the popup's scale-in to a stored consent value. Show raises the instance
 * flag and the static one together; a tap on either button reaches Answer, which saves the choice,
 * lowers both flags and only then notifies the listeners.
 */
#include "core/popup_gdpr.h"

#include <string>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/prefs/preference_store.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"

namespace kf {

void PopupGDPR::Awake() {
  if (Button* agree = parts_.btnAgree.Get()) taps_ += agree->onClick.Subscribe([this] { AgreeOnClick(); });
  if (Button* refuse = parts_.btnNoAgree.Get()) taps_ += refuse->onClick.Subscribe([this] { NoAgreeOnClick(); });
}

void PopupGDPR::OnDestroy() {
  taps_.Clear();
  // A boot scene left before the answer must not hold the adverts for the rest of the run.
  if (showGDPR) waitingForAnswer = false;
}

void PopupGDPR::Show() {
  showGDPR = true;
  waitingForAnswer = true;
  Object& popup = GetObject();
  popup.SetActive(true);
  Object* content = popup.Find("content");
  // Without a "content" child the popup itself is scaled.
  Object& panel = content ? *content : popup;
  panel.Transform().localScale = {0.0f, 0.0f};
  tween::Scale(panel, 1.0f, kScaleInSeconds).SetEase(Ease::OutBack);
}

void PopupGDPR::Answer(int consent) {
  // The first answer lowers showGDPR, so a second tap on either button changes nothing and
  // onAnswered is raised once a showing.
  if (!showGDPR) return;
  PreferenceStore& store = MainModel::Store();
  store.SetInt(std::string(GameConstant::PLAYER_PREF_ADS_CONSENT), consent);
  store.Save();
  showGDPR = false;
  waitingForAnswer = false;
  GetObject().SetActive(false);
  onAnswered();
}

void PopupGDPR::RemapReferences(const CloneMap& map) {
  parts_.btnAgree = map.Map(parts_.btnAgree);
  parts_.btnNoAgree = map.Map(parts_.btnNoAgree);
}

}  // namespace kf

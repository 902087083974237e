/*
 * Fills the meter to the player's share of the way to the next skin and, when the level just
 * played reaches the unlock level, opens the popup that offers it. Start works out the share and
 * starts the tween, whose end calls AfterFill; that opens the popup and leaves a flag for Update
 * to dress the preview. Tapping the get button only requests the reward: the granted state comes
 * back through the onGetFreeSkin event subscribed in Awake.
 */
#include "tower/level/meters/free_skin_progress.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/widget_animation.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"

namespace kf {

namespace GC = GameConstant;

void FreeSkinProgress::Awake() {
  connections_ += GameController::onGetFreeSkin.Subscribe([this] { OnGetFreeSkin(); });
  if (parts_.btnGet) connections_ += parts_.btnGet->onClick.Subscribe([this] { GetFreeSkinOnClick(); });
  if (parts_.btnClose) connections_ += parts_.btnClose->onClick.Subscribe([this] { CloseOnClick(); });
}

void FreeSkinProgress::OnEnable() { progressLevel_ = MainModel::level; }

void FreeSkinProgress::Start() {
  if (!MainModel::nextRescueSkin) {
    GetObject().SetActive(false);
    return;
  }
  // A copy, taken before GetNextRescueSkin is called below for the following level, so the popup
  // and the reward request keep using this skin.
  _rescueSkin = *MainModel::nextRescueSkin;
  _currentLevel = MainModel::levelPlaying;
  _prevLevelRescueSkin = MainModel::prevLevelUnlockSkin;
  // With the previous skin at level 10, this one at 20 and level 15 being played, the span is 10
  // and the value 5 / 10 = 0.5; the clamp holds levels outside the span to 0 or 1.
  const int32_t span = _rescueSkin->levelUnlock - _prevLevelRescueSkin;
  // Two skins unlocking on the same level leave no way to go: the meter is simply full.
  _value = span > 0 ? std::clamp(float(_currentLevel - _prevLevelRescueSkin) / float(span), 0.0f, 1.0f) : 1.0f;
  if (_currentLevel >= _rescueSkin->levelUnlock) MainModel::GetNextRescueSkin(_currentLevel + 1);

  if (_currentLevel < progressLevel_) {
    GetObject().SetActive(false);
    return;
  }
  Image* fill = parts_.progress.Get();
  if (!fill) {
    AfterFill();
    return;
  }
  fill->SetFillAmount(0.0f);
  // The tween may outlive the meter, so the callback holds a Ref and checks it first.
  tween::Fill(fill->GetObject(), _value, kFillSeconds).OnComplete([self = Ref<FreeSkinProgress>(this)] {
    if (self) self->AfterFill();
  });
}

void FreeSkinProgress::AfterFill() {
  // Below the unlock level the meter rests at its partial fill and no popup opens.
  if (!_rescueSkin || _currentLevel < _rescueSkin->levelUnlock) return;
  GameController::OpenPopup(PopupType::FreeSkin);
  if (parts_.btnClose) parts_.btnClose->GetObject().SetActive(false);
  StartSequence(IShowClose());
  dressPreview_ = true;
}

Sequence FreeSkinProgress::IShowClose() {
  co_await Wait(kCloseDelaySeconds);
  if (parts_.btnClose) parts_.btnClose->GetObject().SetActive(true);
}

void FreeSkinProgress::Update() {
  // The preview lives in the popup: its skin goes on once the popup shows it.
  if (!dressPreview_ || !_rescueSkin) return;
  SkeletonAnimation* preview = parts_.skinSkeleton.Get();
  if (!preview || !preview->GetObject().ActiveInHierarchy()) return;
  SkeletonExtensions::SetSkin(*preview, _rescueSkin->skin);
  // Cleared only after the skin is set, so an inactive preview is tried again on the next frame.
  dressPreview_ = false;
}

void FreeSkinProgress::GetFreeSkinOnClick() {
  if (!_rescueSkin) return;
  TrackingManager::GetFreeSkin(_rescueSkin->skin);
  AdsManager::Instance(&GetWorld()).RequestReward(GC::ADS_GET_FREE_SKIN, _rescueSkin->skin);
}

void FreeSkinProgress::CloseOnClick() { GameController::ClosePopup(PopupType::FreeSkin); }

void FreeSkinProgress::OnGetFreeSkin() {
  PlayLoop(parts_.skinSkeleton.Get(), "win");
  if (parts_.effectGetFreeSkin) parts_.effectGetFreeSkin->SetActive(true);
  if (parts_.btnGet) parts_.btnGet->GetObject().SetActive(false);
  AudioManager::Instance(&GetWorld()).Play(GC::AUDIO_VICTORY);
}

void FreeSkinProgress::RemapReferences(const CloneMap& map) {
  parts_.progress = map.Map(parts_.progress);
  parts_.skinSkeleton = map.Map(parts_.skinSkeleton);
  parts_.effectGetFreeSkin = map.Map(parts_.effectGetFreeSkin);
  parts_.btnGet = map.Map(parts_.btnGet);
  parts_.btnClose = map.Map(parts_.btnClose);
}

}  // namespace kf

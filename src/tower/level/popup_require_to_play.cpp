/*
 * Shows what a level costs and carries out the player's answer. On each showing OnEnable copies
 * the level's record; the price, the extra rewards and the payment are then read from that copy,
 * so the price charged is the one displayed. Play and skip share the answered_ flag, which lets
 * one answer through per showing.
 */
#include "tower/level/popup_require_to_play.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_extensions.h"
#include "ui/widget_animation.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"
#include "tower/target.h"

namespace kf {
namespace {

namespace gc = GameConstant;

void ShowButton(const Ref<Button>& button, bool show) {
  if (button) button->GetObject().SetActive(show);
}

// A reward of zero or less hides its text and leaves the old wording in it.
void ShowReward(const Ref<Text>& text, int32_t value) {
  if (!text) return;
  text->GetObject().SetActive(value > 0);
  if (value > 0) text->SetText(GroupedNumber(value));
}

}  // namespace

void PopupRequireToPlay::Awake() {
  // ShowPrice overwrites this text for gold and diamond prices, so the authored wording is kept
  // for a later showing that needs it.
  if (parts_.textMsg) authoredMessage_ = parts_.textMsg->GetText();
  // Both buttons share one handler, because the payment follows from the level's record and not
  // from the button tapped.
  for (const Ref<Button>& play : {parts_.btnWatchAds, parts_.btnCostMoney})
    if (play) taps_ += play->onClick.Subscribe([this] { PlayOnClick(); });
  if (parts_.btnSkip) taps_ += parts_.btnSkip->onClick.Subscribe([this] { SkipOnClick(); });
}

void PopupRequireToPlay::OnEnable() {
  answered_ = false;
  const CastleModeConfig* record = MainModel::LevelRecord(MainModel::levelPlaying);
  // A level without a record gets a default one, so nothing of the previously shown level remains.
  _levelInfo = record ? *record : CastleModeConfig{};
  ShowPrice();
  ShowExtra();
}

void PopupRequireToPlay::ShowPrice() {
  const RequireCondition& require = _levelInfo.require;
  if (Button* cost = parts_.btnCostMoney.Get()) {
    // Both currencies are compared; one with a price of 0 passes. With a price of 500 gold and 0
    // diamonds, a player with 600 gold and no diamonds can pay.
    const bool affordable = MainModel::totalGold >= require.gold && MainModel::totalDiamond >= require.diamond;
    if (affordable) {
      WidgetExtensions::EnableButton(*cost, parts_.imgBtnSet.enableOrange);
    } else {
      WidgetExtensions::DisableButton(*cost, parts_.imgBtnSet.disable);
    }
    if (auto* animation = cost->GetObject().GetComponent<WidgetAnimation>()) animation->SetEnabled(affordable);
  }
  // Shown again from the authored look: a video button and its message.
  ShowButton(parts_.btnWatchAds, true);
  ShowButton(parts_.btnCostMoney, false);
  if (parts_.textMsg) parts_.textMsg->SetText(authoredMessage_);
  if (require.isFree()) {
    Log::Info("Show popup in level free");
    return;
  }
  if (require.ads) return;
  // Gold comes before diamonds here and in PlayOnClick; the two orders must agree, or the player
  // would be charged something other than the price shown.
  const bool gold = require.gold > 0;
  const int32_t price = gold ? require.gold : require.diamond;
  ShowButton(parts_.btnWatchAds, false);
  ShowButton(parts_.btnCostMoney, true);
  if (parts_.iconMoney) parts_.iconMoney->SetPicture(gold ? parts_.iconSet.gold : parts_.iconSet.diamond);
  if (parts_.textPrice) parts_.textPrice->SetText(GroupedNumber(price));
  if (parts_.textMsg) parts_.textMsg->SetText(Concat("Pay ", price, gold ? " golds" : " dimonds", " to play this level?"));
}

void PopupRequireToPlay::PlayOnClick() {
  AudioManager::Instance().Play(gc::AUDIO_CLICK);
  if (answered_) return;
  const RequireCondition& require = _levelInfo.require;
  const bool bonus = MainModel::isLevelBonus();
  if (require.ads) {
    if (bonus) TrackingManager::WatchAdsPlayLevelBonus(MainModel::levelPlaying);
    if (GetWorld().Platform().isEditor) {
      answered_ = true;
      GameController::PlayLevelSpecial();
    } else {
      // When no video is started the flag stays false, so the player can tap again or skip.
      answered_ = AdsManager::Instance().ShowVideoReward(gc::ADS_PLAY_LEVEL_SPECIAL);
    }
    return;
  }
  // Set before any money is spent, so a second tap cannot charge the player twice.
  answered_ = true;
  if (require.gold > 0) {
    GameController::SpendMoneyPlayLevelSpecial(require.gold, 0);
    GameController::PlayLevelSpecial();
    // Read after the payment: with a maximumGold of 1000 and a totalGold of 600 it reports 400.
    UserPropertyManager::TotalSpent(MainModel::maximumGold - MainModel::totalGold);
  } else if (require.diamond > 0) {
    GameController::SpendMoneyPlayLevelSpecial(0, require.diamond);
    GameController::PlayLevelSpecial();
  } else {
    GameController::PlayLevelSpecial();
  }
}

void PopupRequireToPlay::SkipOnClick() {
  AudioManager::Instance().Play(gc::AUDIO_CLICK);
  if (answered_) return;
  answered_ = true;
  if (MainModel::isLevelBonus()) TrackingManager::SkipLevelBonus(MainModel::levelPlaying);
  GameController::SkipLevel();
}

// The picture names are plain strings and need no remapping.
void PopupRequireToPlay::RemapReferences(const CloneMap& map) {
  parts_.iconMoney = map.Map(parts_.iconMoney);
  parts_.btnWatchAds = map.Map(parts_.btnWatchAds);
  parts_.btnCostMoney = map.Map(parts_.btnCostMoney);
  parts_.textPrice = map.Map(parts_.textPrice);
  parts_.btnSkip = map.Map(parts_.btnSkip);
  parts_.textMsg = map.Map(parts_.textMsg);
  parts_.textGold = map.Map(parts_.textGold);
  parts_.textDiamond = map.Map(parts_.textDiamond);
}

void PopupLevelChallenge::ShowExtra() {
  ShowReward(parts().textGold, LevelInfo().gold);
  ShowReward(parts().textDiamond, LevelInfo().diamond);
}

}  // namespace kf

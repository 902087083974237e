/*
 * Asks the player to fight the boss girl or decline, against a countdown shown as a draining bar.
 * Opening the offer raises the blood mask and starts the bar; its end counts as declining.
 * Accepting leads to a rewarded video, or in the editor straight to the fight, while declining has
 * the hero kicked out. `answered_` lets one answer through and makes later taps and a late timeout
 * do nothing.
 */
#include "tower/level/cut_scenes/popup_level_cut_scene.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/ads_manager.h"
#include "tower/cut_scene_controller.h"
#include "ui/popup_frame.h"
#include "ui/widgets.h"

namespace kf {

namespace gc = GameConstant;

void PopupLevelCutScene::Awake() {
  if (parts_.fight) taps_ += ui::OnTap(*parts_.fight, [this] { PlayOnClick(); });
  // Declining makes no click: the boss girl's kick is the sound of it.
  if (parts_.noThanks) taps_ += parts_.noThanks->onClick.Subscribe([this] { NoThanksOnClick(); });
  if (parts_.back) taps_ += parts_.back->onClick.Subscribe([this] { NoThanksOnClick(); });
}

void PopupLevelCutScene::OnEnable() {
  // Cleared at each opening, so the same popup can be offered again.
  answered_ = false;
  Image* fill = parts_.fillTime.Get();
  if (fill) fill->SetFillAmount(1.0f);
  CutSceneController::BloodMaskBossGirl(true);
  // Without a bar the mask still shows, but there is no time limit, since the bar's tween is the
  // clock.
  if (!fill) return;
  Ref<PopupLevelCutScene> self(this);
  // The linear ease makes the bar show the true share of time left: half full means half of
  // timeWatchAdDefense remains.
  m_tweenTime = tween::Fill(fill->GetObject(), 0.0f, MainModel::tuning.timeWatchAdDefense).SetEase(Ease::Linear).OnComplete([self] {
    if (!self) return;
    CutSceneController::BloodMaskBossGirl(false);
    self->NoThanksOnClick();
  });
}

void PopupLevelCutScene::StopCountdown() {
  // Kills by object, which needs no valid handle and does nothing harmful when the countdown has
  // already ended.
  if (Image* fill = parts_.fillTime.Get()) GetWorld().Tweens().Kill(fill->GetObject());
  m_tweenTime = {};
}

void PopupLevelCutScene::PlayOnClick() {
  if (answered_) return;
  // The countdown has to stop before the video starts, or it could run out and decline while the
  // player is watching.
  StopCountdown();
  CutSceneController::BloodMaskBossGirl(false);
  if (GetWorld().Platform().isEditor) {
    // Set on the editor path alone; with a video the offer is still unanswered here, so the player
    // can yet decline.
    answered_ = true;
    GameController::PlayLevelSpecial();
    return;
  }
  // The reward starts the fight and closes the offer. Without a video, or one closed early, the
  // offer stays open with its countdown stopped: the answer is the player's.
  AdsManager::Instance(&GetWorld()).ShowVideoReward(gc::ADS_DEFENSE_BOSS);
}

void PopupLevelCutScene::NoThanksOnClick() {
  if (answered_) return;
  // Set before the kick, so a second tap or anything KickHero sets off cannot decline twice.
  answered_ = true;
  StopCountdown();
  // Cleared first, so whatever runs inside KickHero already reads it as false.
  CutSceneController::isAttackLevelCutScene = false;
  CutSceneController::KickHero();
}

// Points a copied popup at its own bar and buttons instead of those it was copied from.
void PopupLevelCutScene::RemapReferences(const CloneMap& map) {
  parts_.fillTime = map.Map(parts_.fillTime);
  parts_.fight = map.Map(parts_.fight);
  parts_.noThanks = map.Map(parts_.noThanks);
  parts_.back = map.Map(parts_.back);
}

Object& BuildPopupLevelCutScene(Object& parent) {
  PopupFrame frame = BuildPopupFrame(parent, {.name = "popup-level-cut-scene", .title = "Boss Girl!", .panelSize = {820.0f, 900.0f}});
  if (frame.close) frame.close->GetObject().SetActive(false);
  Object& content = *frame.content;
  ui::AddLabel(content, "text-msg", "She wants your tower. Fight her?", {0.0f, 250.0f}, {720.0f, 140.0f},
               {.size = 48.0f, .color = ui::kInk, .outline = 0.0f});
  ui::AddPicture(content, "time-bg", "ui/bar-bg", {0.0f, 90.0f}, {560.0f, 56.0f});
  // The fill shares the background's centre and is 12 units smaller each way, which leaves a rim
  // of 6 units all round.
  Image& fill = ui::AddPicture(content, "time-fill", "ui/bar-fill-red", {0.0f, 90.0f}, {548.0f, 44.0f});
  fill.SetFillMethod(FillMethod::Horizontal);
  Button& fight = ui::AddWideButton(content, "btn-fight", "green", "FIGHT", {0.0f, -100.0f}, {440.0f, 150.0f});
  // The label moves right to make room for the video icon, which takes up x -185 to -95 on the
  // button.
  fight.GetObject().Find("text")->Transform().anchoredPosition.x = 40.0f;
  ui::AddPicture(fight.GetObject(), "icon-ads", "icons/ads", {-140.0f, 4.0f}, {90.0f, 90.0f});
  Button& noThanks = ui::AddWideButton(content, "btn-no-thanks", "blue", "No thanks", {0.0f, -290.0f}, {360.0f, 120.0f});
  // Closed plainly by the back key, the offer would leave the scene frozen with no answer.
  Button& back = frame.popup->CreateChild("btn-close").AddComponent<Button>();
  // The parts go in through the constructor because Awake subscribes to the buttons in them.
  frame.popup->AddComponent<PopupLevelCutScene>(LevelCutSceneParts{
      .fillTime = Ref<Image>(fill), .fight = Ref<Button>(fight), .noThanks = Ref<Button>(noThanks), .back = Ref<Button>(back)});
  return *frame.popup;
}

}  // namespace kf

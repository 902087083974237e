/*
 * Shows progress towards the next boss girl as a percentage and a rising mask, and hands her over
 * when the count ends full. Awake takes the old place from MainModel, UpdateUI sets the new one,
 * and OnAnimLoadProcess counts between them when the cut scene event fires. Awake has to come
 * before UpdateUI, which passes the new level on to MainModel.
 */
#include "tower/level/meters/process_unlock_boss_girl.h"

#include <cmath>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tower/boss_girl/update_skin_girl.h"
#include "tower/cut_scene_controller.h"

namespace kf {

bool ProcessUnlockBossGirl::ShownFor(int32_t levelPlaying, int32_t skin) {
  return levelPlaying != 0 && skin != -1 && MainModel::IsCollectionBossGirl(skin);
}

void ProcessUnlockBossGirl::Awake() {
  const int32_t stood = MainModel::processBossGirl % m_maxProcess;
  // The remainder of a negative number is negative in C++, so it is shifted up: -2 becomes 3, or
  // 60%. A stored 7 gives 2, or 40%.
  m_oldValue = float(stood < 0 ? stood + m_maxProcess : stood) / float(m_maxProcess);
  // The full height is read before the first Show, which overwrites the same field.
  if (const Object* mask = parts_.mask.Get()) maskHeight_ = mask->Transform().sizeDelta.y;
  Show(m_oldValue);
  connections_ += CutSceneController::onLoadAnimProcessCollectionGirl.Subscribe([this] { OnAnimLoadProcess(); });
  if (parts_.button) connections_ += parts_.button->onClick.Subscribe([this] { OnClick(); });
}

void ProcessUnlockBossGirl::OnDestroy() { connections_.Clear(); }

void ProcessUnlockBossGirl::UpdateUI(int32_t skin, int32_t level) {
  m_skin = skin;
  for (const Ref<UpdateSkinGirl>& figure : {parts_.skinGirl, parts_.silhouetteGirl})
    if (figure) figure->UpdateSkeleton(skin);
  // Level 7 gives 0.4. Level 10 gives 0, which Full() reads as a completed meter.
  m_value = float(level % m_maxProcess) / float(m_maxProcess);
  MainModel::UpdateProcessBossGirl(level);
}

void ProcessUnlockBossGirl::Show(float progress) {
  if (parts_.text) parts_.text->SetText(Concat(std::lround(progress * float(MAX_PERCENT)), "%"));
  if (Object* mask = parts_.mask.Get()) mask->Transform().sizeDelta.y = maskHeight_ * progress;
}

void ProcessUnlockBossGirl::OnAnimLoadProcess() {
  // A full meter holds 0, so it has to aim at 1; otherwise the count from 0.8 would run down
  // instead of up.
  const float target = Full() ? 1.0f : m_value;
  const Ref<ProcessUnlockBossGirl> self(this);
  float shown = m_oldValue;
  tween::To(
      GetObject(), [shown]() mutable { return shown; },
      [self](float progress) {
        if (self) self->Show(progress);
      },
      target, kCountSeconds)
      .SetEase(Ease::Linear)
      .OnComplete([self] {
        if (self) self->OnCounted();
      });
}

void ProcessUnlockBossGirl::OnCounted() {
  // m_value starts at 0 and so reads as full before UpdateUI has run; the skin check keeps that
  // state from granting anyone.
  if (!Full() || m_skin == -1) return;
  MainModel::currentSkinBossGirl = m_skin;
  MainModel::AddCollectionBoss(m_skin);
  GameController::OpenPopup(PopupType::FreeBossGirl);
}

void ProcessUnlockBossGirl::OnClick() {
  // Unscaled time keeps the cooldown at half a real second whatever the game speed. The negative
  // start value of lastTap_ lets the first tap through.
  const double now = Time().unscaledTime;
  if (lastTap_ >= 0.0 && now - lastTap_ < kTapCooldownSeconds) return;
  lastTap_ = now;
  GameController::LeadToBossCollection();
}

void ProcessUnlockBossGirl::RemapReferences(const CloneMap& map) {
  parts_.skinGirl = map.Map(parts_.skinGirl);
  parts_.silhouetteGirl = map.Map(parts_.silhouetteGirl);
  parts_.mask = map.Map(parts_.mask);
  parts_.text = map.Map(parts_.text);
  parts_.button = map.Map(parts_.button);
}

}  // namespace kf

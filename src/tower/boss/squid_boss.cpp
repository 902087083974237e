/*
 * Runs the doll as a loop driven by figure animations. The ready event starts a green light; when
 * its wait ends the "action" animation plays, its completion starts a search, and the search ends
 * by playing "action_back", whose completion starts the next green light. The race controller
 * supplies the clock and does the dooming, shooting and unlocking when a search asks for it. Two
 * flags break the loop: one skips the search altogether, the other lets a search run but not turn
 * back.
 */
#include "tower/boss/squid_boss.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "tower/boss/minigame_boss.h"

namespace kf {
namespace {

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBeamRed{1.0f, 0.0f, 0.0f, 0.4f};
constexpr Color kBeamGreen{0.0f, 1.0f, 0.0f, 0.4f};

}  // namespace

// Copies the wiring alone; flags, tween and connections start fresh, so a clone subscribes for
// itself.
SquidBoss::SquidBoss(const SquidBoss& other)
    : Cloneable(other), race_(other.race_), figure_(other.figure_), trafficLight_(other.trafficLight_), search_(other.search_) {}

void SquidBoss::Setup(MinigameBoss& race, SkeletonAnimation& figure, Image& trafficLight, Image& search) {
  race_ = race;
  figure_ = figure;
  trafficLight_ = trafficLight;
  search_ = search;
}

void SquidBoss::OnEnable() { readyConnection_ = GameController::readyEvent.Subscribe([this] { OnReady(); }); }

void SquidBoss::OnDisable() {
  readyConnection_.Disconnect();
  beamTween_.Kill();
}

void SquidBoss::Start() { StartSequence(IListen()); }

Sequence SquidBoss::IListen() {
  co_await NextFrame();
  SkeletonAnimation* figure = figure_.Get();
  // Without a figure no completion is ever heard, so the loop stops after the first green light.
  if (!figure) co_return;
  figure->SetAnimation(0, "idle", true);
  if (AnimationState* state = figure->State())
    completeConnection_ = state->onComplete.Subscribe([this](const TrackEntry& entry) { OnAnimationComplete(entry); });
}

float SquidBoss::GetSpeed(float remainTime) const {
  const MinigameBoss* race = race_.Get();
  const float limit = race ? float(race->MaxTime()) : remainTime;
  // Callers pass the full limit for the opening speed and 0 to ask for the real clock. With a
  // limit of 60 and 45 s left the speed is 1 / 0.75 = 1.33, a green light of about 3.4 s; from 30
  // s down it stays at 2, or 2.25 s.
  if (race && remainTime < limit) remainTime = race->GetRemainTime();
  if (limit <= 0.0f) return 2.0f;
  return 1.0f / std::max(remainTime / limit, 0.5f);
}

void SquidBoss::PlaySound(float speed) {
  AudioManager::Instance().Play(GameConstant::AUDIO_SQUID_PLAY_ORIGINAL, speed);
}

void SquidBoss::OnReady() {
  const MinigameBoss* race = race_.Get();
  const float speed = GetSpeed(race ? float(race->MaxTime()) : 0.0f);
  PlaySound(speed);
  StartGreenLight(speed);
}

void SquidBoss::StartGreenLight(float speed) {
  StartSequence(IGreenLight(speed));
  onGreenLight(TIME_SOUND_PLAY / speed);
}

void SquidBoss::ShowBeam(Color color, float fill) {
  Image* beam = search_.Get();
  if (!beam) return;
  // A tween still running would overwrite the fill set here.
  beamTween_.Kill();
  beam->SetColor(color);
  beam->SetFillAmount(fill);
  beam->GetObject().SetActive(true);
}

Sequence SquidBoss::IGreenLight(float speed) {
  if (Image* beam = search_.Get()) beam->GetObject().SetActive(false);
  ShowLight(Light::Green);
  co_await Wait(TIME_SOUND_PLAY / speed);
  if (SkeletonAnimation* figure = figure_.Get()) figure->SetAnimation(0, "action", false);
  ShowLight(Light::Red);
  ShowBeam(kBeamRed, 1.0f);
}

void SquidBoss::OnAnimationComplete(const TrackEntry& entry) {
  SkeletonAnimation* figure = figure_.Get();
  if (!figure) return;
  if (entry.Name() == "action") {
    figure->SetAnimation(0, "attack_idle", true);
    // After a win the doll still settles into its facing pose, but no search follows.
    if (end_) return;
    AudioManager::Instance().Play(GameConstant::AUDIO_SQUID_SEARCH);
    StartSequence(ISearch());
  } else if (entry.Name() == "action_back") {
    searching_ = false;
    figure->SetAnimation(0, "idle", true);
    const float speed = GetSpeed(0.0f);
    PlaySound(speed);
    StartGreenLight(speed);
  }
}

Sequence SquidBoss::ISearch() {
  MinigameBoss* race = race_.Get();
  if (!race) co_return;
  searching_ = true;
  // The beam drains over the same time as the wait below, so it is empty when the shooting starts.
  if (Image* beam = search_.Get()) beamTween_ = tween::Fill(beam->GetObject(), 0.0f, SEARCH_SECONDS).SetEase(Ease::Linear);
  const float shots = race->Search();
  co_await Wait(SEARCH_SECONDS);
  race->KillPlayer();
  // Holds the runners locked until the shots, 0.2 s for each runner seen moving, are over.
  co_await Wait(shots);
  // After the time-out the runners stay locked and "action_back" is not played, so no green light
  // can follow.
  if (finished_) co_return;
  race->UnLockAllPlayer();
  ShowBeam(kBeamGreen, 0.0f);
  if (Image* beam = search_.Get())
    beamTween_ = tween::Fill(beam->GetObject(), 1.0f, TURN_BACK_SECONDS).SetEase(Ease::Linear);
  if (SkeletonAnimation* figure = figure_.Get()) figure->SetAnimation(0, "action_back", false);
}

void SquidBoss::ShowLight(Light light) {
  light_ = light;
  if (Image* lamp = trafficLight_.Get()) lamp->SetColor(light == Light::Green ? kGreen : kRed);
}

void SquidBoss::Finish() {
  // Drops a pending green light or a search under way; the completion of the "action" below starts
  // the last search afresh.
  StopAllSequences();
  if (SkeletonAnimation* figure = figure_.Get()) figure->SetAnimation(0, "action", false);
  ShowLight(Light::Red);
  ShowBeam(kBeamRed, 1.0f);
  finished_ = true;
}

void SquidBoss::Stop() {
  StopAllSequences();
  end_ = true;
  if (SkeletonAnimation* figure = figure_.Get()) figure->SetAnimation(0, "action", false);
}

}  // namespace kf

/*
 * Runs a boss race from its opening scroll to the win or loss. Start dresses the runners and
 * scrolls the track; DisplayUI then counts down and calls GameController::Ready, and OnReady,
 * reached through readyEvent, starts the clock and lets the finger drive the player's runner.
 * Search and KillPlayer are two halves of one step: the first orders a stop and adds up the
 * shooting time, the second shoots whoever still moves. Win and ILoseGame share decided_, so only
 * the first of them to set it reports a result.
 */
#include "tower/boss/minigame_boss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/tween/tweens.h"
#include "services/tracking_manager.h"
#include "tower/boss/squid_boss.h"
#include "tower/boss/squid_player.h"
#include "ui/scene_fader.h"

namespace kf {
namespace {

// Seconds per shot, used both for Search's estimate and for the real waits in IKillPlayer, so the
// two must keep sharing it.
constexpr float kShotGap = 0.2f;
constexpr int kComputerSkinCount = 96;

// An unset reference is skipped: BuildBossRace, for one, leaves castleProcess empty.
void Show(const Ref<Object>& object, bool shown) {
  if (Object* o = object.Get()) o->SetActive(shown);
}

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.Get()) t->SetText(std::move(value));
}

}  // namespace

// Subscriptions and sequences belong to the live controller, never to a copy.
MinigameBoss::MinigameBoss(const MinigameBoss& other)
    : Cloneable(other), parts_(other.parts_), require_(other.require_), maxTime_(other.maxTime_) {}

// Must come before Start, which reads the parts and the time; BuildBossRace keeps the root
// inactive until this has run.
void MinigameBoss::Setup(MinigameBossParts parts, const CastleModeConfig& level) {
  parts_ = std::move(parts);
  require_ = level.require;
  maxTime_ = level.countTime;
}

void MinigameBoss::OnEnable() {
  readyConnection_ = GameController::readyEvent.Subscribe([this] { OnReady(); });
  playConnection_ = GameController::onPlayLevelBoss.Subscribe([this] { DisplayUI(); });
}

void MinigameBoss::OnDisable() {
  readyConnection_.Disconnect();
  playConnection_.Disconnect();
}

void MinigameBoss::Start() {
  Init();
  OnScrollCamera();
  TrackingManager::StartLevel(levelPlaying_);
  Log::Info(Concat("TRACKING: Start level ", LevelNumber()));
}

void MinigameBoss::Init() {
  levelPlaying_ = MainModel::levelPlaying;
  if (SquidPlayer* me = parts_.myPlayer.Get()) me->SetSkin(MainModel::usedSkin);
  std::vector<int> skins(kComputerSkinCount);
  for (int i = 0; i < kComputerSkinCount; ++i) skins[size_t(i)] = i + 1;
  for (size_t i = 0; i < parts_.players.size() && i < skins.size(); ++i) {
    // A partial shuffle: each runner draws from the skins not yet dealt, so no two of the first 96
    // share one. The upper bound must be exclusive, since at i = 95 only offset 0 is left.
    const size_t pick = i + size_t(Rng().Range(0, int(skins.size() - i)));
    std::swap(skins[i], skins[pick]);
    if (SquidPlayer* runner = parts_.players[i].Get()) runner->SetSkin(std::to_string(skins[i]));
  }
  SetText(parts_.textTime, std::to_string(maxTime_));
}

void MinigameBoss::OnScrollCamera() {
  Object* fading = parts_.fading.Get();
  Object* track = parts_.background.Get();
  if (!track) {
    // With nothing to scroll, arrival is reported directly, or the count-down would never be
    // reached.
    OnTrackArrived();
    return;
  }
  const auto scroll = [this, track] {
    tween::AnchorPosX(*track, parts_.desBgXPosition, 2.0f).SetEase(Ease::Linear).OnComplete([this] { OnTrackArrived(); });
    if (SquidPlayer* me = parts_.myPlayer.Get())
      tween::AnchorPosX(me->GetObject(), parts_.desMeXPosition, 2.0f).SetEase(Ease::Linear);
  };
  if (SceneFader* fader = fading ? fading->GetComponent<SceneFader>() : nullptr) {
    fader->FadeIn(scroll);
  } else {
    scroll();
  }
}

void MinigameBoss::OnTrackArrived() {
  GameController::ShowRequireToPlay();
  // A level that is neither free, paid for nor a challenge waits here until onPlayLevelBoss calls
  // DisplayUI.
  if (GameController::isPlayChallenge || require_.isFree() || MainModel::IsChallengePaid(levelPlaying_)) DisplayUI();
}

void MinigameBoss::DisplayUI() {
  // Both OnTrackArrived and the play event can lead here, and the flag keeps a second count-down
  // from starting. A call while inactive leaves the flag unset, so a later one still works.
  if (countDownStarted_ || !IsActiveAndEnabled()) return;
  countDownStarted_ = true;
  if (Text* hint = parts_.textHint.Get()) hint->GetObject().SetActive(true);
  SetText(parts_.textLevelIndex, "Level " + std::to_string(LevelNumber()) + " - Level Boss");
  Show(parts_.castleProcess, false);
  Show(parts_.countDown, true);
  Show(parts_.topMenu, true);
  StartSequence(ICountDown());
}

Sequence MinigameBoss::ICountDown() {
  for (const char* count : {"3", "2", "1"}) {
    SetText(parts_.textHint, count);
    co_await Wait(1.0f);
  }
  SetText(parts_.textHint, "Tap And Hold");
  AudioManager::Instance().StopAll();
  GameController::Ready();
}

void MinigameBoss::OnReady() {
  ready_ = true;
  // Set before the clock starts, because its loop reads the remaining time first.
  startTime_ = Time().time;
  clock_ = StartSequence(IClock());
}

// With a start at 12.5, a limit of 60 and the time now 20, 52.5 seconds remain.
float MinigameBoss::GetRemainTime() const { return float(startTime_ - Time().time + double(maxTime_)); }

Sequence MinigameBoss::IClock() {
  while (GetRemainTime() > 0.0f) {
    co_await Wait(1.0f);
    // Halves go to the even neighbour, as the default rounding mode does.
    SetText(parts_.textTime, std::to_string(std::max(0, int(std::nearbyint(GetRemainTime())))));
  }
  OnTimeOut();
}

void MinigameBoss::OnTimeOut() {
  SetText(parts_.textTime, "0");
  // Input is shut off before the runners are killed. decided_ is left alone, so Win or ILoseGame
  // can still settle the race.
  ready_ = false;
  if (SquidPlayer* me = parts_.myPlayer.Get()) me->ForceDead();
  for (const Ref<SquidPlayer>& runner : parts_.players)
    if (runner) runner->ForceDead();
  if (SquidBoss* boss = parts_.boss.Get()) boss->Finish();
}

void MinigameBoss::Update() {
  const bool pressed = GetWorld().Input().IsPressed();
  // Only a change of the finger counts, and ReadFinger needs the old wasPressed_, so it is updated
  // afterwards. A press begun before the race is ready is used up without moving the runner.
  if (pressed != wasPressed_) ReadFinger();
  wasPressed_ = pressed;
}

void MinigameBoss::ReadFinger() {
  SquidPlayer* me = parts_.myPlayer.Get();
  if (!ready_ || !me || me->Dead()) return;
  if (!wasPressed_) {
    SetText(parts_.textHint, "");
    me->Move();
  } else {
    me->Stop();
  }
}

// Returns the time the shots will take: the player and three runners caught moving give 4 * 0.2 =
// 0.8 s. The player is killed at once, the others only in IKillPlayer.
float MinigameBoss::Search() {
  float seconds = 0.0f;
  if (SquidPlayer* me = parts_.myPlayer.Get()) {
    me->SetMustStop(true);
    if (!me->Dead() && me->IsMoving()) {
      me->ForceDead();
      seconds += kShotGap;
    }
  }
  for (const Ref<SquidPlayer>& runner : parts_.players) {
    if (!runner || runner->Dead()) continue;
    runner->SetMustStop(true);
    if (runner->IsMoving()) seconds += kShotGap;
  }
  return seconds;
}

void MinigameBoss::KillPlayer() { StartSequence(IKillPlayer()); }

void MinigameBoss::PlayAttack(int counter) {
  if (parts_.minions.empty()) return;
  // Guards take turns: with two of them, shots 0, 1 and 2 go to the first, the second and the
  // first again. The empty check above also prevents a modulo by zero.
  SkeletonAnimation* guard = parts_.minions[size_t(counter) % parts_.minions.size()].Get();
  if (!guard) return;
  guard->SetAnimation(0, "attack1", false);
  guard->AddAnimation(0, "idle", true, 0.0f);
}

Sequence MinigameBoss::IKillPlayer() {
  int counter = 0;
  // Copied: a runner shot here must not change the list being walked.
  const std::vector<Ref<SquidPlayer>> runners = parts_.players;
  for (const Ref<SquidPlayer>& runner : runners) {
    // Tested as each turn comes, since earlier shots took time; a runner that has stopped by then
    // costs no shot and no wait.
    if (!runner || runner->Dead() || !runner->IsMoving()) continue;
    PlayAttack(counter++);
    runner->Finish();
    co_await Wait(kShotGap);
  }
  SquidPlayer* me = parts_.myPlayer.Get();
  // Unlike the runners, the player is not tested for Dead(), because Search has already called
  // ForceDead on a moving one.
  if (me && me->IsMoving()) {
    PlayAttack(counter);
    me->Finish();
    StartSequence(ILoseGame());
  }
}

void MinigameBoss::UnLockAllPlayer() {
  if (SquidPlayer* me = parts_.myPlayer.Get()) me->SetMustStop(false);
  for (const Ref<SquidPlayer>& runner : parts_.players)
    if (runner) runner->SetMustStop(false);
}

void MinigameBoss::Win() {
  if (decided_) return;
  decided_ = true;
  ready_ = false;
  // Otherwise the running clock could still time out and kill the runners after the win.
  StopSequence(clock_);
  Show(parts_.finishCollider, false);
  GameController::WinGame();
  TrackingManager::CompleteLevel(levelPlaying_);
  Log::Info(Concat("TRACKING: Complete level ", LevelNumber()));
}

Sequence MinigameBoss::ILoseGame() {
  ready_ = false;
  // A Win during this one frame takes precedence, as decided_ is read only afterwards.
  co_await NextFrame();
  if (decided_) co_return;
  decided_ = true;
  // A lost race's clock stops, or its time-out would shoot the others behind the lose screen.
  StopSequence(clock_);
  GameController::LoseGame();
}

}  // namespace kf

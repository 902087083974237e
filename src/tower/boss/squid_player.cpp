/*
 * Moves one runner and decides when it is doomed, shot or home. Computer runners start at each
 * green light and stop on a timer, while the player's runner is started and stopped from outside
 * through the same two methods. Each frame the run advances first, then a forbidden move dooms the
 * player, then the finish is tested, so a runner doomed in that frame cannot win in it. Being shot
 * and finishing both mark the runner dead, which takes it out of the race; a separate flag tells
 * the winner apart.
 */
#include "tower/boss/squid_player.h"

#include <array>
#include <cmath>
#include <string>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "tower/boss/minigame_boss.h"
#include "tower/boss/squid_boss.h"

namespace kf {
namespace {

constexpr std::array<std::string_view, 4> kDeadSounds = {GameConstant::AUDIO_DEAD_1, GameConstant::AUDIO_DEAD_2,
                                                         GameConstant::AUDIO_DEAD_3, GameConstant::AUDIO_DEAD_4};
/// How far ahead of its feet a runner touches the finish line.
constexpr float kRunnerReach = 30.0f;

}  // namespace

// Race state is left at its defaults, so a copy starts alive, undoomed and without a pace.
SquidPlayer::SquidPlayer(const SquidPlayer& other)
    : Cloneable(other), race_(other.race_), skeleton_(other.skeleton_), arrow_(other.arrow_), isMe_(other.isMe_),
      doomOdds_(other.doomOdds_) {}

void SquidPlayer::Setup(MinigameBoss& race, SkeletonAnimation& skeleton, bool isMe, Object* arrow) {
  race_ = race;
  skeleton_ = skeleton;
  isMe_ = isMe;
  arrow_ = arrow;
}

void SquidPlayer::OnEnable() {
  // A runner that is out must not start listening again when its object is switched back on.
  if (dead_) return;
  readyConnection_ = GameController::readyEvent.Subscribe([this] { OnReady(); });
  greenConnection_ = SquidBoss::onGreenLight.Subscribe([this](float seconds) { OnGreenLight(seconds); });
}

void SquidPlayer::OnDisable() { Unsubscribe(); }

void SquidPlayer::Unsubscribe() {
  readyConnection_.Disconnect();
  greenConnection_.Disconnect();
}

void SquidPlayer::SetSkin(const std::string& skin) {
  SkeletonAnimation* figure = skeleton_.Get();
  Skeleton* body = figure ? figure->GetSkeleton() : nullptr;
  if (!body) return;
  body->SetSkin(skin);
  body->SetSlotsToSetupPose();
  figure->SetAnimation(0, "idle", true);
  figure->ApplyNow();
}

void SquidPlayer::OnReady() {
  // Freezes the player's figure until the first move, unless the run has already begun.
  if (!isMe_ || runCreated_) return;
  SetFigureRunning(false);
}

void SquidPlayer::OnGreenLight(float seconds) {
  if (isMe_ || dead_) return;
  // The draw is 0 to 10, so the default odds of 2 doom a runner on 0 or 1, two chances in eleven.
  const bool doomed = Rng().Range(0, 11) < doomOdds_;
  if (doomed) mustDead_ = true;
  Move();
  // A doomed runner overruns the light by 0.2 s: a 4.5 s light stops it at 4.7 s, after the doll
  // has begun to turn.
  StartSequence(IStopAfter(doomed ? seconds + 0.2f : seconds));
}

Sequence SquidPlayer::IStopAfter(float seconds) {
  co_await Wait(seconds);
  Stop();
}

void SquidPlayer::Move() {
  if (dead_) return;
  if (!runCreated_) {
    // The pace is drawn once and kept, so a later call just resumes. A way of 2100 units drawn at
    // 14 s gives 150 units per second.
    const int seconds = Rng().Range(14, 22);
    float distance = 0.0f;
    if (isMe_) {
      const MinigameBoss* race = race_.Get();
      const Object* track = race ? race->Background() : nullptr;
      const Object* end = race ? race->DesBgPosition() : nullptr;
      if (track && end) distance = std::abs(end->Transform().WorldPosition().x - track->Transform().WorldPosition().x);
    } else {
      distance = std::abs(GetObject().Transform().LocalPosition().x);
    }
    runSpeed_ = distance / float(seconds);
    runCreated_ = true;
  }
  runPaused_ = false;
  SetFigureRunning(true);
  if (SkeletonAnimation* figure = skeleton_.Get()) figure->SetAnimation(0, "run1", true);
}

void SquidPlayer::Stop() {
  // Before the first run there is nothing to pause.
  if (!runCreated_) return;
  runPaused_ = true;
  SetFigureRunning(false);
}

void SquidPlayer::SetFigureRunning(bool running) {
  figureRunning_ = running;
  if (SkeletonAnimation* figure = skeleton_.Get()) figure->SetTimeScale(running ? 1.0f : 0.0f);
}

bool SquidPlayer::IsMoving() const {
  if (dead_) return false;
  // Doom outlasts the run itself: a computer runner that has since stopped is still seen moving,
  // which is what gets it shot.
  if (mustDead_) return true;
  return isMe_ && runCreated_ && !runPaused_;
}

void SquidPlayer::Update() {
  if (RunIsGoing()) AdvanceRun(Time().deltaTime);
  const bool figureRuns = skeleton_ && figureRunning_;
  // All the conditions must hold together, so a player who is paused or whose figure is frozen
  // when the lock falls is spared.
  if (isMe_ && !dead_ && !mustDead_ && mustStop_ && RunIsGoing() && figureRuns) mustDead_ = true;
  if (!dead_ && !mustDead_ && TouchesFinish()) ReachFinish();
}

void SquidPlayer::AdvanceRun(float dt) {
  const float step = runSpeed_ * dt;
  // Lands exactly on the target once it is within one step, so the run never overshoots and swings
  // back: with a step of 5 and 3 left, it moves 3.
  const auto approach = [step](float from, float to) {
    return std::abs(to - from) <= step ? to : from + (to > from ? step : -step);
  };
  if (isMe_) {
    MinigameBoss* race = race_.Get();
    Object* track = race ? race->Background() : nullptr;
    const Object* end = race ? race->DesBgPosition() : nullptr;
    if (!track || !end) return;
    Vec2 at = track->Transform().WorldPosition();
    at.x = approach(at.x, end->Transform().WorldPosition().x);
    track->Transform().SetWorldPosition(at);
  } else {
    // A computer runner heads for local x 0, which is why its whole way is its starting distance
    // from 0.
    RectTransform& transform = GetObject().Transform();
    Vec2 at = transform.LocalPosition();
    at.x = approach(at.x, 0.0f);
    transform.SetLocalPosition(at);
  }
}

bool SquidPlayer::TouchesFinish() const {
  const MinigameBoss* race = race_.Get();
  const Object* line = race ? race->FinishLine() : nullptr;
  // A line that is switched off can't be reached.
  if (!line || !line->ActiveInHierarchy()) return false;
  const float lineLeft = line->Transform().LocalToWorld({-line->Transform().Size().x / 2.0f, 0.0f}).x;
  // With the line's left edge at 500, a runner finishes at 470.
  return GetObject().Transform().WorldPosition().x + kRunnerReach >= lineLeft;
}

void SquidPlayer::ReachFinish() {
  dead_ = true;
  finished_ = true;
  Unsubscribe();
  // A stop timer left running would freeze the figure in the middle of its dance.
  StopAllSequences();
  runKilled_ = true;
  SetFigureRunning(true);
  if (SkeletonAnimation* figure = skeleton_.Get()) figure->SetAnimation(0, "win_" + std::to_string(Rng().Range(1, 5)), true);
  if (isMe_) StartSequence(IWin());
}

Sequence SquidPlayer::IWin() {
  MinigameBoss* race = race_.Get();
  // The doll is stopped before the one-second wait, so no new search begins while the win is
  // celebrated.
  if (SquidBoss* boss = race ? race->Boss() : nullptr) boss->Stop();
  AudioManager::Instance().Play(GameConstant::AUDIO_VICTORY);
  SpawnBurst("effect-win", "items/glow", {0.0f, 200.0f}, {320.0f, 320.0f}, 2.0f);
  co_await Wait(1.0f);
  // The race is looked up again because it may have gone during the wait.
  if (MinigameBoss* live = race_.Get()) live->Win();
}

void SquidPlayer::Finish() {
  // Cancels a pending stop, which would freeze the fall; it has to come before the shot sequence
  // starts.
  StopAllSequences();
  runPaused_ = true;
  if (!isMe_) runKilled_ = true;
  dead_ = true;
  AudioManager::Instance().Play(GameConstant::AUDIO_GUN);
  StartSequence(IShot());
}

Sequence SquidPlayer::IShot() {
  co_await Wait(0.1f);
  if (Object* arrow = arrow_.Get()) arrow->SetActive(false);
  // The figure may be frozen at this point, and the fall would not play at time scale 0.
  SetFigureRunning(true);
  if (SkeletonAnimation* figure = skeleton_.Get()) figure->SetAnimation(0, "die", false);
  AudioManager::Instance().Play(kDeadSounds[size_t(Rng().Range(0, int(kDeadSounds.size())))]);
  SpawnBurst("effect-dead", "boss/blood", {0.0f, 170.0f}, {180.0f, 180.0f}, 0.5f);
}

void SquidPlayer::SpawnBurst(std::string name, std::string picture, Vec2 offset, Vec2 size, float seconds) {
  const MinigameBoss* race = race_.Get();
  if (!race) return;
  // The burst hangs on the race object, not on the runner, and is then placed by world position.
  Object& burst = race->GetObject().CreateChild(std::move(name));
  burst.Transform().SetSize(size);
  burst.AddComponent<Image>(ImageDef{.picture = std::move(picture), .raycastTarget = false});
  burst.Transform().SetWorldPosition(GetObject().Transform().WorldPosition() + offset);
  Ref<Object> handle(burst);
  tween::DelayedCall(burst, seconds, [handle] {
    if (Object* o = handle.Get()) o->Destroy();
  });
}

}  // namespace kf

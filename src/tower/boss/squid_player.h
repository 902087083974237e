#pragma once
// A runner of the race. The player's runner advances by sliding the track under it while the
// finger is held; computer runners run their own way at every green light and are doomed, by
// chance, to keep running a moment too long. A doomed runner is shot at the next shooting; a
// runner that reaches the finish unharmed dances and leaves the race.

#include <string>

#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/skeleton/skeleton_animation.h"

namespace kf {

class MinigameBoss;

class SquidPlayer final : public Cloneable<SquidPlayer> {
 public:
  SquidPlayer() = default;
  SquidPlayer(const SquidPlayer& other);

  /// Wiring done by the race builder before the runner first wakes.
  void Setup(MinigameBoss& race, SkeletonAnimation& skeleton, bool isMe, Object* arrow);
  /// Chance, in elevenths, that a computer runner is doomed at a green light.
  void SetDoomOdds(int outOfEleven) { doomOdds_ = outOfEleven; }

  /// Wears `skin` from its set-up pose, idling.
  void SetSkin(const std::string& skin);
  /// Starts or resumes the run; the pace is fixed by the first run (14 to 21 s for the whole way).
  void Move();
  /// Pauses the run and freezes the figure.
  void Stop();
  /// Whether the doll would see this runner move: never once out, always while doomed.
  bool IsMoving() const;
  void ForceDead() { mustDead_ = true; }
  /// Shot by a guard: out of the race, falls after 0.1 s.
  void Finish();

  bool IsMe() const { return isMe_; }
  bool Dead() const { return dead_; }
  bool Doomed() const { return mustDead_; }
  bool MustStop() const { return mustStop_; }
  void SetMustStop(bool mustStop) { mustStop_ = mustStop; }
  /// True once the runner crossed the finish line unharmed.
  bool Finished() const { return finished_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnReady();
  void OnGreenLight(float seconds);
  void AdvanceRun(float dt);
  bool RunIsGoing() const { return runCreated_ && !runPaused_ && !runKilled_; }
  /// Plays or freezes the figure; a frozen figure is standing still.
  void SetFigureRunning(bool running);
  bool TouchesFinish() const;
  void ReachFinish();
  void Unsubscribe();
  void SpawnBurst(std::string name, std::string picture, Vec2 offset, Vec2 size, float seconds);
  Sequence IStopAfter(float seconds);
  Sequence IShot();
  Sequence IWin();

  Ref<MinigameBoss> race_;
  Ref<SkeletonAnimation> skeleton_;
  Ref<Object> arrow_;
  bool isMe_ = false;
  int doomOdds_ = 2;
  bool mustDead_ = false;
  bool dead_ = false;
  bool mustStop_ = false;
  bool finished_ = false;
  bool runCreated_ = false;
  bool runPaused_ = false;
  bool runKilled_ = false;
  /// The figure plays (it starts at its normal speed) rather than being frozen mid-stride.
  bool figureRunning_ = true;
  float runSpeed_ = 0.0f;  ///< Canvas units per second.
  Connection readyConnection_;
  Connection greenConnection_;
};

}  // namespace kf

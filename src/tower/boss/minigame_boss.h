#pragma once
// The controller of the "Red Light, Green Light" race a boss level plays: the opening scroll, the
// pay prompt, the count-down, the race clock, the player's finger (held anywhere = run), the
// search that dooms whoever moves, the guards' shots, and the end of the race, which it reports
// through GameController::WinGame and GameController::LoseGame.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/text.h"
#include "tower/data/level_config.h"

namespace kf {

class SquidBoss;
class SquidPlayer;

/// The objects of the race a controller drives; made by BuildBossRace.
struct MinigameBossParts {
  Ref<Object> background;  ///< The track; sliding it is how the player's runner advances.
  float desBgXPosition = 0.0f;  ///< Anchored x of the track after the opening scroll.
  float desMeXPosition = 0.0f;  ///< Anchored x of the player's runner after the opening scroll.
  Ref<Object> fading;
  Ref<Object> topMenu, countDown, castleProcess;
  Ref<Text> textLevelIndex, textTime, textHint;
  Ref<Object> finishCollider;  ///< The finish line ("barrier"); off once the race is won.
  Ref<Object> desBgPosition;   ///< World x the track reaches when the player runs the whole way.
  std::vector<Ref<SquidPlayer>> players;  ///< Computer runners.
  Ref<SquidPlayer> myPlayer;
  std::vector<Ref<SkeletonAnimation>> minions;  ///< The guards.
  Ref<SquidBoss> boss;
};

class MinigameBoss final : public Cloneable<MinigameBoss> {
 public:
  MinigameBoss() = default;
  MinigameBoss(const MinigameBoss& other);

  /// Wiring done by the builder before the controller first wakes; `level` is the race's record.
  void Setup(MinigameBossParts parts, const CastleModeConfig& level);
  /// The level scene's castle progress bar, hidden when the count-down starts.
  void SetCastleProcess(Object& castleProcess) { parts_.castleProcess = castleProcess; }

  /// Shows the title and counts "3", "2", "1", "Tap And Hold", then raises GameController::Ready.
  void DisplayUI();
  /// Seconds left in the race: start + limit - now.
  float GetRemainTime() const;
  /// The doll has turned round: dooms the player's runner if it moves, forbids it to move, and
  /// returns 0.2 s per runner seen moving.
  float Search();
  /// The guards shoot the doomed computer runners 0.2 s apart, then the player's if doomed.
  void KillPlayer();
  /// The doll is about to turn away: every runner may move again.
  void UnLockAllPlayer();
  /// The player's runner has finished.
  void Win();

  int MaxTime() const { return maxTime_; }
  bool Ready() const { return ready_; }
  Object* Background() const { return parts_.background.Get(); }
  Object* DesBgPosition() const { return parts_.desBgPosition.Get(); }
  Object* FinishLine() const { return parts_.finishCollider.Get(); }
  SquidBoss* Boss() const { return parts_.boss.Get(); }
  SquidPlayer* MyPlayer() const { return parts_.myPlayer.Get(); }
  const std::vector<Ref<SquidPlayer>>& Players() const { return parts_.players; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void Init();
  void OnScrollCamera();
  void OnTrackArrived();
  void OnReady();
  void OnTimeOut();
  void PlayAttack(int counter);
  void ReadFinger();
  int LevelNumber() const { return levelPlaying_ + 1; }
  Sequence ICountDown();
  Sequence IClock();
  Sequence IKillPlayer();
  Sequence ILoseGame();

  MinigameBossParts parts_;
  RequireCondition require_;
  int maxTime_ = 60;
  int levelPlaying_ = 0;
  double startTime_ = 0.0;
  bool ready_ = false;
  bool countDownStarted_ = false;
  bool decided_ = false;
  bool wasPressed_ = false;
  SequenceHandle clock_;
  Connection readyConnection_;
  Connection playConnection_;
};

}  // namespace kf

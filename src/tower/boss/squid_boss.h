#pragma once
// The doll at the finish. It sings with its back turned (green light, shorter as the clock runs
// down), turns round and searches for 3.3 s while the guards shoot whoever moved, then turns back.
// The time-out makes it look one last time; the player's win makes it turn and stay quiet.

#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace kf {

class MinigameBoss;

class SquidBoss final : public Cloneable<SquidBoss> {
 public:
  /// Seconds of a green light at speed 1.
  static constexpr float TIME_SOUND_PLAY = 4.5f;
  static constexpr float SEARCH_SECONDS = 3.3f;
  static constexpr float TURN_BACK_SECONDS = 0.467f;

  /// Raised as each green light starts, with its length in seconds.
  static inline Event<float> onGreenLight;

  SquidBoss() = default;
  SquidBoss(const SquidBoss& other);

  /// Wiring done by the race builder before the doll first wakes.
  void Setup(MinigameBoss& race, SkeletonAnimation& figure, Image& trafficLight, Image& search);

  /// 1 / max(remaining / limit, 0.5); a value below the limit is replaced by the real remaining time.
  float GetSpeed(float remainTime) const;
  /// The time-out: one last search, no green light after it.
  void Finish();
  /// The player has won: the doll turns and searches no more.
  void Stop();

  bool Searching() const { return searching_; }
  /// Green only while the doll sings with its back turned; the lamp shows it.
  enum class Light { Red, Green };
  Light light() const { return light_; }
  bool IsGreenLight() const { return light_ == Light::Green; }
  bool IsFinished() const { return finished_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowLight(Light light);
  void OnReady();
  void PlaySound(float speed);
  void StartGreenLight(float speed);
  void OnAnimationComplete(const TrackEntry& entry);
  void ShowBeam(Color color, float fill);
  Sequence IListen();
  Sequence IGreenLight(float speed);
  Sequence ISearch();

  Ref<MinigameBoss> race_;
  Ref<SkeletonAnimation> figure_;
  Ref<Image> trafficLight_;
  Ref<Image> search_;
  bool finished_ = false;
  Light light_ = Light::Red;
  bool end_ = false;
  bool searching_ = false;
  TweenRef beamTween_;
  Connection readyConnection_;
  Connection completeConnection_;
};

}  // namespace kf

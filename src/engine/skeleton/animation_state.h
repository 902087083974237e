#pragma once
// Plays a figure's animations on numbered tracks. Each track shows one entry at a time and may
// queue more (AddAnimation); a new entry mixes in from the pose the figure had over the mix
// duration set for that pair of animations, else the default mix. Higher tracks are applied
// over lower ones. Update(dt) advances time and raises the notifications, Apply(skeleton) poses
// the figure. A time scale of 0 (on the state or on an entry) freezes it: no time passes, so no
// completion or event fires.
//
// Notifications are raised in order once the state is in a consistent condition, never in the
// middle of changing a track, so a handler may set, add or clear animations freely:
// onStart when an entry begins, onEvent for each named key passed, onComplete at the end of
// every loop (once for an entry that does not loop), onEnd when an entry is replaced or cleared.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event/event.h"
#include "engine/skeleton/skeleton.h"

namespace kf {

class AnimationState;

class TrackEntry {
 public:
  const Animation& GetAnimation() const { return *animation_; }
  const std::string& Name() const { return animation_->name; }
  int TrackIndex() const { return track_; }

  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Seconds this entry has played, scaled; it keeps growing past the end of the animation.
  float TrackTime() const { return float(trackTime_); }
  void SetTrackTime(float seconds) { trackTime_ = seconds; }
  /// Where in the animation the entry is: the track time wrapped for loops, clamped otherwise.
  float AnimationTime() const;
  /// Length of one play of the animation, in seconds.
  float Duration() const { return animation_->duration; }
  /// Multiplies the state's time scale for this entry.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  /// Seconds left before a queued entry starts.
  float Delay() const { return delay_; }
  /// Seconds over which this entry mixes in; may be changed before the entry starts.
  float MixDuration() const { return mixDuration_; }
  void SetMixDuration(float seconds) { mixDuration_ = seconds; }
  /// True once a non-looping entry has reached its end.
  bool IsComplete() const { return !loop_ && trackTime_ >= animation_->duration; }

 private:
  friend class AnimationState;
  const Animation* animation_ = nullptr;
  int track_ = 0;
  bool loop_ = false;
  double trackTime_ = 0.0;
  float timeScale_ = 1.0f;
  float delay_ = 0.0f;
  float mixDuration_ = 0.0f;
  bool fresh_ = true;  // nothing played yet: keys at time 0 still to fire
  bool ended_ = false;
};

/// Handed to onEvent with the entry that passed it.
struct SkeletonEvent {
  std::string name;
  float time = 0.0f;  ///< Key time within the animation.
};

class AnimationState {
 public:
  /// `data` must not be null. The mix table starts from the mixes the figure file sets.
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const SkeletonData& Data() const { return *data_; }
  /// Plays another figure's animations from now on: every track is cleared (ending its
  /// entries) and the mix table starts again from the new figure's. Subscriptions stay.
  void SetData(std::shared_ptr<const SkeletonData> data);

  /// Replaces what the track plays. An unknown name is logged, the track is left as it is and
  /// the result is null. The entry stays valid to hold after it ends (changes are then ignored).
  std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
  /// Queues after the track's last entry. delay > 0: seconds after that entry starts;
  /// delay <= 0: when that entry's first play ends (less its mix), plus delay. On an empty
  /// track the entry starts after max(delay, 0) seconds.
  std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
  /// Ends the track's entries; the pose they left stays.
  void ClearTrack(int track);
  void ClearTracks();
  /// The entry playing on the track, or null.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;

  void SetMix(std::string_view from, std::string_view to, float seconds);
  /// Mix used for any pair without one of its own.
  void SetDefaultMix(float seconds) { defaultMix_ = seconds; }
  float DefaultMix() const { return defaultMix_; }
  float GetMix(std::string_view from, std::string_view to) const;

  /// Advances every track by dt seconds times the time scales.
  void Update(float dt);
  /// Poses `skeleton` (made from the same data) for the current time; raises nothing.
  void Apply(Skeleton& skeleton);

  float timeScale = 1.0f;

  Event<const TrackEntry&> onStart;
  Event<const TrackEntry&> onComplete;
  Event<const TrackEntry&> onEnd;
  Event<const TrackEntry&, const SkeletonEvent&> onEvent;

 private:
  // The pose a track mixes out of: the skeleton's values when the new entry began, and which
  // properties the entries being left had keyed (those return to the set-up pose).
  struct MixFrom {
    std::vector<Bone> bones;
    std::vector<Color> colors;
    std::vector<char> keyedRotate, keyedTranslate, keyedScale, keyedColor, keyedAttachment;
    float time = 0.0f;
    float duration = 0.0f;
    bool captured = false;
  };
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
    std::unique_ptr<MixFrom> mix;
    bool pendingCapture = false;  // the skeleton's pose is captured at the next Apply
  };
  enum class Notice { Start, Complete, End, Event };
  struct Pending {
    Notice kind;
    std::shared_ptr<TrackEntry> entry;
    SkeletonEvent event;
  };

  Track& TrackAt(int index);
  std::shared_ptr<TrackEntry> MakeEntry(int track, const Animation& animation, bool loop, const TrackEntry* previous);
  void Begin(Track& track, std::shared_ptr<TrackEntry> entry);
  void EndEntry(const std::shared_ptr<TrackEntry>& entry);
  void Advance(Track& track, float dt);
  void Play(const std::shared_ptr<TrackEntry>& entry, double from, double to);
  void ApplyTrack(Track& track, Skeleton& skeleton);
  void Notify(Notice kind, std::shared_ptr<TrackEntry> entry, SkeletonEvent event = {});
  void Drain();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::map<std::string, float, std::less<>> mixes_;  // "from\nto" -> seconds
  float defaultMix_ = 0.0f;
  std::vector<Pending> pending_;
  bool draining_ = false;
};

}  // namespace kf

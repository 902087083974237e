#pragma once
// Small motions the meters and chests share: named widget animations (a meter "scales up", a
// mark "blinks"), and figure animations that hand over to the next step when they complete.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/event/event.h"
#include "engine/tween/tween.h"

namespace kf {

class Object;
class SkeletonAnimation;
class Text;
struct Clock;

/// The animations of one widget, by name. Each is a motion made of tweens on the widget's
/// object; playing one kills the tweens of the last. Unknown names play nothing.
class WidgetAnimation final : public Cloneable<WidgetAnimation> {
 public:
  using Motion = std::function<TweenRef(Object&)>;

  WidgetAnimation() = default;
  explicit WidgetAnimation(std::map<std::string, Motion, std::less<>> motions) : motions_(std::move(motions)) {}

  void Set(std::string name, Motion motion) { motions_[std::move(name)] = std::move(motion); }
  void Play(std::string_view name);
  /// Every name played, oldest first.
  const std::vector<std::string>& Played() const { return played_; }

 private:
  std::map<std::string, Motion, std::less<>> motions_;
  std::vector<std::string> played_;
  TweenRef playing_;
};

namespace motion {
/// Swells by `amount` and settles back.
WidgetAnimation::Motion Punch(float amount = 0.2f, float seconds = 0.35f);
/// Grows from nothing to its size with a small overshoot.
WidgetAnimation::Motion PopIn(float seconds = 0.35f);
/// Scales to `scale` times its size.
WidgetAnimation::Motion ScaleTo(float scale, float seconds = 0.3f);
/// Fades out and in for ever.
WidgetAnimation::Motion Blink(float seconds = 0.4f);
}  // namespace motion

/// Plays the named widget animation of `object`, if it has one.
void PlayWidgetAnimation(Object* object, std::string_view name);

/// Plays `animation` once on the figure and runs `then` when it completes, or at once when the
/// figure cannot play it (none, not loaded, or no such animation), so a step never waits for
/// art that is missing. Keep the connection until `then` has run.
[[nodiscard]] Connection PlayOnceThen(SkeletonAnimation* figure, std::string_view animation, std::function<void()> then);
/// Loops `animation` on the figure's first track.
void PlayLoop(SkeletonAnimation* figure, std::string_view animation);

}  // namespace kf

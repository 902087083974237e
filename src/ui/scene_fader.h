#pragma once
// The full-screen fade of a home screen, on the fade picture's own object: it clears from opaque
// when the screen opens, and turns opaque again before the screen is left for another scene,
// catching every tap from the moment it starts so nothing is pressed twice on the way out.
// Fades run on game time, linear.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace kf {

class Image;

class SceneFader final : public Cloneable<SceneFader> {
 public:
  static constexpr float kDefaultSeconds = 1.0f;

  explicit SceneFader(float seconds = kDefaultSeconds) : seconds_(seconds) {}

  float Duration() const { return seconds_; }
  /// From opaque to clear; taps pass through meanwhile. `done` runs when it is clear.
  void FadeIn(std::function<void()> done = {});
  /// Catches taps at once, then from clear to opaque; `done` runs when it is opaque.
  void FadeOut(std::function<void()> done);
  /// Fades out, then runs `open`, which loads `scene`. A scene the game does not have is not
  /// faded to: asking for it logs that it is missing, `open` never runs, the screen stays
  /// usable, and the result is false.
  bool FadeOutAndOpen(std::string_view scene, std::function<void()> open);
  /// A fade out has begun.
  bool IsLeaving() const { return leaving_; }

 private:
  Image* Picture() const;

  float seconds_;
  bool leaving_ = false;
  TweenRef fade_;
};

}  // namespace kf

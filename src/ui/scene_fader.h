#pragma once
// The one full-screen fade of every screen (home, levels, end screens, the boss race), on the
// fade picture's own object: it clears from opaque when the screen opens, and turns opaque again
// before the screen is left for another scene, catching every tap from the moment it starts so
// nothing is pressed twice on the way out. Fades run on game time, linear.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace kf {

class Image;
class World;

/// Whether the game has `scene`; when not, logs that it is missing and tells the player the
/// feature is not opened yet, so a button leading there never does nothing.
bool SceneIsOpen(World& world, std::string_view scene);

/// Whether taps reach the screen while it clears (a level keeps them off until it is clear).
enum class TapsWhileClearing { PassThrough, Blocked };

class SceneFader final : public Cloneable<SceneFader> {
 public:
  static constexpr float kDefaultSeconds = 1.0f;

  explicit SceneFader(float seconds = kDefaultSeconds, TapsWhileClearing taps = TapsWhileClearing::PassThrough)
      : seconds_(seconds), taps_(taps) {}

  float Duration() const { return seconds_; }
  void SetDuration(float seconds) { seconds_ = seconds; }
  /// From opaque to clear; `done` runs when it is clear, and taps pass from then on at least.
  void FadeIn(std::function<void()> done = {});
  /// Shows the cover, catches taps at once, then from clear to opaque over `seconds` (the
  /// fader's own duration when none); `done` runs when it is opaque.
  void FadeOut(std::function<void()> done, std::optional<float> seconds = {});
  /// Fades `fader` out, then `then`; with no fader, `then` at once.
  static void FadeOutThen(SceneFader* fader, std::function<void()> then);
  /// Fades out, then runs `open`, which loads `scene`. A scene the game does not have is not
  /// faded to (see SceneIsOpen): `open` never runs, the screen stays usable, and the result is
  /// false.
  bool FadeOutAndOpen(std::string_view scene, std::function<void()> open);
  /// A fade out has begun.
  bool IsLeaving() const { return leaving_; }

 private:
  Image* Picture() const;

  float seconds_;
  TapsWhileClearing taps_ = TapsWhileClearing::PassThrough;
  bool leaving_ = false;
  TweenRef fade_;
};

}  // namespace kf

#pragma once
// The frame clock. On screen the loop feeds the real frame time; tests and the simulator feed a
// fixed 1/60 s. Scaled time stops when timeScale is 0; unscaled time always runs.

#include <cstdint>

namespace kf {

struct Clock {
  static constexpr float kFixedStep = 1.0f / 60.0f;
  /// Longer frames (a debugger stop, a slow load) are clamped to this many seconds.
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  float timeScale = 1.0f;
  float deltaTime = 0.0f;          ///< Seconds of game time in this frame (scaled).
  float unscaledDeltaTime = 0.0f;  ///< Seconds of real time in this frame.
  double time = 0.0;               ///< Scaled seconds since the world started.
  double unscaledTime = 0.0;       ///< Real seconds since the world started.
  uint64_t frameCount = 0;         ///< Frames begun so far; the first frame is 1.

  /// Begins a frame of `realSeconds`.
  void Advance(float realSeconds) {
    if (realSeconds < 0.0f) realSeconds = 0.0f;
    if (realSeconds > kMaximumDeltaTime) realSeconds = kMaximumDeltaTime;
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
  }
};

}  // namespace kf

#pragma once
// The speed of a drag as the finger lifts: the travel over the last tenth of a second, so a
// finger that stopped before lifting flings nothing. Times are the clock's unscaled seconds.

#include <deque>

#include "engine/math/vec2.h"

namespace kf {

class DragVelocity {
 public:
  void Reset() { samples_.clear(); }
  /// `time` never goes back between calls.
  void Add(double time, Vec2 position);
  /// Units per second at `now`; zero with fewer than two samples or none in the last window.
  Vec2 At(double now) const;

 private:
  struct Sample {
    double time;
    Vec2 position;
  };
  std::deque<Sample> samples_;
};

}  // namespace kf

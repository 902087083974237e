#include "engine/ui/drag_velocity.h"

namespace kf {
namespace {

constexpr double kWindowSeconds = 0.1;

}  // namespace

void DragVelocity::Add(double time, Vec2 position) {
  samples_.push_back({time, position});
  // One sample from before the window stays, as the reference the travel is measured from.
  while (samples_.size() > 2 && samples_[1].time <= time - kWindowSeconds) samples_.pop_front();
}

Vec2 DragVelocity::At(double now) const {
  if (samples_.size() < 2) return {};
  const Sample* reference = &samples_.front();
  for (const Sample& sample : samples_)
    if (sample.time <= now - kWindowSeconds) reference = &sample;
  const double elapsed = now - reference->time;
  if (elapsed <= 0.0) return {};
  return (samples_.back().position - reference->position) / float(elapsed);
}

}  // namespace kf

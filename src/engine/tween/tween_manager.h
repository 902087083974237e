#pragma once
// Runs a world's tweens once a frame, after sequences. Tweens made during the update start on
// the next one. Addressed by target for killing or completing.

#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace kf {

class TweenManager {
 public:
  TweenRef Add(std::shared_ptr<Tween> tween);
  /// dt scaled, unscaledDt real, both in seconds.
  void Update(float dt, float unscaledDt);
  /// Stops every tween bound to `target`; with complete, each first jumps to its end.
  void Kill(const Object& target, bool complete = false);
  void Complete(const Object& target) { Kill(target, true); }
  void KillAll();
  size_t Count() const;
  /// Drops finished and killed tweens.
  void Sweep();
  /// Takes a tween out of the manager (it is being nested in a sequence).
  std::shared_ptr<Tween> Detach(const Tween& tween);

 private:
  struct Running {
    std::shared_ptr<Tween> tween;
    double elapsed = 0.0;
  };
  std::vector<Running> running_;
};

}  // namespace kf

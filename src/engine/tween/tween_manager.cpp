/*
 * Keeps the running tweens with their elapsed seconds and moves them through Goto once per Update.
 * Finished, killed and detached entries stay in the list until Sweep, so indices hold while
 * callbacks run; the list may still grow, so Update and Kill copy the shared pointer first.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/object.h"

namespace kf {

TweenRef TweenManager::Add(std::shared_ptr<Tween> tween) {
  std::weak_ptr<Tween> weak = tween;
  running_.push_back({std::move(tween), 0.0});
  return TweenRef(std::move(weak), this);
}

void TweenManager::Update(float dt, float unscaledDt) {
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // Copied: a completion callback may add tweens and move the vector.
    std::shared_ptr<Tween> tween = running_[i].tween;
    if (!tween || tween->Killed() || tween->Finished()) continue;
    Object* target = tween->Target();
    if (!target) {
      tween->Kill();
      continue;
    }
    // Skipped before time is added, so the tween later resumes where it paused.
    if (!target->ActiveInHierarchy()) continue;
    running_[i].elapsed += tween->Unscaled() ? unscaledDt : dt;
    if (tween->Goto(running_[i].elapsed)) tween->Kill();
  }
  Sweep();
}

void TweenManager::Kill(const Object& target, bool complete) {
  // The size is read on each pass, so tweens that a completion callback adds for this target are
  // stopped too.
  for (size_t i = 0; i < running_.size(); ++i) {
    std::shared_ptr<Tween> tween = running_[i].tween;
    if (!tween || tween->Killed() || tween->Target() != &target) continue;
    if (complete) tween->Complete();
    tween->Kill();
  }
}

void TweenManager::KillAll() {
  // Kill runs no callbacks, so the list cannot change under this loop.
  for (Running& running : running_)
    if (running.tween) running.tween->Kill();
}

size_t TweenManager::Count() const {
  return size_t(std::count_if(running_.begin(), running_.end(), [](const Running& r) {
    return r.tween && !r.tween->Killed() && !r.tween->Finished();
  }));
}

void TweenManager::Sweep() {
  std::erase_if(running_, [](const Running& r) { return !r.tween || r.tween->Killed() || r.tween->Finished(); });
}

std::shared_ptr<Tween> TweenManager::Detach(const Tween& tween) {
  for (Running& running : running_) {
    if (running.tween.get() == &tween) {
      // Leaves a null entry, which Update skips and Sweep erases.
      std::shared_ptr<Tween> taken = std::move(running.tween);
      return taken;
    }
  }
  return nullptr;
}

}  // namespace kf

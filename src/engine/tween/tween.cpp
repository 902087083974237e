/*
 * Drives tweens by absolute time: Goto turns elapsed seconds into a position within a loop, eases
 * it and passes it to Apply. A sequence is itself a tween whose Apply turns progress back into
 * seconds and calls Goto on its nested tweens, so they follow the sequence's clock. TweenRef holds
 * a weak pointer and locks it on each call, so a call after the tween is gone does nothing.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/tween/tween_manager.h"

namespace kf {

Tween::Tween(Object& target, float duration) : target_(target), duration_(std::max(0.0f, duration)) {}

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return double(delay_) + double(duration_) * double(std::max(1, loops_));
}

bool Tween::Goto(double elapsed) {
  if (killed_) return finished_;
  if (!target_) {  // its object is gone: nothing left to drive
    killed_ = true;
    return true;
  }
  // Begin must wait for the delay, as it reads start values that other tweens may still be
  // changing.
  if (elapsed < double(delay_)) return false;
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  const double local = elapsed - double(delay_);
  const int loops = std::max(1, loops_);
  bool atEnd = false;
  float t = 1.0f;
  if (duration_ <= 0.0f) {
    atEnd = true;
  } else {
    const double cycles = local / double(duration_);
    if (loops_ >= 0 && cycles >= double(loops)) {
      atEnd = true;
      // An even number of Yoyo loops ends back at the start value.
      t = (loopType_ == LoopType::Yoyo && loops % 2 == 0) ? 0.0f : 1.0f;
    } else {
      const double whole = std::floor(cycles);
      t = float(cycles - whole);
      // Odd passes run backwards: 2.5 seconds into a 2-second tween is 1.25 cycles, so 0.25
      // becomes 0.75.
      if (loopType_ == LoopType::Yoyo && int64_t(whole) % 2 == 1) t = 1.0f - t;
    }
  }
  // Set before Apply, which may read it through RawProgress().
  rawProgress_ = t;
  Apply(Evaluate(ease_, t));
  if (atEnd && !finished_) {
    // Set before the callback, so that a Goto or Complete from inside it cannot run it again.
    finished_ = true;
    if (onComplete_) {
      auto callback = onComplete_;  // a callback may kill this tween's owner
      callback();
    }
  }
  return atEnd;
}

void Tween::Complete() {
  if (finished_ || killed_) return;
  Goto(std::isinf(TotalDuration()) ? double(delay_) + double(duration_) : TotalDuration());
  finished_ = true;
}

// An endless tween counts as one pass. Appending 1 second, joining 2 seconds and appending again
// starts the third tween at 2. The total is read here, so a delay or loop count set on the nested
// tween later does not lengthen the sequence.
void TweenSequence::Add(float start, std::shared_ptr<Tween> tween) {
  if (!tween) return;
  lastStart_ = start;
  const double total = tween->TotalDuration();
  const float end = start + float(std::isinf(total) ? tween->Delay() + tween->Duration() : total);
  length_ = std::max(length_, end);
  SetDuration(length_);
  steps_.push_back({start, std::move(tween), nullptr});
}

void TweenSequence::Append(std::shared_ptr<Tween> tween) { Add(length_, std::move(tween)); }
void TweenSequence::Join(std::shared_ptr<Tween> tween) { Add(lastStart_, std::move(tween)); }
void TweenSequence::Insert(float atSeconds, std::shared_ptr<Tween> tween) { Add(atSeconds, std::move(tween)); }
// lastStart_ stays put, so a Join after an interval still starts with the tween before it.
void TweenSequence::AppendInterval(float seconds) {
  length_ += std::max(0.0f, seconds);
  SetDuration(length_);
}
void TweenSequence::AppendCallback(std::function<void()> callback) {
  steps_.push_back({length_, nullptr, std::move(callback)});
}

void TweenSequence::Apply(float progress) {
  const float position = progress * length_;
  // Moving back, as in a new loop or a Yoyo return, re-arms the callbacks; they run only on the
  // way forward.
  const bool forward = position >= position_;
  if (!forward)
    for (Step& step : steps_)
      if (step.callback) step.done = false;
  position_ = position;
  // Index loop: a callback may append to a sequence it owns.
  for (size_t i = 0; i < steps_.size(); ++i) {
    Step& step = steps_[i];
    if (step.callback) {
      if (forward && !step.done && position >= step.start) {
        // Marked before the call, because a callback that appends can move steps_ and leave `step`
        // dangling.
        step.done = true;
        auto callback = step.callback;
        callback();
      }
      continue;
    }
    if (position >= step.start || step.done) step.done = step.tween->Goto(double(position - step.start)) || step.done;
  }
}

TweenRef& TweenRef::SetDelay(float seconds) {
  if (auto t = tween_.lock()) t->SetDelay(seconds);
  return *this;
}
TweenRef& TweenRef::SetEase(Ease ease) {
  if (auto t = tween_.lock()) t->SetEase(ease);
  return *this;
}
TweenRef& TweenRef::SetLoops(int loops, LoopType type) {
  if (auto t = tween_.lock()) t->SetLoops(loops, type);
  return *this;
}
TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
  if (auto t = tween_.lock()) t->SetOnComplete(std::move(callback));
  return *this;
}
TweenRef& TweenRef::SetUnscaled(bool unscaled) {
  if (auto t = tween_.lock()) t->SetUnscaled(unscaled);
  return *this;
}
void TweenRef::Kill() {
  if (auto t = tween_.lock()) t->Kill();
}
void TweenRef::Complete() {
  if (auto t = tween_.lock()) t->Complete();
}
bool TweenRef::IsActive() const {
  auto t = tween_.lock();
  return t && !t->Finished() && !t->Killed() && t->Target();
}

TweenSequence* TweenRef::AsSequence() const { return dynamic_cast<TweenSequence*>(tween_.lock().get()); }

// Detached so that the manager does not advance it as well; the returned pointer keeps it alive
// until the sequence stores it.
std::shared_ptr<Tween> TweenRef::TakeFromManager(const TweenRef& tween) const {
  std::shared_ptr<Tween> nested = tween.Lock();
  if (nested && manager_) manager_->Detach(*nested);
  return nested;
}

TweenRef& TweenRef::Append(const TweenRef& tween) {
  if (TweenSequence* s = AsSequence()) s->Append(TakeFromManager(tween));
  return *this;
}
TweenRef& TweenRef::Join(const TweenRef& tween) {
  if (TweenSequence* s = AsSequence()) s->Join(TakeFromManager(tween));
  return *this;
}
TweenRef& TweenRef::Insert(float atSeconds, const TweenRef& tween) {
  if (TweenSequence* s = AsSequence()) s->Insert(atSeconds, TakeFromManager(tween));
  return *this;
}
TweenRef& TweenRef::AppendInterval(float seconds) {
  if (TweenSequence* s = AsSequence()) s->AppendInterval(seconds);
  return *this;
}
TweenRef& TweenRef::AppendCallback(std::function<void()> callback) {
  if (TweenSequence* s = AsSequence()) s->AppendCallback(std::move(callback));
  return *this;
}

}  // namespace kf

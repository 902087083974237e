#pragma once
// A tween: a value driven over time towards an end, bound to a target object. It waits while its
// target is inactive and dies with it. Tweens are made by the functions of tween/tweens.h, which
// hand them to the world's TweenManager; a TweenRef configures or stops one safely.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace kf {

class Object;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  Tween(Object& target, float duration);
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  void SetDelay(float seconds) { delay_ = seconds; }
  void SetEase(Ease ease) { ease_ = ease; }
  /// loops = -1 repeats for ever.
  void SetLoops(int loops, LoopType type) { loops_ = loops; loopType_ = type; }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }
  /// Runs on real time, ignoring the time scale.
  void SetUnscaled(bool unscaled) { unscaled_ = unscaled; }

  Object* Target() const { return target_.Get(); }
  float Delay() const { return delay_; }
  float Duration() const { return duration_; }
  /// Delay plus every loop; infinite for endless loops.
  double TotalDuration() const;
  bool Unscaled() const { return unscaled_; }
  bool Finished() const { return finished_; }
  bool Killed() const { return killed_; }

  /// Moves to `elapsed` seconds from the start (delay included) and applies the value. Returns
  /// true when the end is reached; the completion callback runs once, the first time.
  bool Goto(double elapsed);
  /// Jumps to the end value and runs the completion callback.
  void Complete();
  /// Stops where it is; no callback.
  void Kill() { killed_ = true; }

 protected:
  /// Called once when the delay is over, to read start values.
  virtual void Begin() {}
  /// Applies eased progress (0 at the start value, 1 at the end; Back eases overshoot).
  virtual void Apply(float progress) = 0;
  float RawProgress() const { return rawProgress_; }
  void SetDuration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }

 private:
  Ref<Object> target_;
  float duration_;
  float delay_ = 0.0f;
  Ease ease_ = Ease::OutQuad;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool begun_ = false;
  bool finished_ = false;
  bool killed_ = false;
  float rawProgress_ = 0.0f;
  std::function<void()> onComplete_;
};

/// Tweens run one after another, or together where joined; callbacks and intervals between.
class TweenSequence final : public Tween {
 public:
  explicit TweenSequence(Object& owner) : Tween(owner, 0.0f) { SetEase(Ease::Linear); }

  void Append(std::shared_ptr<Tween> tween);
  /// Starts together with the last appended or joined tween.
  void Join(std::shared_ptr<Tween> tween);
  void Insert(float atSeconds, std::shared_ptr<Tween> tween);
  void AppendInterval(float seconds);
  void AppendCallback(std::function<void()> callback);
  float Length() const { return length_; }

 protected:
  void Apply(float progress) override;

 private:
  struct Step {
    float start;
    std::shared_ptr<Tween> tween;
    std::function<void()> callback;
    bool done = false;
  };
  void Add(float start, std::shared_ptr<Tween> tween);
  std::vector<Step> steps_;
  float length_ = 0.0f;
  float lastStart_ = 0.0f;
  float position_ = -1.0f;
};

class TweenManager;

/// A safe handle to a running tween: every call is a no-op once the tween is gone.
class TweenRef {
 public:
  TweenRef() = default;
  TweenRef(std::weak_ptr<Tween> tween, TweenManager* manager) : tween_(std::move(tween)), manager_(manager) {}

  TweenRef& SetDelay(float seconds);
  TweenRef& SetEase(Ease ease);
  TweenRef& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenRef& OnComplete(std::function<void()> callback);
  TweenRef& SetUnscaled(bool unscaled = true);
  void Kill();
  void Complete();
  bool IsActive() const;
  std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

  // Sequence building; valid on refs made by tween::NewSequence.
  TweenRef& Append(const TweenRef& tween);
  TweenRef& Join(const TweenRef& tween);
  TweenRef& Insert(float atSeconds, const TweenRef& tween);
  TweenRef& AppendInterval(float seconds);
  TweenRef& AppendCallback(std::function<void()> callback);

 private:
  TweenSequence* AsSequence() const;
  std::shared_ptr<Tween> TakeFromManager(const TweenRef& tween) const;
  std::weak_ptr<Tween> tween_;
  TweenManager* manager_ = nullptr;
};

}  // namespace kf

#pragma once
// Timed sequences: C++20 coroutines that wait seconds, frames or conditions. A component starts
// one with StartSequence(ISomething()); inside, `co_await Wait(2.0f)`, `co_await NextFrame()`,
// `co_await WaitUntil(pred)` or `co_await ISub()` for a nested sequence. A sequence runs at once
// up to its first wait; waits are checked once per frame after the components' Update, so any
// wait, even Wait(0), lasts at least until the next frame. Waits use scaled time unless
// WaitUnscaled is used, so a time scale of 0 freezes them.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace kf {

struct Clock;

class Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  /// What the innermost suspended coroutine waits for.
  struct WaitState {
    enum class Kind { None, Seconds, UnscaledSeconds, Frames, Until } kind = Kind::None;
    double until = 0.0;
    uint64_t afterFrame = 0;
    std::function<bool()> predicate;
  };

  struct promise_type {
    promise_type* root = this;
    Handle parent;
    Handle leaf;               // on the root: the coroutine that is waiting
    const Clock* clock = nullptr;  // on the root
    WaitState wait;            // on the leaf
    bool done = false;         // on the root: finished or failed

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() noexcept;
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Release();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Release(); }

  bool Valid() const { return bool(handle_); }
  bool Done() const { return !handle_ || handle_.promise().done; }

  /// Runs the sequence up to its first wait. Only for the scheduler.
  void Begin(const Clock& clock);
  /// True when the current wait is over (checked once per frame).
  bool Ready() const;
  /// Continues from the current wait up to the next one.
  void Resume();

  /// `co_await ISub()` inside a sequence: runs ISub to its end before going on.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  void Release() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

struct Sequence::ChildAwaiter {
  Sequence child;
  bool await_ready() const noexcept { return !child.Valid(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}
};

inline Sequence::ChildAwaiter Sequence::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

/// Base of the things a sequence can co_await.
struct SequenceWait {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled game time.
struct Wait : SequenceWait {
  explicit Wait(float seconds) : seconds(seconds) {}
  void await_suspend(Sequence::Handle h) const;
  float seconds;
};

/// Waits `seconds` of real time, ignoring the time scale.
struct WaitUnscaled : SequenceWait {
  explicit WaitUnscaled(float seconds) : seconds(seconds) {}
  void await_suspend(Sequence::Handle h) const;
  float seconds;
};

/// Waits until the next frame.
struct NextFrame : SequenceWait {
  void await_suspend(Sequence::Handle h) const;
};

/// Waits until `predicate` is true, checking once a frame from the next frame on.
struct WaitUntil : SequenceWait {
  explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  void await_suspend(Sequence::Handle h) const;
  std::function<bool()> predicate;
};

/// Waits while `predicate` is true.
struct WaitWhile : SequenceWait {
  explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
  void await_suspend(Sequence::Handle h) const;
  std::function<bool()> predicate;
};

/// Identifies a started sequence; stale handles are ignored.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

}  // namespace kf

/*
 * Drives nested coroutines as one sequence. The root promise holds the clock, the done flag and a
 * handle to the leaf, the innermost coroutine; awaiting a wait records its condition in the leaf's
 * promise and returns control to whoever resumed it. Ready tests that condition and Resume
 * continues the leaf directly, while a finishing child hands control back to its parent. Begin
 * must come first, since it sets the clock and leaf that Ready and Resume rely on.
 */
#include "engine/sequence/sequence.h"

#include <exception>

#include "engine/core/clock.h"
#include "engine/log/log.h"

namespace kf {
namespace {

// Forgives rounding in the times: with `until` at 2.0, a clock at 1.9999995 already counts as
// there.
constexpr double kTimeEpsilon = 1e-6;

Sequence::WaitState& SuspendLeaf(Sequence::Handle h) {
  Sequence::promise_type& promise = h.promise();
  promise.root->leaf = h;
  promise.wait = {};
  // A wait begun in frame 10 keeps Ready false until frame 11, even when its condition already
  // holds.
  promise.wait.afterFrame = promise.root->clock ? promise.root->clock->frameCount : 0;
  return promise.wait;
}

const Clock& ClockOf(Sequence::Handle h) { return *h.promise().root->clock; }

}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& promise = h.promise();
  // A child that failed has already set done on the root, so its parent is not resumed and the
  // whole sequence ends.
  if (promise.parent && !promise.root->done) {
    promise.root->leaf = promise.parent;
    return promise.parent;
  }
  promise.root->done = true;
  return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(Concat("A timed sequence stopped on an error: ", e.what()));
  } catch (...) {
    Log::Error("A timed sequence stopped on an unknown error");
  }
  root->done = true;
}

void Sequence::Begin(const Clock& clock) {
  if (!handle_) return;
  promise_type& root = handle_.promise();
  root.clock = &clock;
  root.leaf = handle_;
  handle_.resume();
}

bool Sequence::Ready() const {
  if (Done()) return false;
  const promise_type& root = handle_.promise();
  const WaitState& wait = root.leaf.promise().wait;
  const Clock& clock = *root.clock;
  if (clock.frameCount <= wait.afterFrame) return false;
  switch (wait.kind) {
    case WaitState::Kind::Seconds: return clock.time + kTimeEpsilon >= wait.until;
    case WaitState::Kind::UnscaledSeconds: return clock.unscaledTime + kTimeEpsilon >= wait.until;
    case WaitState::Kind::Until: return wait.predicate();
    case WaitState::Kind::Frames:
    case WaitState::Kind::None: return true;
  }
  return true;
}

void Sequence::Resume() {
  if (Done()) return;
  handle_.promise().leaf.resume();
}

// The child starts at once by symmetric transfer, without waiting a frame. It shares the parent's
// root, so its own waits are found through the same leaf handle.
std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& childPromise = child.handle_.promise();
  childPromise.parent = parent;
  childPromise.root = parent.promise().root;
  childPromise.root->leaf = child.handle_;
  return child.handle_;
}

void Wait::await_suspend(Sequence::Handle h) const {
  Sequence::WaitState& wait = SuspendLeaf(h);
  wait.kind = Sequence::WaitState::Kind::Seconds;
  wait.until = ClockOf(h).time + seconds;
}

void WaitUnscaled::await_suspend(Sequence::Handle h) const {
  Sequence::WaitState& wait = SuspendLeaf(h);
  wait.kind = Sequence::WaitState::Kind::UnscaledSeconds;
  wait.until = ClockOf(h).unscaledTime + seconds;
}

void NextFrame::await_suspend(Sequence::Handle h) const {
  SuspendLeaf(h).kind = Sequence::WaitState::Kind::Frames;
}

void WaitUntil::await_suspend(Sequence::Handle h) const {
  Sequence::WaitState& wait = SuspendLeaf(h);
  wait.kind = Sequence::WaitState::Kind::Until;
  wait.predicate = predicate;
}

void WaitWhile::await_suspend(Sequence::Handle h) const {
  Sequence::WaitState& wait = SuspendLeaf(h);
  wait.kind = Sequence::WaitState::Kind::Until;
  wait.predicate = [p = predicate] { return !p(); };
}

}  // namespace kf

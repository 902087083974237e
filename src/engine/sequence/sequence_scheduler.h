#pragma once
// Runs every started sequence of a world, each owned by a component. Stopping marks a sequence;
// its coroutine frame is freed by the next Sweep, never while it is running.

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/sequence/sequence.h"

namespace kf {

class Component;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Clock& clock) : clock_(clock) {}

  /// Runs `sequence` up to its first wait and keeps it until it ends or is stopped.
  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopOwner(const Component& owner);
  bool IsRunning(SequenceHandle handle) const;
  /// Resumes every sequence whose wait is over, in start order; sequences started meanwhile
  /// wait for the next frame.
  void ResumeReady();
  /// Frees the coroutine frames of ended and stopped sequences.
  void Sweep();
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    Sequence sequence;
    bool stopped = false;
  };
  const Clock& clock_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t lastId_ = 0;
  bool sweeping_ = false;
};

}  // namespace kf

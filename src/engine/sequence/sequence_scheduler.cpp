/*
 * Runs sequences on behalf of components: Start takes one to its first wait, ResumeReady continues
 * those whose wait is over, and Sweep frees the ones that finished, were stopped or lost their
 * owner. Stopping only sets a flag, because a sequence may stop itself and destroying a running
 * coroutine is undefined.
 */
#include "engine/sequence/sequence_scheduler.h"

#include "engine/core/component.h"

namespace kf {

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  if (!sequence.Valid()) return {};
  auto entry = std::make_unique<Entry>(Entry{++lastId_, &owner, Ref<Component>(owner), std::move(sequence)});
  Entry& started = *entry;
  // Stored before it runs, so its first stretch can already be stopped through the owner. The
  // entry is on the heap, so `started` stays valid if that stretch starts more sequences and the
  // vector grows.
  entries_.push_back(std::move(entry));
  started.sequence.Begin(clock_);
  return SequenceHandle{started.id};
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  for (auto& entry : entries_)
    if (entry->id == handle.id) entry->stopped = true;
}

void SequenceScheduler::StopOwner(const Component& owner) {
  for (auto& entry : entries_)
    if (entry->owner == &owner) entry->stopped = true;
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const auto& entry : entries_)
    if (entry->id == handle.id) return !entry->stopped && !entry->sequence.Done();
  return false;
}

void SequenceScheduler::ResumeReady() {
  // Sequences started during this pass land beyond `count` and are first checked in the next one.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (entry.stopped || !entry.ownerRef) continue;
    if (entry.sequence.Ready()) entry.sequence.Resume();
  }
}

void SequenceScheduler::Sweep() {
  // If freeing a frame leads back here, the nested call does nothing and its work waits for a
  // later sweep.
  if (sweeping_) return;
  sweeping_ = true;
  // Frames are freed outside the vector: a frame's locals may stop or start sequences.
  std::vector<std::unique_ptr<Entry>> finished;
  std::erase_if(entries_, [&](std::unique_ptr<Entry>& entry) {
    if (!entry->stopped && !entry->sequence.Done() && entry->ownerRef) return false;
    finished.push_back(std::move(entry));
    return true;
  });
  finished.clear();
  sweeping_ = false;
}

}  // namespace kf

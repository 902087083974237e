/*
 * Keeps one fetch's callback until CompleteFetch answers it, with the status Receive gives or with
 * Failure when no document is set.
 */
#include "services/scripted_remote_config.h"

namespace kf {

void ScriptedRemoteConfig::Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchStatus)> done) {
  ++fetches;
  lastCacheExpiry = cacheExpiry;
  waiting_ = std::move(done);
  if (completesAtOnce) CompleteFetch();
}

void ScriptedRemoteConfig::CompleteFetch() {
  if (!waiting_) return;
  const FetchStatus status = document ? Receive(*document, "the scripted document") : FetchStatus::Failure;
  Deliver([done = std::move(waiting_), status] {
    if (done) done(status);
  });
  // A moved-from function may still test as set, so it is cleared for FetchWaiting to turn false.
  waiting_ = nullptr;
}

}  // namespace kf

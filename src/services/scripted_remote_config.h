#pragma once
// A remote configuration service for tests: each fetch receives the document the test chose
// (none fails it), either at once or when the test says, and every fetch is counted.

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "services/remote_config_service.h"

namespace kf {

class ScriptedRemoteConfig final : public RemoteConfigService {
 public:
  void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchStatus)> done) override;
  /// Ends the fetch that is waiting, if any.
  void CompleteFetch();
  bool FetchWaiting() const { return static_cast<bool>(waiting_); }

  /// The text the next fetch receives; none makes it fail as a dead network does.
  std::optional<std::string> document;
  /// False keeps a fetch waiting until CompleteFetch.
  bool completesAtOnce = true;
  int fetches = 0;
  std::chrono::seconds lastCacheExpiry{-1};

 private:
  std::function<void(FetchStatus)> waiting_;
};

}  // namespace kf

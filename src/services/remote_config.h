#pragma once
// Remote tuning, once per run. When it wakes it registers the defaults of the remote table with
// the service. When it starts it waits for the analytics app to be ready, fetches (cache expiry
// zero), activates whatever came, and then parses on the main thread: every tuning field in
// table order, then each tower slot whose value is not blank is pointed at "level-" + the value
// (slots beyond the level files are ignored, and LevelConfig refuses a name that is not a plain
// level file name or names no file), the catalogue is rebuilt, the run's command-line overrides
// are applied over it all, and MainModel::isRemoteConfig is set. Nothing fetched is saved. A
// run-long scene object; it polls its service every frame.

#include <chrono>
#include <memory>

#include "core/tuning_keys.h"
#include "engine/core/singleton.h"
#include "services/remote_config_service.h"

namespace kf {

class RemoteConfig final : public Singleton<RemoteConfig>, public RemoteTuningKeys {
 public:
  static constexpr std::chrono::seconds kCacheExpiry{0};

  explicit RemoteConfig(std::shared_ptr<RemoteConfigService> service = {});

  /// Applies the service's current values to the tuning and the tower catalogue.
  void Parse();
  bool Parsed() const { return parsed_; }

 protected:
  void AwakeInstance() override;
  void Start() override;
  void Update() override;

 private:
  Sequence IFetchRemoteConfig();
  void ParseTuningFields();
  void ParseLevelSlots();

  std::shared_ptr<RemoteConfigService> service_;
  bool started_ = false;
  bool parsed_ = false;
};

}  // namespace kf

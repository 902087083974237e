#pragma once
// Remote tuning on the headless world: a scratch catalogue of tower levels (level-0 .. level-13,
// all "normal", and level-40, a "bonus" one, so a remapped slot shows), the level files held by
// LevelConfig, and the services installed with a remote configuration provider of the test's.

#include <memory>
#include <string>

#include "core/level_config.h"
#include "engine/assets/assets.h"
#include "platform/temp_folder.h"
#include "services/remote_config.h"
#include "services_fixture.h"

namespace kf::test {

class RemoteTuningTest : public ServicesTest {
 protected:
  static constexpr int kLevelFiles = 14;
  static constexpr int kRemappedLevel = 40;

  RemoteTuningTest() {
    for (int i = 0; i < kLevelFiles; ++i) WriteLevel(i, "normal");
    WriteLevel(kRemappedLevel, "bonus");
    auto assets = std::make_shared<const Assets>(std::vector{folder.Path()});
    MainModel::SetAssets(assets);
    LevelConfig& files = game.world().PersistentRoot().CreateChild("LevelConfig").AddComponent<LevelConfig>();
    files.FillFrom(*assets);
    MainModel::LoadLevelConfig(files.levels);
  }

  void WriteLevel(int index, std::string_view levelType) const {
    folder.Write(Concat("level-config/level-", index, ".json"),
                 Concat(R"({"levelType": ")", levelType,
                        R"(", "player": {"point": 5}, "castles": [{"floors": [{"slot3": {"type": "enemy-1", "point": 1}}]}]})"));
  }

  /// The services with `remote` behind remote tuning; the first frame runs.
  void InstallWith(std::shared_ptr<RemoteConfigService> remote) {
    ServiceProviders providers{provider, provider, {analytics, attribution, nullptr}};
    providers.remoteConfig = std::move(remote);
    InstallServices(game.world(), std::move(providers));
    game.Step();
  }

  /// Steps until remote tuning has been applied, for at most `frames` frames.
  bool StepUntilApplied(int frames = 10) {
    for (int i = 0; i < frames && !MainModel::isRemoteConfig; ++i) game.Step();
    return MainModel::isRemoteConfig;
  }

  LevelConfig& Files() { return LevelConfig::Instance(&game.world()); }
  static std::string SlotFile(int level) { return Concat("level-config/level-", level); }

  TempFolder folder;
};

}  // namespace kf::test

#pragma once
// A headless level or home screen for the meters and the treasure chests: the advert services on
// a scripted provider, the sound service, a popup manager, and a level catalogue of the kinds
// a test asks for. Every static store and hub starts fresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "engine/core/world.h"
#include "services/services_fixture.h"
#include "support/game/game_statics.h"

namespace kf::test {

class MeterTest : public ::testing::Test {
 protected:
  MeterTest() {
    ResetGameStatics();
    InstallServices(game.world(), {provider, provider, {analytics, nullptr, nullptr}});
    game.world().PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    popups = &game.root().AddComponent<PopupManager>();
    game.Step();
  }
  ~MeterTest() override { ResetGameStatics(); }

  /// A tower catalogue whose level i has type types[i].
  static void Catalogue(const std::vector<std::string>& types) {
    std::vector<CastleModeConfig> levels(types.size());
    for (size_t i = 0; i < types.size(); ++i) levels[i].levelType = types[i];
    MainModel::levelConfig = CastleLevel(std::move(levels));
  }
  static std::vector<std::string> Normal(size_t count) { return std::vector<std::string>(count, "normal"); }

  void TapOn(const Object& object) { game.Tap(object.Transform().WorldPosition()); }
  AdsManager& Ads() { return AdsManager::Instance(&game.world()); }

  LogCapture log;
  TestWorld game;
  std::shared_ptr<ScriptedAdProvider> provider = ScriptedAdProvider::Create();
  std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
  PopupManager* popups = nullptr;
};

}  // namespace kf::test

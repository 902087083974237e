#pragma once
// The boss-girl collection on the headless world: the level scene "InGame" with the collection's
// popups added as the app adds them, the home scene, the advert services on a scripted provider,
// and a finger.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/popup_type.h"
#include "services/scripted_ad_provider.h"
#include "services/telemetry.h"
#include "support/test_world.h"
#include "tower/level/simulator.h"

namespace kf {
class ItemBoss;
class Object;
class ProcessUnlockBossGirl;
}  // namespace kf

namespace kf::test {

/// The names of the analytics events sent.
class EventNames final : public AnalyticsService {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { done(DependencyStatus::Available); }
  void StartDefaultApp() override {}
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter>) override { sent.emplace_back(name); }
  void SetUserProperty(std::string_view, std::string_view) override {}
  std::vector<std::string> sent;
};

class CollectionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Wins tower level `level` (the frontier) with one drop and waits for the win screen.
  void WinLevel(int level);
  /// Opens the home scene past its fade, then the collection popup from its button.
  void OpenCollection();

  Object* Find(std::string_view name) { return world->Find(name); }
  bool Shown(std::string_view name);
  void TapOn(const Object& object);
  std::string TextIn(const Object& object, std::string_view path);
  /// Steps until the object is shown; false when `seconds` pass first.
  bool WaitUntilShown(std::string_view name, float seconds);
  bool PopupOpen(PopupType type);

  ProcessUnlockBossGirl& Meter();
  std::vector<ItemBoss*> Frames();

  std::unique_ptr<TestWorld> world;
  std::unique_ptr<LevelPlayer> player;
  std::shared_ptr<ScriptedAdProvider> ads = ScriptedAdProvider::Create();
  std::shared_ptr<EventNames> analytics = std::make_shared<EventNames>();
};

}  // namespace kf::test

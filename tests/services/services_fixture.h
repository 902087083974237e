/*
 * Runs the services in a headless world, with adverts driven by hand and telemetry kept in memory.
 * A test built on ServicesTest calls Install, which hands the shared provider and recorders to the
 * services and steps one frame; it then acts through the accessors and reads the results from the
 * provider, the recorders and the log. The game's statics outlive any one world, so they are reset
 * both before and after each test.
 */
#pragma once
// A headless world with the advert, telemetry and message services installed on a scripted
// advert provider, and every static store and hub back at a fresh start.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "core/link_game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "core/utc_clock.h"
#include "services/ad_network_manager.h"
#include "services/ads_manager.h"
#include "services/app_open_ad_manager.h"
#include "services/mediation_manager.h"
#include "services/message_manager.h"
#include "services/scripted_ad_provider.h"
#include "services/services.h"
#include "services/telemetry.h"
#include "support/game/game_statics.h"
#include "support/test_world.h"

namespace kf::test {

/// Attribution reports kept for assertions.
class RecordingAttribution final : public AttributionService {
 public:
  struct Sent {
    std::string name;
    std::map<std::string, std::string> values;
  };
  void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override {
    events.push_back({std::string(name), values});
  }
  void ReportAdRevenue(const AdRevenueReport& report) override { revenue.push_back(report); }
  std::vector<Sent> events;
  std::vector<AdRevenueReport> revenue;
};

/// Analytics events kept for assertions, with a dependency answer of the test's choosing.
class RecordingAnalytics final : public AnalyticsService {
 public:
  // Answers before returning, with the status of that moment, so a test must set status before
  // start-up asks for it.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override { done(status); }
  void StartDefaultApp() override { ++starts; }
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
    // The name and the parameters come as views, so both are copied to outlast the call.
    events.push_back({std::string(name), {parameters.begin(), parameters.end()}});
  }
  // A later value replaces the earlier one under the same name, whereas events keeps every call.
  void SetUserProperty(std::string_view name, std::string_view value) override { properties[std::string(name)] = value; }
  int Count(std::string_view name) const {
    int n = 0;
    for (const auto& event : events) n += event.first == name;
    return n;
  }
  DependencyStatus status = DependencyStatus::Available;
  int starts = 0;
  std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
  std::map<std::string, std::string> properties;
};

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    ResetGameStatics();
    analytics = std::make_shared<RecordingAnalytics>();
    attribution = std::make_shared<RecordingAttribution>();
  }
  // This body runs before the members are destroyed, so the statics are reset while the world
  // still exists.
  ~ServicesTest() override { ResetGameStatics(); }

  /// Installs the services on the scripted provider and runs their first frame.
  void Install() {
    // One scripted provider fills both advert places, so a test drives them through a single
    // object. The null is the social service, which these tests go without.
    InstallServices(game.world(), {provider, provider, {analytics, attribution, nullptr}});
    game.Step();
  }

  AdsManager& Ads() { return AdsManager::Instance(&game.world()); }
  // Call only after Install, since the component is looked up in the world and dereferenced at
  // once.
  MediationManager& Mediation() { return *game.world().FindComponent<MediationManager>(true); }
  MessageManager& Messages() { return MessageManager::Instance(&game.world()); }
  AdNetworkManager& Network() { return AdNetworkManager::Instance(&game.world()); }

  // Declared before the world, so it is constructed earlier and destroyed later than the world.
  LogCapture log;
  TestWorld game;
  std::shared_ptr<ScriptedAdProvider> provider = ScriptedAdProvider::Create();
  std::shared_ptr<RecordingAnalytics> analytics;
  std::shared_ptr<RecordingAttribution> attribution;
};

}  // namespace kf::test

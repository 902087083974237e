// Analytics events, user properties and revenue reports, read back from the JSON-lines file the
// desktop writes, and the start-up of the reporting services.

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/app_events.h"
#include "services/analytics_revenue_ads.h"
#include "services/crash_report_manager.h"
#include "services/desktop_telemetry.h"
#include "services/social_activation_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

using nlohmann::json;

// Works on Telemetry directly, with no world. The real file writer is paired with a recording
// attribution service, so one call can be compared in both places.
class AnalyticsFileTest : public ::testing::Test {
 protected:
  AnalyticsFileTest() {
    ResetGameStatics();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the folder, so tests of this fixture running side by side do not
    // share a file.
    directory = std::filesystem::temp_directory_path() / (std::string("keepfall-analytics-") + info->name());
    // A run that ended before its destructor may have left a file here, whose lines would upset
    // the counts.
    std::filesystem::remove_all(directory);
    // A fixed time makes the time field exact. It is 250 milliseconds past a whole second, so the
    // expected text ends in .250Z and shows that the fraction is written.
    const auto stamp = std::chrono::system_clock::time_point(std::chrono::milliseconds(1709294400250));
    analytics = std::make_shared<JsonLinesAnalytics>(directory / JsonLinesAnalytics::kFileName, [stamp] { return stamp; });
    Telemetry::Install({analytics, attribution, nullptr});
  }
  ~AnalyticsFileTest() override {
    // The analytics is taken out of Telemetry first, then its folder is removed.
    ResetGameStatics();
    std::filesystem::remove_all(directory);
  }

  // A file that does not exist gives an empty list, the same as a file without lines.
  std::vector<std::string> RawLines() const {
    std::vector<std::string> lines;
    std::ifstream in(directory / JsonLinesAnalytics::kFileName);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<json> Lines() const {
    std::vector<json> lines;
    // Parsing throws on a line that is not complete JSON, so a broken or split line fails the test
    // that reads it.
    for (const std::string& line : RawLines()) lines.push_back(json::parse(line));
    return lines;
  }

  std::filesystem::path directory;
  std::shared_ptr<JsonLinesAnalytics> analytics;
  // Initialised before the constructor body runs, which is where it is installed.
  std::shared_ptr<RecordingAttribution> attribution = std::make_shared<RecordingAttribution>();
};

// The params are compared as a whole object, so an extra or missing key fails as well as a wrong
// value. Attribution takes strings only, so its values are listed apart.
struct EventCase {
  std::function<void()> send;
  std::string name;
  json params;
  std::string attributionName;  ///< Empty when it is the analytics name.
  std::map<std::string, std::string> attributionValues;
};

// Numbers stay numbers in analytics and become text for attribution: LevelWin(7, 42) is 7 and 42
// in one, "7" and "42" in the other. Two rows differ further: the rewarded video sends attribution
// no values, and the level bonus adds its 5 to the attribution name. An event without parameters
// needs json::object(), since empty braces would make null, which does not equal an empty object.
std::vector<EventCase> EventCases() {
  return {
      {[] { TrackingManager::LevelStart(3); }, "level_start", {{"level", 3}}, "", {{"level", "3"}}},
      {[] { TrackingManager::StartLevel(12); }, "LEVEL_START_12", json::object(), "", {}},
      {[] { TrackingManager::CompleteLevel(7); }, "COMPLETE_LEVEL_7", json::object(), "", {}},
      {[] { TrackingManager::LevelWin(7, 42); }, "level_win", {{"level", 7}, {"time", 42}}, "", {{"level", "7"}, {"time", "42"}}},
      {[] { TrackingManager::RewardedvideoShow(3, "ads-skip-level"); }, "rewarded_video_show",
       {{"level", 3}, {"placement", "ads-skip-level"}}, "", {}},
      {[] { TrackingManager::ShowIntersBackHome(9); }, "INTERSTITIAL_BACK_HOME", {{"value", 9}}, "", {{"value", "9"}}},
      {[] { TrackingManager::WatchAdsPlayLevelBonus(5); }, "WATCH_AD_PLAY_LEVEL_BONUS", {{"value", 5}},
       "WATCH_AD_PLAY_LEVEL_BONUS5", {{"value", "5"}}},
      {[] { TrackingManager::SkipLevelBonus(19); }, "SKIP_LEVEL_BONUS_19", json::object(), "", {}},
      {[] { TrackingManager::UnlockSkin("7"); }, "UNLOCK_SKIN", {{"value", "7"}}, "", {{"value", "7"}}},
      {[] { TrackingManager::RewardDefenseBoss(4); }, "REWARD_DEFENSE_BOSSS_", {{"value", 4}}, "", {{"value", "4"}}},
      {[] { TrackingManager::GetFreeKeys(); }, "WATCH_AD_X3_KEYS", json::object(), "", {}},
      {[] { TrackingManager::RateUs(5); }, "RATING", {{"value", 5}}, "", {{"value", "5"}}},
  };
}

TEST_F(AnalyticsFileTest, EachEventIsOneLineWithItsNameParametersAndTime) {
  const std::vector<EventCase> cases = EventCases();
  // Everything is sent before anything is read, so line i and attribution event i must belong to
  // case i.
  for (const EventCase& c : cases) c.send();

  const std::vector<json> lines = Lines();
  // Both sizes must match before the loop, which indexes the two lists by case.
  ASSERT_EQ(lines.size(), cases.size());
  ASSERT_EQ(attribution->events.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(lines[i]["event"], cases[i].name);
    EXPECT_EQ(lines[i]["params"], cases[i].params);
    EXPECT_EQ(lines[i]["time"], "2024-03-01T12:00:00.250Z");
    const std::string& sentAs = cases[i].attributionName.empty() ? cases[i].name : cases[i].attributionName;
    EXPECT_EQ(attribution->events[i].name, sentAs);
    EXPECT_EQ(attribution->events[i].values, cases[i].attributionValues);
  }
}

TEST_F(AnalyticsFileTest, UserPropertiesAreLinesOfTheirOwn) {
  UserPropertyManager::LevelReach(7);
  UserPropertyManager::TotalSpent(350);
  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Compared as a whole, so the line may hold nothing else, such as an event key.
  EXPECT_EQ(lines[0], (json{{"time", "2024-03-01T12:00:00.250Z"}, {"user_property", "level_reach"}, {"value", "7"}}));
  EXPECT_EQ(lines[1]["user_property"], "total_spent");
  EXPECT_EQ(lines[1]["value"], "350");
  EXPECT_TRUE(attribution->events.empty()) << "user properties are for analytics only";
}

TEST_F(AnalyticsFileTest, AdRevenueKeepsItsEightParametersInOrder) {
  ImpressionData impression;
  impression.adNetwork = "house";
  impression.adUnit = "interstitial";
  impression.instanceName = "Keepfall house advert";
  impression.placement = "ads-complete-level";
  impression.country = "DE";
  impression.revenue = 0.0125;
  AnalyticsRevenueAds::SendEvent(impression);

  const std::vector<std::string> raw = RawLines();
  ASSERT_EQ(raw.size(), 1u);
  // The plain json type sorts its keys, which would hide the order in the file. The raw line is
  // parsed into ordered_json, which keeps it.
  const auto line = nlohmann::ordered_json::parse(raw[0]);
  EXPECT_EQ(line["event"], "ad_impression_vantor_is");
  std::vector<std::string> order;
  for (const auto& [key, value] : line["params"].items()) order.push_back(key);
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency", "value", "placement",
                                             "country_code", "ad_format"}));
  EXPECT_EQ(line["params"]["ad_source"], "house");
  EXPECT_EQ(line["params"]["currency"], "USD");
  EXPECT_DOUBLE_EQ(line["params"]["value"].get<double>(), 0.0125);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
  std::filesystem::create_directories(directory);
  // An ordinary file stands where the log's folder would have to be, so opening the log fails
  // whatever rights the user has.
  std::ofstream(directory / "not-a-folder") << "x";
  auto blocked = std::make_shared<JsonLinesAnalytics>(directory / "not-a-folder" / JsonLinesAnalytics::kFileName);
  // Replaces the writer installed by the constructor but keeps the same attribution recorder.
  Telemetry::Install({blocked, attribution, nullptr});
  LogCapture log;
  TrackingManager::LevelStart(1);
  TrackingManager::LevelWin(1, 30);
  UserPropertyManager::LevelReach(1);
  // Two events and one user property each meet the blocked file, yet only one message may be
  // logged. Attribution hears 2, because the property is not sent to it.
  EXPECT_EQ(log.Count("Analytics: "), 1);
  EXPECT_EQ(attribution->events.size(), 2u) << "the other services still hear every event";
}

TEST(CrashReportManager, TheAnalyticsAppIsReadyOnlyWhenItsDependenciesAreAvailable) {
  for (const DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
    // Without a reset in each round, the ready flag set by the first status would still be true
    // for the second.
    ResetGameStatics();
    auto analytics = std::make_shared<RecordingAnalytics>();
    analytics->status = status;
    // The recorder, with its status chosen, has to be installed before the component is created
    // and asks for it.
    Telemetry::Install({analytics, nullptr, nullptr});
    LogCapture log;
    TestWorld game;
    game.world().PersistentRoot().CreateChild("CrashReportManager").AddComponent<CrashReportManager>();
    game.Step(2);
    const bool available = status == DependencyStatus::Available;
    EXPECT_EQ(MainModel::isInitAnalyticsApp, available);
    EXPECT_EQ(analytics->starts, available ? 1 : 0);
    // The log names the status only when start-up was refused.
    EXPECT_EQ(log.Contains("UnavailableMissing"), !available);
  }
  ResetGameStatics();
}

TEST(SocialActivationManager, ActivatesOnCreationAndOnEveryReturnToTheForeground) {
  ResetGameStatics();
  auto social = std::make_shared<LoggedSocial>();
  Telemetry::Install({nullptr, nullptr, social});
  LogCapture quiet;
  {
    TestWorld game;
    game.world().PersistentRoot().CreateChild("Social").AddComponent<SocialActivationManager>();
    EXPECT_TRUE(social->IsInitialized());
    // The first activation comes from adding the component; no frame has been stepped.
    EXPECT_EQ(social->Activations(), 1);
    AppEvents::Global().onResume();
    EXPECT_EQ(social->Activations(), 2);
  }
  // The event hub is global and outlives the world closed just above. A subscription left behind
  // would be called here and could raise the count to 3.
  AppEvents::Global().onResume();
  EXPECT_EQ(social->Activations(), 2) << "nothing is left listening once the game is gone";
  ResetGameStatics();
}

}  // namespace
}  // namespace kf::test

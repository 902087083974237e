// The daily reminder is scheduled once and never twice; the store review is asked for at most
// once in the player's life; two "no ads" messages close together show one box.

#include <ctime>

#include "core/game_constant.h"
#include "engine/prefs/preference_store.h"
#include "platform/temp_folder.h"
#include "services/desktop_device_services.h"
#include "services_fixture.h"

namespace kf::test {
namespace {

namespace GC = GameConstant;

/// A local-notification service that records what it was asked and answers a status of the
/// test's choosing (Scheduled once something was sent).
class RecordingNotifications final : public NotificationService {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  // Once an id has been sent it counts as Scheduled whatever `status` holds, which is how a second
  // ScheduleLocal call can notice the first.
  NotificationStatus Status(int id) const override { return sent.contains(id) ? NotificationStatus::Scheduled : status; }
  void Send(const LocalNotification& notification, int id) override { sent.emplace(id, notification); }
  NotificationStatus status = NotificationStatus::Unknown;
  std::vector<NotificationChannel> channels;
  // A multimap keeps both entries if the same id is sent twice; a plain map would hide the
  // duplicate that these tests look for.
  std::multimap<int, LocalNotification> sent;
};

/// A review service whose request the test answers when it likes.
class RecordingReview final : public ReviewService {
 public:
  void RequestReviewFlow(std::function<void(std::optional<PreparedReview>, ReviewErrorCode)> done) override {
    ++requests;
    // The callback is kept, not called, so a test can act in the time between the request and its
    // answer.
    pending = std::move(done);
  }
  void LaunchReviewFlow(const PreparedReview&, std::function<void()> done) override {
    ++launches;
    if (done) done();
  }
  void Answer(std::optional<PreparedReview> review, ReviewErrorCode error = ReviewErrorCode::NoError) {
    // pending is emptied before the callback runs. A second Answer therefore does nothing, and a
    // request made from inside the callback is not wiped out afterwards.
    if (pending) std::exchange(pending, nullptr)(review, error);
  }
  int requests = 0;
  int launches = 0;
  std::function<void(std::optional<PreparedReview>, ReviewErrorCode)> pending;
};

class ReminderReviewTest : public ServicesTest {
 protected:
  // Either service may be null when a test does not need it. One frame is run after installation,
  // before the test body looks at the results.
  void InstallWith(std::shared_ptr<NotificationService> notifications, std::shared_ptr<ReviewService> review) {
    ServiceProviders providers{provider, provider, {analytics, attribution, nullptr}};
    providers.notifications = std::move(notifications);
    providers.review = std::move(review);
    InstallServices(game.world(), std::move(providers));
    game.Step();
  }
};

TEST_F(ReminderReviewTest, TheReminderIsScheduledOnceForSixInTheEveningEveryDay) {
  auto notifications = std::make_shared<RecordingNotifications>();
  InstallWith(notifications, nullptr);
  ASSERT_EQ(notifications->sent.size(), 1u);
  const auto& [id, reminder] = *notifications->sent.begin();
  EXPECT_EQ(id, 1000);
  EXPECT_EQ(reminder.title, "Time to relax with game now!");
  EXPECT_EQ(reminder.text, "Let's play and enjoy");
  EXPECT_EQ(reminder.channel, "notification-18h");
  EXPECT_EQ(reminder.repeatEvery, std::chrono::hours(24));
  const std::time_t first = std::chrono::system_clock::to_time_t(reminder.firstFire);
  std::tm local{};
  // firstFire is an absolute time, so it is turned into local time before the hour is checked: the
  // reminder is due at 18:00 where the player is, not at 18:00 UTC.
  localtime_r(&first, &local);
  EXPECT_EQ(local.tm_hour, 18);
  EXPECT_EQ(local.tm_min, 0);
  ASSERT_EQ(notifications->channels.size(), 1u);
  EXPECT_EQ(notifications->channels[0].name, "Channel 18h");
  EXPECT_EQ(notifications->channels[0].description, "Generic notifications");

  // Calls the scheduler again by hand. The fake now answers Scheduled for id 1000, so nothing more
  // may be sent.
  NotificationManager::Instance(&game.world()).ScheduleLocal();
  EXPECT_EQ(notifications->sent.size(), 1u) << "never scheduled twice";
}

TEST_F(ReminderReviewTest, AReminderAlreadyScheduledOrDeliveredIsLeftAloneAnUnavailableOneIsSentAgain) {
  for (const auto& [status, sends] : {std::pair{NotificationStatus::Delivered, 0u}, {NotificationStatus::Scheduled, 0u},
                                     {NotificationStatus::Unavailable, 1u}}) {
    auto notifications = std::make_shared<RecordingNotifications>();
    notifications->status = status;
    // A new manager is built straight on a new fake for each status, so no installed services and
    // no earlier pass can affect the count.
    NotificationManager(notifications).ScheduleLocal();
    EXPECT_EQ(notifications->sent.size(), sends) << int(status);
  }
}

TEST_F(ReminderReviewTest, TheDesktopRecordsTheScheduleSoALaterRunDoesNotScheduleItAgain) {
  TempFolder folder;
  auto firstRun = std::make_shared<DesktopNotifications>(folder.Path());
  EXPECT_EQ(firstRun->Status(1000), NotificationStatus::Unknown);
  NotificationManager(firstRun).ScheduleLocal();
  EXPECT_EQ(firstRun->Status(1000), NotificationStatus::Scheduled);
  EXPECT_EQ(log.Count("Reminder 1000 scheduled"), 1);

  // A second object on the same folder plays the part of the next run: it shares no memory with
  // the first, so it can know of the schedule only from what was written there.
  auto nextRun = std::make_shared<DesktopNotifications>(folder.Path());
  EXPECT_EQ(nextRun->Status(1000), NotificationStatus::Scheduled);
  NotificationManager(nextRun).ScheduleLocal();
  EXPECT_EQ(log.Count("Reminder 1000 scheduled"), 1);
}

TEST_F(ReminderReviewTest, TheReviewIsLaunchedOnceAndTheRatingIsSavedAtOnce) {
  TempFolder folder;
  const std::filesystem::path saves = folder.Path() / "progress.sqlite";
  // The store is replaced by one backed by a file before the services are installed, so that the
  // rating saved later can be looked for on the disk.
  MainModel::SetStore(std::make_shared<PreferenceStore>(saves));
  auto review = std::make_shared<RecordingReview>();
  InstallWith(nullptr, review);
  EXPECT_EQ(review->requests, 1);

  GameController::RateUs();
  EXPECT_EQ(review->launches, 0) << "no prepared request yet";
  // The early call must not mark the player as rated, or the call after the answer would launch
  // nothing.
  EXPECT_FALSE(AppReviewManager::rated);

  review->Answer(PreparedReview{7});
  GameController::RateUs();
  EXPECT_EQ(review->launches, 1);
  EXPECT_TRUE(AppReviewManager::rated);
  // Opens the file through a second store, which cannot see values that the first one holds only
  // in memory.
  EXPECT_EQ(PreferenceStore(saves).GetInt("rate-us"), 1) << "written to the disk at once";

  GameController::RateUs();
  EXPECT_EQ(review->launches, 1) << "never asked twice";
}

TEST_F(ReminderReviewTest, ARatedPlayerIsNeverAskedAgainInALaterRun) {
  // Saved before installation, since the services look at it when they start: for a player who has
  // rated, not even the request is prepared.
  MainModel::Store().SetInt(std::string(GC::PLAYER_PREF_RATE_US), 1);
  auto review = std::make_shared<RecordingReview>();
  InstallWith(nullptr, review);
  EXPECT_EQ(review->requests, 0);
  GameController::RateUs();
  EXPECT_EQ(review->launches, 0);
}

TEST_F(ReminderReviewTest, AFailedRequestIsLoggedByNameAndTheEventDoesNothing) {
  auto review = std::make_shared<RecordingReview>();
  InstallWith(nullptr, review);
  // No prepared review comes with the error, so the later RateUs has nothing to launch and must
  // leave `rated` false.
  review->Answer(std::nullopt, ReviewErrorCode::NetworkError);
  EXPECT_TRUE(log.Contains("APP_REVIEW-NetworkError"));
  GameController::RateUs();
  EXPECT_EQ(review->launches, 0);
  EXPECT_FALSE(AppReviewManager::rated);
}

TEST_F(ReminderReviewTest, OnTheDesktopAFiveStarRatingOpensTheStorePageOfTheSettings) {
  TempFolder folder;
  folder.Write("settings.json", R"({"store-page": "https://store.example/keepfall"})");
  ServicesSettings settings;
  settings.dataDirectory = folder.Path();
  // Adverts are switched off in the settings, as this test is only about the review and the
  // reminder.
  settings.ads.available = false;
  InstallServices(game.world(), DesktopProviders(game.world(), settings), settings);
  game.Step(2);
  GameController::RateUs();
  // The repeated call must not open the page again, so the list compared below holds a single
  // address.
  GameController::RateUs();
  EXPECT_EQ(game.platform().urlOpener.opened, std::vector<std::string>{"https://store.example/keepfall"});
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "notifications.json")) << "the reminder was recorded";
}

TEST_F(ServicesTest, TwoNoAdsMessagesWithinThreeSecondsShowOneBoxForThreeSeconds) {
  provider->rewardedAvailable = false;
  Install();
  EXPECT_FALSE(Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS));
  game.StepSeconds(1.5f);
  EXPECT_FALSE(Ads().ShowVideoReward(GC::ADS_GET_FREE_KEYS));
  EXPECT_TRUE(Messages().IsShowing());
  // 1.5 + 1.6 is 3.1 seconds after the first message but only 1.6 after the second. Had the second
  // opened or extended a box, it would still be up until 4.5 seconds.
  game.StepSeconds(1.6f);
  EXPECT_FALSE(Messages().IsShowing()) << "the second did not start a box of its own";
}

}  // namespace
}  // namespace kf::test

#pragma once
// The desktop's stand-ins for the phone's local notifications and in-app review. A desktop has
// no notification tray of the game's: the reminder's schedule is recorded in
// "notifications.json" in the data directory (so a later run sees it scheduled) and logged. The
// review opens the game's store page, a setting, in the browser through the platform.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "services/app_review_manager.h"
#include "services/notification_manager.h"

namespace kf {

class UrlOpener;

class DesktopNotifications final : public NotificationService {
 public:
  static constexpr std::string_view kFileName = "notifications.json";

  /// Keeps its record in `dataDirectory`; an empty one keeps it in memory for the run.
  explicit DesktopNotifications(std::filesystem::path dataDirectory);

  void RegisterChannel(const NotificationChannel& channel) override;
  NotificationStatus Status(int id) const override;
  void Send(const LocalNotification& notification, int id) override;

 private:
  void Write() const;

  std::filesystem::path file_;
  std::map<int, std::string> scheduled_;  ///< id -> when it first fires, as local time text
};

class StorePageReview final : public ReviewService {
 public:
  /// The game's page in the store, unless the settings name another.
  static constexpr std::string_view kDefaultStorePage = "https://play.google.com/store/apps/details?id=com.keepfall.game";
  static constexpr std::string_view kSettingKey = "store-page";

  /// `opener` belongs to the platform, which outlives the services.
  StorePageReview(UrlOpener* opener, std::string storePage);

  void RequestReviewFlow(std::function<void(std::optional<PreparedReview>, ReviewErrorCode)> done) override;
  void LaunchReviewFlow(const PreparedReview& review, std::function<void()> done) override;

 private:
  UrlOpener* opener_;
  std::string storePage_;
};

}  // namespace kf

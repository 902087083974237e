#pragma once
// The daily reminder. When it wakes (and on ScheduleLocal) it asks the local-notification
// service for the status of reminder 1000; only when the service knows nothing of it, or calls it
// unavailable, does it register the channel "notification-18h" and send the reminder: first at
// 18:00:00 local time today, then every day. A reminder already scheduled or delivered is left
// alone, so the schedule is set once and then repeats by itself. With no service installed (a
// platform without local notifications) nothing happens. A run-long scene object.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/singleton.h"

namespace kf {

enum class NotificationStatus { Unknown, Scheduled, Delivered, Unavailable };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  enum class Importance { Low, Default, High } importance = Importance::Default;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::chrono::system_clock::time_point firstFire;
  std::chrono::hours repeatEvery{24};
  std::string channel;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Unknown when the service has no record of `id`.
  virtual NotificationStatus Status(int id) const = 0;
  virtual void Send(const LocalNotification& notification, int id) = 0;
};

class NotificationManager final : public Singleton<NotificationManager> {
 public:
  static constexpr std::string_view CHANNEL_18H = "notification-18h";
  static constexpr int ID_18H = 1000;
  static constexpr int kReminderHour = 18;

  explicit NotificationManager(std::shared_ptr<NotificationService> service = {});

  /// Schedules the daily reminder unless it already is.
  void ScheduleLocal();
  /// 18:00:00 local time on the local day of `now`.
  static std::chrono::system_clock::time_point TodayAtReminderTime(std::chrono::system_clock::time_point now);

 protected:
  void AwakeInstance() override;

 private:
  std::shared_ptr<NotificationService> service_;
};

}  // namespace kf

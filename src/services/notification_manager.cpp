/*
 * Hands the platform one repeating reminder, and only when the service's own status says there is
 * none to keep. The status is the whole memory here: nothing is stored between runs, so calling
 * the scheduling again is harmless while the service still knows the reminder.
 */
#include "services/notification_manager.h"

#include <ctime>

namespace kf {

NotificationManager::NotificationManager(std::shared_ptr<NotificationService> service) : service_(std::move(service)) {}

void NotificationManager::AwakeInstance() { ScheduleLocal(); }

void NotificationManager::ScheduleLocal() {
  if (!service_) return;
  const NotificationStatus status = service_->Status(ID_18H);
  if (status != NotificationStatus::Unknown && status != NotificationStatus::Unavailable) return;
  // The channel goes first because the reminder names it by id.
  service_->RegisterChannel({std::string(CHANNEL_18H), "Channel 18h", "Generic notifications",
                             NotificationChannel::Importance::Default});
  LocalNotification reminder;
  reminder.title = "Time to relax with game now!";
  reminder.text = "Let's play and enjoy";
  reminder.firstFire = TodayAtReminderTime(std::chrono::system_clock::now());
  reminder.repeatEvery = std::chrono::hours(24);
  reminder.channel = std::string(CHANNEL_18H);
  service_->Send(reminder, ID_18H);
}

// Only the clock time is replaced, so the local date stays: 09:30:12 gives 18:00:00 that day, and
// 20:15 also gives 18:00:00 that day, a moment already past.
std::chrono::system_clock::time_point NotificationManager::TodayAtReminderTime(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  local.tm_hour = kReminderHour;
  local.tm_min = 0;
  local.tm_sec = 0;
  local.tm_isdst = -1;  // the day's own daylight-saving rule
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace kf

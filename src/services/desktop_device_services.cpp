/*
 * Keeps a map from notification id to first firing time, loaded from the record file at
 * construction and rewritten whole after each Send, so Status answers from memory alone. Nothing
 * here fires a notification; the schedule is recorded and logged. The review half calls its
 * callbacks before the request returns.
 */
#include "services/desktop_device_services.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/platform_services.h"

namespace kf {
namespace {

// A four-digit year gives 19 characters, which fit the 32-byte buffer with the terminator.
std::string LocalTimeText(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace

DesktopNotifications::DesktopNotifications(std::filesystem::path dataDirectory) {
  // Leaves file_ empty, which Write takes as the sign to skip the disk.
  if (dataDirectory.empty()) return;
  file_ = dataDirectory / kFileName;
  std::ifstream in(file_);
  if (!in) return;
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // schedule starts empty.
  const nlohmann::json record = nlohmann::json::parse(in, nullptr, false);
  if (!record.is_object()) return;
  for (const auto& [id, first] : record.items()) {
    if (!first.is_string()) continue;
    try {
      // std::stoi throws on a key such as "abc" or one too large for int; the catch drops that
      // entry and keeps the rest.
      scheduled_[std::stoi(id)] = first.get<std::string>();
    } catch (const std::exception&) {
      Log::Error(Concat(file_.string(), ": \"", id, "\" is not a notification id; it is left out"));
    }
  }
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
  Log::Info(Concat("Notification channel \"", channel.id, "\" (", channel.name, ": ", channel.description, ")"));
}

NotificationStatus DesktopNotifications::Status(int id) const {
  // Nothing removes an entry, so an id stays Scheduled after its first time has passed.
  return scheduled_.contains(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

void DesktopNotifications::Send(const LocalNotification& notification, int id) {
  scheduled_[id] = LocalTimeText(notification.firstFire);
  Write();
  Log::Info(Concat("Reminder ", id, " scheduled on \"", notification.channel, "\": \"", notification.title, "\" / \"",
                   notification.text, "\", first at ", scheduled_[id], ", then every ",
                   notification.repeatEvery.count(), " h"));
}

void DesktopNotifications::Write() const {
  if (file_.empty()) return;
  nlohmann::json record = nlohmann::json::object();
  for (const auto& [id, first] : scheduled_) record[std::to_string(id)] = first;
  std::ofstream out(file_, std::ios::trunc);
  out << record.dump(2) << '\n';
  if (!out) Log::Error(Concat("The reminder's schedule could not be written to ", file_.string()));
}

StorePageReview::StorePageReview(UrlOpener* opener, std::string storePage)
    : opener_(opener), storePage_(std::move(storePage)) {}

void StorePageReview::RequestReviewFlow(std::function<void(std::optional<PreparedReview>, ReviewErrorCode)> done) {
  if (done) done(PreparedReview{1}, ReviewErrorCode::NoError);
}

void StorePageReview::LaunchReviewFlow(const PreparedReview&, std::function<void()> done) {
  // Without an opener the page is skipped, but done still runs, so the caller's flow ends.
  if (opener_) opener_->OpenUrl(storePage_);
  if (done) done();
}

}  // namespace kf

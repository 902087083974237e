#pragma once
// The desktop's reporting providers. Analytics appends one JSON object a line to a local file
// ("analytics.jsonl" in the data directory): events as {"time", "event", "params"}, user
// properties as {"time", "user_property", "value"}, parameters in the order sent and the time
// in UTC ("2024-03-01T12:00:00.250Z"). A file that cannot be written is reported once in the log
// and play goes on; every later report tries the file again. Attribution and the social SDK
// only write trace lines to the log.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "services/telemetry.h"

namespace kf {

class JsonLinesAnalytics final : public AnalyticsService {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  using Now = std::function<std::chrono::system_clock::time_point()>;

  /// `now` stamps each line; the wall clock when empty.
  explicit JsonLinesAnalytics(std::filesystem::path file, Now now = {});

  /// Completes at once: nothing outside the game is needed.
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void StartDefaultApp() override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  void SetUserProperty(std::string_view name, std::string_view value) override;

  const std::filesystem::path& File() const { return file_; }
  bool Started() const { return started_; }

 private:
  std::string Timestamp() const;
  void Append(const std::string& line);
  void ReportFailure(std::string_view why);

  std::filesystem::path file_;
  Now now_;
  std::ofstream out_;
  bool started_ = false;
  bool failureReported_ = false;
};

class LoggedAttribution final : public AttributionService {
 public:
  void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) override;
  void ReportAdRevenue(const AdRevenueReport& report) override;
};

class LoggedSocial final : public SocialService {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> done) override;
  void ActivateApp() override;
  int Activations() const { return activations_; }

 private:
  bool initialized_ = false;
  int activations_ = 0;
};

/// Analytics to `dataDirectory`/analytics.jsonl, attribution and social to the log.
TelemetryProviders DesktopTelemetry(const std::filesystem::path& dataDirectory);

/// UTC "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string FormatUtcTimestamp(std::chrono::system_clock::time_point when);

}  // namespace kf

#pragma once
// The three outside reporting services and the one place the static reporters reach them: an
// analytics service (named events with typed parameters, user properties, crash reporting), an
// attribution service (named events with text values, ad revenue) and a social SDK (app
// activation). Until providers are installed every report goes nowhere. Main thread only:
// providers deliver their completions on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace kf {

struct AnalyticsParameter {
  std::string name;
  std::variant<int64_t, double, std::string> value;
};

/// What the analytics app's dependency check found.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailablePermission, UnavailableUpdating, UnavailableUpdateRequired, UnavailableOther };
std::string_view DependencyStatusName(DependencyStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Checks (and repairs where it can) what the analytics app needs; `done` follows.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  /// Starts analytics and crash reporting.
  virtual void StartDefaultApp() = 0;
  /// Parameters in the order given.
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

/// One ad-revenue report of the attribution service.
struct AdRevenueReport {
  std::string monetizationNetwork;  ///< The mediation platform's name.
  std::string mediationNetwork;     ///< The attribution service's value for that platform.
  double revenue = 0.0;
  std::string currency;
  std::map<std::string, std::string> extras;
};

class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
  virtual void ReportAdRevenue(const AdRevenueReport& report) = 0;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
};

struct TelemetryProviders {
  std::shared_ptr<AnalyticsService> analytics;
  std::shared_ptr<AttributionService> attribution;
  std::shared_ptr<SocialService> social;
};

class Telemetry {
 public:
  /// Providers for the rest of the run; a missing one keeps reports of its kind going nowhere.
  static void Install(TelemetryProviders providers);
  static AnalyticsService& Analytics();
  static AttributionService& Attribution();
  static SocialService& Social();
  static void ResetForTests() { Install({}); }
};

}  // namespace kf

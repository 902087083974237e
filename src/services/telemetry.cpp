#include "services/telemetry.h"

namespace kf {

namespace {

class SilentAnalytics final : public AnalyticsService {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    // Still answers, so a caller waiting for the check is not left hanging; the status tells it
    // that analytics is not available.
    if (done) done(DependencyStatus::UnavailableMissing);
  }
  void StartDefaultApp() override {}
  void LogEvent(std::string_view, std::span<const AnalyticsParameter>) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}
};

class SilentAttribution final : public AttributionService {
 public:
  void SendEvent(std::string_view, const std::map<std::string, std::string>&) override {}
  void ReportAdRevenue(const AdRevenueReport&) override {}
};

class SilentSocial final : public SocialService {
 public:
  // Claims to be initialised, so SocialActivationManager goes straight to ActivateApp, which does
  // nothing here.
  bool IsInitialized() const override { return true; }
  void Initialize(std::function<void()> done) override {
    if (done) done();
  }
  void ActivateApp() override {}
};

TelemetryProviders& Installed() {
  // Built on first use, so a report made during static initialisation still finds it constructed.
  static TelemetryProviders providers;
  return providers;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "Unknown";
}

// A null member does not keep the earlier provider: it is replaced by a silent one. References
// from the accessors may dangle after this call, since the old service is destroyed when nothing
// else owns it.
void Telemetry::Install(TelemetryProviders providers) {
  TelemetryProviders& installed = Installed();
  installed.analytics = providers.analytics ? std::move(providers.analytics) : std::make_shared<SilentAnalytics>();
  installed.attribution = providers.attribution ? std::move(providers.attribution) : std::make_shared<SilentAttribution>();
  installed.social = providers.social ? std::move(providers.social) : std::make_shared<SilentSocial>();
}

AnalyticsService& Telemetry::Analytics() {
  // Install sets all three members together, so a null here means nothing was installed yet and
  // the empty Install cannot displace a real provider.
  if (!Installed().analytics) Install({});
  return *Installed().analytics;
}

AttributionService& Telemetry::Attribution() {
  if (!Installed().attribution) Install({});
  return *Installed().attribution;
}

SocialService& Telemetry::Social() {
  if (!Installed().social) Install({});
  return *Installed().social;
}

}  // namespace kf

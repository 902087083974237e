/*
 * Each method copies one impression into a flat record and hands it to a different telemetry
 * service, keeping no state between calls. Revenue passes through unconverted and is labelled with
 * the fixed CURRENCY, so the impression must already be in US dollars.
 */
#include "services/analytics_revenue_ads.h"

#include <vector>

#include "services/telemetry.h"

namespace kf {

void AnalyticsRevenueAds::SendEvent(const ImpressionData& impression) {
  const std::vector<AnalyticsParameter> parameters{
      {"ad_platform", std::string(AD_PLATFORM)},
      {"ad_source", impression.adNetwork},
      {"ad_unit_name", impression.adUnit},
      {"currency", std::string(CURRENCY)},
      {"value", impression.revenue},
      {"placement", impression.placement},
      {"country_code", impression.country},
      {"ad_format", impression.instanceName},
  };
  Telemetry::Analytics().LogEvent(EVENT_AD_IMPRESSION, parameters);
}

// The encrypted CPM goes only into this report, and the country travels here as "country", not
// "country_code", so the two sets of keys are not interchangeable.
void AnalyticsRevenueAds::SendAttributionEvent(const ImpressionData& impression) {
  AdRevenueReport report;
  report.monetizationNetwork = std::string(AD_PLATFORM);
  report.mediationNetwork = std::string(MEDIATION_NETWORK);
  report.revenue = impression.revenue;
  report.currency = std::string(CURRENCY);
  report.extras = {
      {"country", impression.country},
      {"ad_unit", impression.adUnit},
      {"ad_type", impression.adNetwork},
      {"placement", impression.placement},
      {"ecpm_payload", impression.encryptedCpm},
  };
  Telemetry::Attribution().ReportAdRevenue(report);
}

}  // namespace kf

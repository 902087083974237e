#pragma once
// Ad revenue of each paid mediation impression, reported twice: as an analytics event and as an
// attribution revenue report. The advert back end only passes impressions that name their ad
// network.

#include <string_view>

#include "services/ad_types.h"

namespace kf {

class AnalyticsRevenueAds {
 public:
  static constexpr std::string_view EVENT_AD_IMPRESSION = "ad_impression_vantor_is";
  /// How the mediation platform is named in revenue reports.
  static constexpr std::string_view AD_PLATFORM = "keepfall_house_mediation";
  static constexpr std::string_view MEDIATION_NETWORK = "house";
  static constexpr std::string_view CURRENCY = "USD";

  /// Eight parameters, in this order: ad_platform, ad_source, ad_unit_name, currency, value,
  /// placement, country_code, ad_format.
  static void SendEvent(const ImpressionData& impression);
  static void SendAttributionEvent(const ImpressionData& impression);
};

}  // namespace kf

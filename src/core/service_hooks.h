#pragma once
// What the core asks of the advert and analytics services, which sit in a layer above it and
// install these hooks when they start. Until a hook is installed the core goes on without it:
// no app-open advert is showing, no banner is asked for, nothing is reported.

#include <cstdint>
#include <functional>

namespace kf {

struct ServiceHooks {
  /// True while the app-open advert covers the screen; boot waits for it to close.
  static inline std::function<bool()> isAppOpenAdShowing;
  /// Asks for the bottom banner of the level screen.
  static inline std::function<void()> showGameBanner;
  /// Reports the number of days played as the analytics user property.
  static inline std::function<void(int32_t)> reportDaysPlayed;

  static bool AppOpenAdShowing() { return isAppOpenAdShowing && isAppOpenAdShowing(); }
  static void ShowGameBanner() {
    if (showGameBanner) showGameBanner();
  }
  static void ReportDaysPlayed(int32_t days) {
    if (reportDaysPlayed) reportDaysPlayed(days);
  }
  static void ResetForTests() {
    isAppOpenAdShowing = nullptr;
    showGameBanner = nullptr;
    reportDaysPlayed = nullptr;
  }
};

}  // namespace kf

#pragma once
// The ad network's app-open advert and its consent step. The advert is shown by itself: once per
// run as soon as the first one has loaded (a cold start), and when the app comes back to the
// foreground if a fresh one is held. A held advert is good for 4 hours from its load; a stale
// one is dropped and replaced instead of shown. Coming back from a mediation advert is not a
// return to the foreground: ResumeFromAds is set while one is on screen. A plain object made on
// first use; it lives for the run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/utc_clock.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "services/ad_services.h"

namespace kf {

class AppOpenAdManager {
 public:
  static constexpr int64_t kValidTicks = int64_t(4) * 3600 * UtcClock::kTicksPerSecond;
  /// Seconds before a failed load is tried again.
  static constexpr float kRetrySeconds = 1.0f;

  /// Show an app-open advert at cold start.
  static inline bool ConfigOpenApp = true;
  /// Show one when the game returns to the foreground.
  static inline bool ConfigResumeApp = true;
  /// Set while a mediation advert covers the screen.
  static inline bool ResumeFromAds = false;

  static AppOpenAdManager& Instance();
  /// Drops the instance and restores the switches.
  static void ResetForTests();

  AppOpenAdManager(const AppOpenAdManager&) = delete;
  AppOpenAdManager& operator=(const AppOpenAdManager&) = delete;
  ~AppOpenAdManager();

  /// The ad network and the app-open ad unit id (a deployment value, never logged).
  void SetService(std::shared_ptr<AdNetworkService> network, std::string adUnitId);

  /// Stores `onCompleted` and runs it once the consent service allows adverts: at once when it
  /// already does, else after a consent update and, if required, the consent form. A consent
  /// error is logged and the completion never runs in this run.
  void SetConsent(std::function<void()> onCompleted);
  /// Starts a load when adverts are allowed; otherwise asks for consent again and loads once given.
  void LoadAd();
  /// An advert is held and it loaded less than 4 hours ago.
  bool IsAdAvailable() const;
  /// Shows the held advert if it is available and none is on screen.
  void ShowAdIfAvailable();

  std::shared_ptr<AppOpenAd> ad;
  int64_t loadTime = 0;  ///< UTC ticks of the held advert's load.
  bool isShowingAd = false;
  bool showFirstOpen = false;  ///< The cold-start advert has been shown in this run.
  int tierIndex = 3;
  std::function<void()> m_onCompleted;

 private:
  AppOpenAdManager();
  void RunConsentStep(std::function<void()> then);
  void OnLoaded(std::shared_ptr<AppOpenAd> loaded, std::optional<AdError> error);
  void RetryLoadLater();
  void OnShowEnded();
  void OnAppResumed();
  /// Wraps a callback so it does nothing once this instance is gone.
  template <class F>
  auto Guarded(F f);

  std::shared_ptr<AdNetworkService> network_;
  std::string adUnitId_;
  bool loading_ = false;
  bool showRequested_ = false;
  Connection resumed_;
  Lifetime lifetime_;
};

}  // namespace kf

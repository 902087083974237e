/*
 * Loads, holds and shows one app-open advert at a time. LoadAd passes the consent check, OnLoaded
 * stores the advert and its time, and ShowAdIfAvailable shows it with callbacks that end in
 * OnShowEnded, which starts the next load. The flags loading_ and showRequested_ keep loads and
 * shows from overlapping. SetService must come first, since without a network both the consent
 * step and a load return silently.
 */
#include "services/app_open_ad_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/tween/tweens.h"

namespace kf {

namespace {

std::unique_ptr<AppOpenAdManager>& Slot() {
  static std::unique_ptr<AppOpenAdManager> instance;
  return instance;
}

}  // namespace

// The flag is copied into the lambda, so the check never touches a destroyed manager. The return
// type is deduced, so this definition has to stay above its first use.
template <class F>
auto AppOpenAdManager::Guarded(F f) {
  return [alive = lifetime_.Flag(), f = std::move(f)](auto&&... args) {
    if (*alive) f(std::forward<decltype(args)>(args)...);
  };
}

AppOpenAdManager& AppOpenAdManager::Instance() {
  std::unique_ptr<AppOpenAdManager>& slot = Slot();
  if (!slot) slot.reset(new AppOpenAdManager());
  return *slot;
}

void AppOpenAdManager::ResetForTests() {
  Slot().reset();
  ConfigOpenApp = true;
  ConfigResumeApp = true;
  ResumeFromAds = false;
}

AppOpenAdManager::AppOpenAdManager() {
  resumed_ = AppEvents::Global().onResume.Subscribe([this] { OnAppResumed(); });
}

AppOpenAdManager::~AppOpenAdManager() = default;

void AppOpenAdManager::SetService(std::shared_ptr<AdNetworkService> network, std::string adUnitId) {
  network_ = std::move(network);
  adUnitId_ = std::move(adUnitId);
}

void AppOpenAdManager::SetConsent(std::function<void()> onCompleted) {
  m_onCompleted = std::move(onCompleted);
  RunConsentStep(m_onCompleted);
}

void AppOpenAdManager::RunConsentStep(std::function<void()> then) {
  if (!network_) return;
  if (network_->CanRequestAds()) {
    if (then) then();
    return;
  }
  network_->RequestConsentInfoUpdate(Guarded([this, then](std::optional<AdError> error) {
    if (error) {
      Log::Error(Concat("Consent information update failed: ", error->code, " ", error->description));
      return;
    }
    network_->LoadAndShowConsentFormIfRequired(Guarded([this, then](std::optional<AdError> formError) {
      if (formError) {
        Log::Error(Concat("Consent form failed: ", formError->code, " ", formError->description));
        return;
      }
      // A form that closes without an error may still leave adverts disallowed, so the network is
      // asked again before going on.
      if (network_->CanRequestAds() && then) then();
    }));
  }));
}

void AppOpenAdManager::LoadAd() {
  if (!network_) return;
  if (!network_->CanRequestAds()) {
    RunConsentStep([this] { LoadAd(); });
    return;
  }
  if (loading_) return;
  // Set before the request, because an answer given inside the call clears it in OnLoaded.
  loading_ = true;
  Log::Info(Concat("Start request Open App Ads Tier ", tierIndex));
  network_->LoadAppOpenAd(adUnitId_, Guarded([this](std::shared_ptr<AppOpenAd> loaded, std::optional<AdError> error) {
    OnLoaded(std::move(loaded), std::move(error));
  }));
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<AppOpenAd> loaded, std::optional<AdError> error) {
  loading_ = false;
  if (error || !loaded) {
    const std::string reason = error ? error->description : std::string("no advert");
    Log::Error(Concat("Failed to load the ad. (reason: ", reason, "), tier ", tierIndex));
    RetryLoadLater();
    return;
  }
  ad = std::move(loaded);
  loadTime = UtcClock::NowTicks();
  if (!showFirstOpen && ConfigOpenApp) {
    showFirstOpen = true;
    ShowAdIfAvailable();
  }
}

void AppOpenAdManager::RetryLoadLater() {
  // A network that refuses at once would otherwise be asked again in a tight loop.
  World* world = World::Current();
  if (!world) return;
  tween::DelayedCall(world->PersistentRoot(), kRetrySeconds, Guarded([this] { LoadAd(); })).SetUnscaled();
}

bool AppOpenAdManager::IsAdAvailable() const {
  // An advert loaded at 10:00:00 is good at 13:59:59 and stale at 14:00:00 exactly.
  return ad != nullptr && UtcClock::NowTicks() - loadTime < kValidTicks;
}

void AppOpenAdManager::ShowAdIfAvailable() {
  if (isShowingAd || showRequested_ || !ad) return;
  if (!IsAdAvailable()) {
    ad.reset();
    LoadAd();
    return;
  }
  // isShowingAd turns true only once the advert opens; this flag also covers the wait before that,
  // so a resume in between can't show it twice.
  showRequested_ = true;
  // Keeps the advert alive through Show even if a failure reported at once makes OnShowEnded reset
  // `ad`.
  const std::shared_ptr<AppOpenAd> shown = ad;
  AppOpenAd::Callbacks callbacks;
  callbacks.opened = Guarded([this] {
    isShowingAd = true;
    Log::Info("AOA - App open ad full screen content opened.");
  });
  callbacks.closed = Guarded([this] {
    Log::Info("AOA - App open ad full screen content closed.");
    OnShowEnded();
  });
  callbacks.failedToShow = Guarded([this](const AdError& error) {
    Log::Error(Concat("AOA - App open ad failed to open full screen content with error : ", error.description));
    OnShowEnded();
  });
  shown->Show(std::move(callbacks));
}

void AppOpenAdManager::OnShowEnded() {
  // The old advert goes before LoadAd, or a load answered at once would have its new advert thrown
  // away.
  ad.reset();
  isShowingAd = false;
  showRequested_ = false;
  LoadAd();
}

void AppOpenAdManager::OnAppResumed() {
  if (ConfigResumeApp && !ResumeFromAds) ShowAdIfAvailable();
}

}  // namespace kf

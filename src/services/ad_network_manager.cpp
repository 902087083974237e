/*
 * Brings up the ad network in stages and keeps one home banner going. Start runs a sequence that
 * waits, then hands InitializeNetwork to the app-open manager as its consent callback; the
 * network's completion loads both adverts. Showing and loading are separate: bannerWanted_ holds
 * the screen's wish, and whichever of ShowBanner and the loaded event comes second shows the view.
 */
#include "services/ad_network_manager.h"

#include "core/popup_gdpr.h"
#include "engine/log/log.h"
#include "services/app_open_ad_manager.h"

namespace kf {

AdNetworkManager::AdNetworkManager(std::shared_ptr<AdNetworkService> network, AdNetworkSettings settings)
    : network_(std::move(network)), settings_(std::move(settings)) {}

void AdNetworkManager::Start() {
  if (started_ || !network_) return;
  started_ = true;
  StartSequence(IStart());
}

Sequence AdNetworkManager::IStart() {
  co_await WaitUnscaled(kStartDelaySeconds);
  // No app-open advert or banner covers the first-run consent question.
  while (PopupGDPR::waitingForAnswer) co_await NextFrame();
  // The callbacks hold a Ref and test it, because this object may be gone when they run.
  AppOpenAdManager::Instance().SetConsent([self = Ref<AdNetworkManager>(this)] {
    if (self) self->InitializeNetwork();
  });
}

void AdNetworkManager::InitializeNetwork() {
  network_->Initialize([self = Ref<AdNetworkManager>(this)] {
    // A repeated completion stops here, so the adverts are not loaded twice.
    if (!self || self->m_hasInitialize) return;
    self->m_hasInitialize = true;
    AppOpenAdManager::Instance().LoadAd();
    self->LoadBanner();
  });
}

void AdNetworkManager::LoadBanner() {
  // The old view's handlers go first, so a late event from it cannot change the flags of its
  // successor.
  bannerConnections_.Clear();
  if (m_bannerView) m_bannerView->Hide();
  m_bannerAdsAvailable = false;
  m_bannerView = network_->CreateBannerView(settings_.bannerAdUnitId);
  if (!m_bannerView) return;
  // Set before Load, along with the handlers, so a result reported from inside Load is not lost.
  bannerLoading_ = true;
  bannerConnections_ += m_bannerView->onLoaded.Subscribe([this] {
    bannerLoading_ = false;
    m_bannerAdsAvailable = true;
    if (bannerWanted_) m_bannerView->Show();
  });
  bannerConnections_ += m_bannerView->onLoadFailed.Subscribe([this](const AdError& error) {
    bannerLoading_ = false;
    m_bannerAdsAvailable = false;
    Log::Error(Concat("Banner view failed to load an ad with error : ", error.description));
    ReloadBannerLater();
  });
  bannerConnections_ += m_bannerView->onPaid.Subscribe([](int64_t valueMicros, const std::string& currency) {
    Log::Debug(Concat("Home banner paid ", valueMicros, " micros ", currency));
  });
  m_bannerView->Load({{"collapsible", "bottom"}});
}

void AdNetworkManager::ReloadBannerLater() {
  // Requests made while a retry is waiting merge into that one.
  if (reloadPending_ || !IsActiveAndEnabled()) return;
  reloadPending_ = true;
  StartSequence(IReloadBanner());
}

Sequence AdNetworkManager::IReloadBanner() {
  co_await WaitUnscaled(kBannerRetrySeconds);
  reloadPending_ = false;
  LoadBanner();
}

bool AdNetworkManager::ShowBanner() {
  bannerWanted_ = true;
  if (!m_hasInitialize) return false;
  if (m_bannerAdsAvailable && m_bannerView) {
    m_bannerView->Show();
    return true;
  }
  if (!bannerLoading_) ReloadBannerLater();
  return false;
}

void AdNetworkManager::HideBanner() {
  bannerWanted_ = false;
  if (m_hasInitialize && m_bannerView) m_bannerView->Hide();
}

}  // namespace kf

#pragma once
// The ad network side of the adverts: a second after it starts (and once the first-run consent
// question is answered, when it is asked) it runs the consent step, then
// initialises the network, loads the app-open advert and the home banner. The home banner is
// shown only while the home screen wants it: ShowBanner() asks for it (showing it at once when
// loaded, or as soon as it loads), HideBanner() stops asking. A banner that fails to load is
// logged and a new one is asked for a second later. A run-long scene object.

#include <memory>
#include <string>

#include "engine/core/singleton.h"
#include "engine/event/event.h"
#include "services/ad_services.h"

namespace kf {

class AdNetworkManager final : public Singleton<AdNetworkManager> {
 public:
  static constexpr float kStartDelaySeconds = 1.0f;
  static constexpr float kBannerRetrySeconds = 1.0f;

  AdNetworkManager() = default;
  AdNetworkManager(std::shared_ptr<AdNetworkService> network, AdNetworkSettings settings);

  /// True when a banner is loaded and now shown; false while not initialised or not loaded.
  bool ShowBanner();
  void HideBanner();

  bool IsInitialized() const { return m_hasInitialize; }
  bool IsBannerLoaded() const { return m_bannerAdsAvailable; }

 protected:
  void Start() override;

 private:
  Sequence IStart();
  Sequence IReloadBanner();
  void InitializeNetwork();
  void LoadBanner();
  void ReloadBannerLater();

  std::shared_ptr<AdNetworkService> network_;
  AdNetworkSettings settings_;
  bool m_hasInitialize = false;
  bool m_bannerAdsAvailable = false;
  std::shared_ptr<BannerView> m_bannerView;
  bool bannerWanted_ = false;
  bool bannerLoading_ = false;
  bool reloadPending_ = false;
  bool started_ = false;
  ConnectionSet bannerConnections_;
};

}  // namespace kf

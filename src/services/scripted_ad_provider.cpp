/*
 * Plays the part of the advert services without a network: public switches decide whether a load,
 * an initialisation or a consent request succeeds, and counters and lists record what was asked.
 * Answers run inside the call that caused them, so callers must have their handlers connected
 * beforehand. An advert put on screen stays there until the matching close, finish or fail method
 * is called, which stands for the player's or the network's part.
 */
#include "services/scripted_ad_provider.h"

namespace kf {

namespace {

// Refers to its provider weakly, as the provider takes a shared hold of the advert while it is on
// screen. Showing does nothing, and calls nothing back, once the provider is gone.
class ScriptedAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<ScriptedAppOpenAd> {
 public:
  explicit ScriptedAppOpenAd(std::weak_ptr<ScriptedAdProvider> provider) : provider_(std::move(provider)) {}
  void Show(Callbacks callbacks) override {
    const std::shared_ptr<ScriptedAppOpenAd> self = shared_from_this();
    if (const std::shared_ptr<ScriptedAdProvider> provider = provider_.lock()) provider->PutAppOpenOnScreen(self, std::move(callbacks));
  }

 private:
  std::weak_ptr<ScriptedAdProvider> provider_;
};

}  // namespace

// Whether it fills is fixed at creation, so changing the provider's switch affects later views
// only. Showing before a successful load leaves it hidden.
class ScriptedAdProvider::Banner final : public BannerView {
 public:
  Banner(bool fills, std::weak_ptr<ScriptedAdProvider> provider) : fills_(fills), provider_(std::move(provider)) {}
  void Load(const std::map<std::string, std::string>& extras) override {
    if (const std::shared_ptr<ScriptedAdProvider> provider = provider_.lock()) provider->homeBannerRequest = extras;
    if (fills_) {
      // Set before the event, so a handler that shows the banner at once finds it loaded.
      loaded_ = true;
      onLoaded();
    } else {
      onLoadFailed(AdError{3, "No fill"});
    }
  }
  void Show() override { shown_ = loaded_; }
  void Hide() override { shown_ = false; }
  bool Shown() const { return shown_; }

 private:
  bool fills_;
  bool loaded_ = false;
  bool shown_ = false;
  std::weak_ptr<ScriptedAdProvider> provider_;
};

void ScriptedAdProvider::Init(const MediationInit& init) {
  ++initCalls;
  lastAppKey = init.appKey;
  if (initCompletes) onInitCompleted();
}

void ScriptedAdProvider::LoadBanner() {
  ++bannerLoads;
  if (bannerFills) {
    bannerLoaded_ = true;
    onBannerLoaded();
  } else {
    // A failed load does not unload a banner that filled earlier.
    onBannerLoadFailed(AdError{2, "No fill"});
  }
}

void ScriptedAdProvider::DisplayBanner() { gameBannerShown = bannerLoaded_; }

void ScriptedAdProvider::LoadInterstitial() {
  ++interstitialLoads;
  // A load while one is ready is counted but raises no event.
  if (interstitialReady_) return;
  if (interstitialFills) {
    interstitialReady_ = true;
    onInterstitialReady();
  } else {
    onInterstitialLoadFailed(AdError{2, "No fill"});
  }
}

void ScriptedAdProvider::ShowInterstitial(const std::string& placement) {
  if (!interstitialReady_ || interstitialOnScreen_) {
    onInterstitialShowFailed(AdError{1, "No interstitial is ready"});
    return;
  }
  interstitialsShown.push_back(placement);
  // The ready one is used up before the events, so a handler may load the next straight away; that
  // one cannot be shown until the current one closes.
  interstitialReady_ = false;
  interstitialOnScreen_ = true;
  onInterstitialOpened();
  onInterstitialShowSucceeded();
}

void ScriptedAdProvider::CloseInterstitial() {
  if (!interstitialOnScreen_) return;
  // Cleared before the event, so a handler can show another interstitial from it.
  interstitialOnScreen_ = false;
  onInterstitialClosed();
}

void ScriptedAdProvider::ShowRewardedVideo(const std::string& placement) {
  if (!IsRewardedVideoAvailable()) {
    onRewardedShowFailed(AdError{1, "No rewarded video is ready"});
    return;
  }
  rewardedShown.push_back(placement);
  videoOnScreen_ = true;
  onRewardedOpened();
  onRewardedStarted();
}

void ScriptedAdProvider::EarnReward() { onRewardedRewarded(AdReward{"Reward", 1}); }

// Unlike closing an interstitial, this raises its events without checking that a video is open.
void ScriptedAdProvider::CloseVideo() {
  videoOnScreen_ = false;
  onRewardedEnded();
  onRewardedClosed();
}

void ScriptedAdProvider::FinishVideo(bool rewarded) {
  // The reward must be reported before the close, because the mediation manager pays only for a
  // video that closes after its reward; passing false plays a video closed early.
  if (rewarded) EarnReward();
  CloseVideo();
}

void ScriptedAdProvider::RequestConsentInfoUpdate(Done done) {
  if (done) done(consentUpdateError);
}

void ScriptedAdProvider::LoadAndShowConsentFormIfRequired(Done dismissed) {
  ++consentForms;
  // Consent is granted before the callback, so the caller sees the new answer there. With the
  // switch off, the earlier answer stands.
  if (formGrantsConsent) canRequestAds = true;
  if (dismissed) dismissed(std::nullopt);
}

void ScriptedAdProvider::Initialize(std::function<void()> done) {
  // With the switch off, the callback is dropped and initialisation stays pending.
  if (networkInitCompletes && done) done();
}

void ScriptedAdProvider::LoadAppOpenAd(const std::string&, AppOpenLoaded done) {
  ++appOpenLoads;
  if (!done) return;
  if (appOpenFills) {
    // The weak link works only if the provider itself is owned by a shared pointer; otherwise the
    // advert would find no provider to show it.
    done(std::make_shared<ScriptedAppOpenAd>(weak_from_this()), std::nullopt);
  } else {
    done(nullptr, AdError{3, "No fill"});
  }
}

void ScriptedAdProvider::PutAppOpenOnScreen(std::shared_ptr<AppOpenAd> ad, AppOpenAd::Callbacks callbacks) {
  // A second advert is told of the failure through its own callbacks, and the first stays on
  // screen undisturbed.
  if (appOpen_) {
    if (callbacks.failedToShow) callbacks.failedToShow(AdError{1, "Another advert is on screen"});
    return;
  }
  ++appOpenShows;
  appOpen_ = ShownAppOpen{std::move(ad), std::move(callbacks)};
  if (appOpen_->callbacks.opened) appOpen_->callbacks.opened();
}

void ScriptedAdProvider::CloseAppOpen() {
  if (!appOpen_) return;
  // The advert is moved out and the slot emptied before the callback, so a handler can show the
  // next advert without being refused. The local copy keeps the callbacks alive while they run.
  const ShownAppOpen ending = std::move(*appOpen_);
  appOpen_.reset();
  if (ending.callbacks.closed) ending.callbacks.closed();
}

void ScriptedAdProvider::FailAppOpen(const std::string& why) {
  if (!appOpen_) return;
  // Empties the slot first for the same reason as closing does, but ends in the failure callback
  // after the advert had already reported opening.
  const ShownAppOpen ending = std::move(*appOpen_);
  appOpen_.reset();
  if (ending.callbacks.failedToShow) ending.callbacks.failedToShow(AdError{4, why});
}

std::shared_ptr<BannerView> ScriptedAdProvider::CreateBannerView(const std::string&) {
  ++bannerViewsCreated;
  auto banner = std::make_shared<Banner>(homeBannerFills, weak_from_this());
  // Only a weak link is kept, so the caller owns the view, and a view it has dropped counts as not
  // shown.
  lastBanner_ = banner;
  return banner;
}

bool ScriptedAdProvider::HomeBannerShown() const {
  const std::shared_ptr<Banner> banner = lastBanner_.lock();
  return banner && banner->Shown();
}

}  // namespace kf

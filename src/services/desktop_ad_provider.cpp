/*
 * Plays the part of an advert network with local timers and widgets. Init leads to the first
 * rewarded load; each load waits in After, asks Fills and then reports a fill or a failure.
 * Full-screen shows go through OpenFullScreen, where a HouseAdvert counts down and reports back
 * through two callbacks, and CloseFullScreen frees the single slot, fullScreen_, shared by the
 * rewarded, interstitial and app-open kinds. Banner strips are separate and stay built while
 * hidden.
 */
#include "services/desktop_ad_provider.h"

#include <algorithm>
#include <cmath>

#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kf {

namespace {

constexpr Color kInk = Color::Hex(0x2b2145);
constexpr Color kGold = Color::Hex(0xffcc2a);
constexpr float kStripHeight = kBannerStripHeight;
constexpr float kCloseSize = 120.0f;

/// Keeps the game's own advert alive while it calls back into the game.
class HouseAppOpenAd final : public AppOpenAd, public std::enable_shared_from_this<HouseAppOpenAd> {
 public:
  explicit HouseAppOpenAd(std::weak_ptr<DesktopAdProvider> provider) : provider_(std::move(provider)) {}

  // One object is good for one show. used_ is set before the provider is asked, so a show refused
  // because another advert is on screen uses it up as well.
  void Show(Callbacks callbacks) override {
    const std::shared_ptr<HouseAppOpenAd> self = shared_from_this();
    const std::shared_ptr<DesktopAdProvider> provider = provider_.lock();
    if (used_ || !provider) {
      if (callbacks.failedToShow) callbacks.failedToShow({1, used_ ? "This advert was shown already" : "Adverts are gone"});
      return;
    }
    used_ = true;
    provider->ShowAppOpen(self, std::move(callbacks));
  }

 private:
  std::weak_ptr<DesktopAdProvider> provider_;
  bool used_ = false;
};

// A banner with its own load state and strip, apart from the provider's game banner. It holds the
// provider weakly, so a view kept by the game can't keep the provider alive.
class HouseBannerView final : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
 public:
  explicit HouseBannerView(std::weak_ptr<DesktopAdProvider> provider) : provider_(std::move(provider)) {}
  ~HouseBannerView() override {
    if (strip_) strip_->Destroy();
  }

  void Load(const std::map<std::string, std::string>&) override {
    const std::shared_ptr<DesktopAdProvider> provider = provider_.lock();
    if (!provider || loading_ || loaded_) return;
    loading_ = true;
    provider->After(provider->Settings().loadSeconds, [weak = weak_from_this()] {
      const std::shared_ptr<HouseBannerView> self = weak.lock();
      const std::shared_ptr<DesktopAdProvider> owner = self ? self->provider_.lock() : nullptr;
      if (!self || !owner) return;
      // Cleared before either event, and a failure leaves loaded_ false, so a listener can call
      // Load again from inside onLoadFailed.
      self->loading_ = false;
      if (owner->Fills()) {
        self->loaded_ = true;
        self->onLoaded();
      } else {
        self->onLoadFailed(AdError{DesktopAdProvider::kNoFill, "No fill"});
      }
    });
  }

  void Show() override {
    const std::shared_ptr<DesktopAdProvider> provider = provider_.lock();
    if (!loaded_ || !provider) return;
    // Built on the first show and kept by Hide, so later shows only switch it on.
    if (!strip_) strip_ = Ref<Object>(provider->MakeStrip(DesktopAdProvider::kHomeBannerName, "Keepfall - take back every castle"));
    if (strip_) strip_->SetActive(true);
  }

  void Hide() override {
    if (strip_) strip_->SetActive(false);
  }

 private:
  std::weak_ptr<DesktopAdProvider> provider_;
  Ref<Object> strip_;
  bool loading_ = false;
  bool loaded_ = false;
};

Object& AddText(Object& parent, std::string name, Vec2 position, Vec2 size, TextDef def) {
  Object& object = parent.CreateChild(std::move(name));
  object.Transform().anchoredPosition = position;
  object.Transform().sizeDelta = size;
  object.AddComponent<Text>(std::move(def));
  return object;
}

Object& AddPicture(Object& parent, std::string name, std::string picture, Vec2 position, Vec2 size) {
  Object& object = parent.CreateChild(std::move(name));
  object.Transform().anchoredPosition = position;
  object.Transform().sizeDelta = size;
  ImageDef def;
  def.picture = std::move(picture);
  def.raycastTarget = false;
  def.preserveAspect = true;
  object.AddComponent<Image>(def);
  return object;
}

TextDef Words(std::string text, float size, Color color = Color::White(), float outline = 0.0f) {
  TextDef def;
  def.text = std::move(text);
  def.size = size;
  def.color = color;
  def.outlineWidth = outline;
  def.outlineColor = kInk;
  return def;
}

}  // namespace

DesktopAdSettings DesktopAdSettings::ForRun(bool headless, bool adsRequested) {
  DesktopAdSettings settings;
  settings.available = !headless || adsRequested;
  return settings;
}

// ---- Timers and the full-screen advert ---------------------------------------------------------------

void HouseAdHost::After(float seconds, std::function<void()> then) { StartSequence(IAfter(seconds, std::move(then))); }

// `then` is taken by value so that the coroutine keeps its own copy across the wait; a reference
// could dangle once the caller has returned.
Sequence HouseAdHost::IAfter(float seconds, std::function<void()> then) {
  co_await WaitUnscaled(seconds);
  if (then) then();
}

HouseAdvert::HouseAdvert(float seconds, std::function<void()> countdownEnded, std::function<void()> closed)
    : seconds_(seconds), countdownEnded_(std::move(countdownEnded)), closed_(std::move(closed)) {}

void HouseAdvert::Wire(Text& countdown, Object& closeButton) {
  countdown_ = Ref<Text>(countdown);
  close_ = Ref<Object>(closeButton);
  if (Button* button = closeButton.GetComponent<Button>()) {
    closeClicked_ = button->onClick.Subscribe([this] {
      // The press counts only after the countdown, even if something activates the button early.
      if (ended_ && closed_) closed_();
    });
  }
  closeButton.SetActive(false);
}

void HouseAdvert::Start() { StartSequence(ICountdown()); }

Sequence HouseAdvert::ICountdown() {
  float left = std::max(0.0f, seconds_);
  while (left > 1e-4f) {
    // From 2.5 seconds this shows 3 for 0.5 seconds, then 2 and 1 for a second each, so the number
    // changes on whole seconds left. The 1e-4 absorbs float drift: with 2.00001 left it shows 2,
    // not 3 for an instant.
    const float shown = std::ceil(left - 1e-4f);
    if (countdown_) countdown_->SetText(std::to_string(int(shown)));
    const float step = left - (shown - 1.0f);
    co_await WaitUnscaled(step);
    left -= step;
  }
  // A countdown of zero skips the loop and lands here at once. ended_ comes first, as the close
  // button ignores presses without it.
  ended_ = true;
  if (countdown_) countdown_->GetObject().SetActive(false);
  if (close_) close_->SetActive(true);
  if (countdownEnded_) countdownEnded_();
}

// ---- The provider ------------------------------------------------------------------------------------

std::shared_ptr<DesktopAdProvider> DesktopAdProvider::Create(World& world, DesktopAdSettings settings) {
  // The object must be owned by a shared_ptr: After uses weak_from_this, which is empty otherwise,
  // and the delayed calls would be skipped. The constructor is private, so make_shared can't reach
  // it.
  return std::shared_ptr<DesktopAdProvider>(new DesktopAdProvider(world, settings));
}

DesktopAdProvider::DesktopAdProvider(World& world, DesktopAdSettings settings)
    : settings_(settings), random_(settings.seed) {
  // Out-of-range settings are pulled in, not rejected: a fill rate of 1.4 becomes 1 and a negative
  // time becomes 0.
  settings_.fillRate = std::clamp(settings_.fillRate, 0.0f, 1.0f);
  settings_.countdownSeconds = std::max(0.0f, settings_.countdownSeconds);
  settings_.loadSeconds = std::max(0.0f, settings_.loadSeconds);
  Object& host = world.PersistentRoot().CreateChild("HouseAdverts");
  host_ = Ref<Object>(host);
  timers_ = Ref<HouseAdHost>(host.AddComponent<HouseAdHost>());
  paused_ = AppEvents::Global().onPause.Subscribe([this] { backgrounded_ = true; });
}

std::string DesktopAdProvider::AppOpenGreeting() const {
  // A first launch is no return: only a player who has been here before is welcomed back.
  const bool returning = backgrounded_ || MainModel::level > 0 || MainModel::dayPlaying > 1;
  return returning ? "Welcome back" : "Welcome";
}

DesktopAdProvider::~DesktopAdProvider() {
  // The timers, strips and full-screen advert all live under this object, so they go with it.
  if (host_) host_->Destroy();
}

// The provider's own methods pass lambdas holding a raw `this`; the weak pointer makes that valid
// by skipping the call once the provider is gone and by holding it while the call runs. If the
// host is gone or inactive, the call is dropped, not queued.
void DesktopAdProvider::After(float seconds, std::function<void()> then) {
  if (!timers_ || !timers_->IsActiveAndEnabled()) return;
  timers_->After(seconds, [weak = weak_from_this(), then = std::move(then)] {
    const std::shared_ptr<DesktopAdProvider> alive = weak.lock();
    if (alive && then) then();
  });
}

bool DesktopAdProvider::Fills() {
  // At either end no number is drawn, so the random sequence does not advance. In between, a rate
  // of 0.25 fills on a draw of 0.10 and not on 0.60.
  if (settings_.fillRate >= 1.0f) return true;
  if (settings_.fillRate <= 0.0f) return false;
  return random_.Value() < settings_.fillRate;
}

void DesktopAdProvider::Init(const MediationInit&) {
  if (!settings_.available || initialized_) return;
  After(0.0f, [this] {
    // Raised in the delayed call, so mediation loads asked for before it return without effect. It
    // must precede both calls below, as LoadRewarded and any load made by an onInitCompleted
    // listener test it.
    initialized_ = true;
    onInitCompleted();
    LoadRewarded();
  });
}

void DesktopAdProvider::ValidateIntegration() { Log::Debug("House adverts: integration complete"); }

void DesktopAdProvider::LoadRewarded() {
  if (!initialized_ || rewardedReady_ || rewardedLoading_) return;
  rewardedLoading_ = true;
  After(settings_.loadSeconds, [this] {
    rewardedLoading_ = false;
    if (Fills()) {
      rewardedReady_ = true;
      onRewardedAvailabilityChanged(true);
      return;
    }
    onRewardedLoadFailed(AdError{kNoFill, "No fill"});
    // Rewarded videos retry by themselves, unlike the other loads here. With a 0.5 second load
    // that never fills, failures come 0.5, 6.0 and 11.5 seconds after the first request.
    After(kRewardedRetrySeconds, [this] { LoadRewarded(); });
  });
}

// Nothing here reloads an interstitial: after a failure or a show the game has to call this again.
// Calls made while one is loading or ready are ignored.
void DesktopAdProvider::LoadInterstitial() {
  if (!initialized_ || interstitialReady_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  After(settings_.loadSeconds, [this] {
    interstitialLoading_ = false;
    if (Fills()) {
      interstitialReady_ = true;
      onInterstitialReady();
    } else {
      onInterstitialLoadFailed(AdError{kNoFill, "No fill"});
    }
  });
}

void DesktopAdProvider::LoadBanner() {
  // bannerLoaded_ is never cleared, so after the first fill further loads do nothing and raise no
  // event.
  if (!initialized_ || bannerLoaded_ || bannerLoading_) return;
  bannerLoading_ = true;
  After(settings_.loadSeconds, [this] {
    bannerLoading_ = false;
    if (Fills()) {
      bannerLoaded_ = true;
      onBannerLoaded();
    } else {
      onBannerLoadFailed(AdError{kNoFill, "No fill"});
    }
  });
}

void DesktopAdProvider::DisplayBanner() {
  if (!bannerLoaded_) return;
  // Building the strip once also keeps the click subscribed once.
  if (!gameBanner_) {
    Object* strip = MakeStrip(kGameBannerName, "Keepfall - the tower needs its hero");
    if (!strip) return;
    gameBanner_ = Ref<Object>(strip);
    if (Button* button = strip->GetComponent<Button>()) gameBannerClicked_ = button->onClick.Subscribe([this] { onBannerClicked(); });
  }
  gameBanner_->SetActive(true);
}

void DesktopAdProvider::HideBanner() {
  if (gameBanner_) gameBanner_->SetActive(false);
}

void DesktopAdProvider::ShowInterstitial(const std::string& placement) {
  // A refusal because of another advert leaves interstitialReady_ set, so the loaded one can still
  // be shown later.
  if (!interstitialReady_ || fullScreen_) {
    onInterstitialShowFailed(AdError{1, "No interstitial is ready"});
    return;
  }
  interstitialReady_ = false;
  OpenFullScreen(Kind::Interstitial, {}, [this] {
    // The slot is freed before the event, so a listener can show another advert from inside it.
    CloseFullScreen();
    onInterstitialClosed();
  });
  onInterstitialOpened();
  onInterstitialShowSucceeded();
  ReportImpression("interstitial", placement);
}

void DesktopAdProvider::ShowRewardedVideo(const std::string& placement) {
  if (!rewardedReady_ || fullScreen_) {
    onRewardedShowFailed(AdError{1, "No rewarded video is ready"});
    return;
  }
  rewardedReady_ = false;
  onRewardedAvailabilityChanged(false);
  OpenFullScreen(
      Kind::Rewarded,
      [this] {
        // Runs at the end of the countdown, while the advert is still up. The close button works
        // only from then on, so the reward has been reported before the advert can close.
        onRewardedEnded();
        onRewardedRewarded(AdReward{"Reward", 1});
      },
      [this] {
        CloseFullScreen();
        onRewardedClosed();
        LoadRewarded();
      });
  onRewardedOpened();
  onRewardedStarted();
  ReportImpression("rewarded_video", placement);
}

void DesktopAdProvider::ReportImpression(std::string_view adUnit, const std::string& placement) {
  // Revenue, country and the encrypted CPM keep ImpressionData's defaults.
  ImpressionData impression;
  impression.adNetwork = "house";
  impression.adUnit = std::string(adUnit);
  impression.instanceName = "Keepfall house advert";
  impression.placement = placement;
  onImpressionSucceeded(impression);
}

void DesktopAdProvider::RequestConsentInfoUpdate(Done done) {
  // Answered inside the call, not later, and with no error.
  if (done) done(std::nullopt);
}

void DesktopAdProvider::LoadAndShowConsentFormIfRequired(Done dismissed) {
  if (dismissed) dismissed(std::nullopt);
}

void DesktopAdProvider::Initialize(std::function<void()> done) {
  if (!settings_.available) return;
  After(0.0f, std::move(done));
}

void DesktopAdProvider::LoadAppOpenAd(const std::string&, AppOpenLoaded done) {
  // With adverts off `done` is never called, neither with an advert nor with an error.
  if (!settings_.available || !done) return;
  After(settings_.loadSeconds, [this, done = std::move(done)] {
    if (Fills()) {
      done(std::make_shared<HouseAppOpenAd>(weak_from_this()), std::nullopt);
    } else {
      done(nullptr, AdError{kNoFill, "No fill"});
    }
  });
}

std::shared_ptr<BannerView> DesktopAdProvider::CreateBannerView(const std::string&) {
  if (!settings_.available) return nullptr;
  return std::make_shared<HouseBannerView>(weak_from_this());
}

void DesktopAdProvider::ShowAppOpen(std::shared_ptr<AppOpenAd> keepAlive, AppOpenAd::Callbacks callbacks) {
  if (fullScreen_) {
    if (callbacks.failedToShow) callbacks.failedToShow(AdError{1, "Another advert is on screen"});
    return;
  }
  // The closing callback holds keepAlive, so the advert object lasts while its screen is up even
  // if the game has dropped it.
  OpenFullScreen(Kind::AppOpen, {}, [this, keepAlive, closed = callbacks.closed] {
    CloseFullScreen();
    if (closed) closed();
  });
  if (callbacks.opened) callbacks.opened();
}

void DesktopAdProvider::OpenFullScreen(Kind kind, std::function<void()> countdownEnded, std::function<void()> closed) {
  if (!host_) return;
  Object& host = *host_;
  host.SetAsLastSibling();
  const Vec2 canvas = host.GetWorld().Settings().referenceResolution;
  // Positions are measured from the canvas centre: 1080 by 1920 gives (440, 860), and the 120-wide
  // close button then ends 40 from the right edge.
  const Vec2 corner{canvas.x * 0.5f - 100.0f, canvas.y * 0.5f - 100.0f};

  Object& advert = host.CreateChild(std::string(kFullScreenName));
  advert.Transform().sizeDelta = canvas;
  ImageDef backdrop;
  backdrop.color = kInk;  // catches every tap, so the game beneath is out of reach
  advert.AddComponent<Image>(backdrop);

  AddPicture(advert, "picture", "bgs/bg-1", {}, canvas);
  AddPicture(advert, "castle", "castle/blue-roof", {0.0f, -180.0f}, {520.0f, 520.0f});
  AddText(advert, "title", {0.0f, 430.0f}, {1000.0f, 200.0f}, Words("KEEPFALL", 150.0f, kGold, 8.0f));
  AddText(advert, "tagline", {0.0f, 270.0f}, {1000.0f, 100.0f}, Words("Drag your hero. Take every castle.", 54.0f, Color::White(), 4.0f));
  const std::string badge = kind == Kind::Rewarded ? "Rewarded video" : kind == Kind::AppOpen ? AppOpenGreeting() : "Advert";
  AddText(advert, "badge", {-corner.x + 150.0f, corner.y}, {420.0f, 80.0f}, Words(badge, 44.0f, Color::White(), 3.0f));
  if (!consent_) {
    AddText(advert, "not-personalised", {-corner.x + 150.0f, corner.y - 70.0f}, {420.0f, 60.0f},
            Words("Not personalised", 34.0f, Color::White(), 3.0f));
  }
  if (kind == Kind::Rewarded) {
    AddText(advert, "hint", {0.0f, -canvas.y * 0.5f + 260.0f}, {1000.0f, 90.0f},
            Words("Your reward comes when the countdown ends", 44.0f, Color::White(), 3.0f));
  }
  // Shares its place with the close button; the two swap when the countdown ends.
  Object& countdown = AddText(advert, "countdown", corner, {kCloseSize, kCloseSize}, Words("", 64.0f, kGold, 5.0f));

  Object& close = advert.CreateChild("close");
  close.Transform().anchoredPosition = corner;
  close.Transform().sizeDelta = {kCloseSize, kCloseSize};
  ImageDef cross;
  cross.picture = "ui/close-x";
  close.AddComponent<Image>(cross);
  close.AddComponent<Button>();

  HouseAdvert& controller = advert.AddComponent<HouseAdvert>(settings_.countdownSeconds, std::move(countdownEnded), std::move(closed));
  controller.Wire(*countdown.GetComponent<Text>(), close);
  fullScreen_ = Ref<Object>(advert);
}

void DesktopAdProvider::CloseFullScreen() {
  if (fullScreen_) fullScreen_->Destroy();
  // Frees the slot at once, without relying on when Destroy takes effect.
  fullScreen_.Reset();
}

Object* DesktopAdProvider::MakeStrip(std::string_view name, std::string_view line) {
  if (!host_) return nullptr;
  const Vec2 canvas = host_->GetWorld().Settings().referenceResolution;
  Object& strip = host_->CreateChild(std::string(name));
  // The centre sits half a strip above the bottom edge, so the strip rests on it: a height of 100
  // on a 1920-high canvas would give -960 + 50 = -910.
  strip.Transform().anchoredPosition = {0.0f, -canvas.y * 0.5f + kStripHeight * 0.5f};
  strip.Transform().sizeDelta = {canvas.x, kStripHeight};
  ImageDef panel;
  panel.picture = "ui/panel-light";
  strip.AddComponent<Image>(panel);
  strip.AddComponent<Button>();
  AddText(strip, "line", {40.0f, 0.0f}, {canvas.x - 200.0f, kStripHeight}, Words(std::string(line), 46.0f, kInk));
  AddText(strip, "badge", {-canvas.x * 0.5f + 60.0f, kStripHeight * 0.5f - 24.0f}, {80.0f, 40.0f}, Words("Ad", 30.0f, kInk));
  strip.SetActive(false);
  return &strip;
}

}  // namespace kf

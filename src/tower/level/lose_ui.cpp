/*
 * Runs the lose screen from its first frame to the way out the player picks. Awake connects the
 * buttons and the mode's skip event, and Start fills in the level, balances and figure, then
 * begins the wait for the replay button. The exits share the leaving_ flag: once it is set,
 * further taps only click. A skip through an advert takes two steps, as the tap asks for the
 * advert and the scene is left when the skip event arrives.
 */
#include "tower/level/lose_ui.h"

#include "tower/level/end_screens.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform_services.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/ads_manager.h"
#include "ui/counting_number.h"
#include "ui/leave_scene.h"
#include "ui/widget_animation.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

void LoseUI::Awake() {
  if (rules_.skipped) connections_ += rules_.skipped->Subscribe([this] { OnSkipped(); });
  // Pairs each button with its member function so that one loop connects them; a button the screen
  // lacks is passed over.
  const std::pair<Ref<Button>*, void (LoseUI::*)()> buttons[] = {
      {&parts_.btnHome, &LoseUI::HomeOnClick}, {&parts_.btnReplay, &LoseUI::ReplayOnClick}, {&parts_.btnSkip, &LoseUI::SkipLevelOnClick}};
  for (const auto& [button, action] : buttons)
    if (*button) connections_ += (*button)->onClick.Subscribe([this, action] { (this->*action)(); });
}

// The closures hold `this`, so they must not outlive the screen.
void LoseUI::OnDestroy() { connections_.Clear(); }

void LoseUI::Start() {
  Audio().Stop(gc::AUDIO_MUSIC_1);
  Audio().Play(gc::AUDIO_LOSE);
  // Read first, because the skin choice below and the later button handlers depend on it.
  _levelPlaying = rules_.levelLost ? rules_.levelLost() : 0;
  _totalGold = MainModel::totalGold;
  _totalDiamond = MainModel::totalDiamond;
  // With the tuning at 5, levels up to 4 get the meme skin and level 5 the player's own.
  const bool meme = rules_.firstLevelExtras && _levelPlaying < MainModel::tuning.levelShowFreeMeme;
  _currentSkin = meme ? std::string(gc::MEME_SKIN) : MainModel::usedSkin;
  if (SkeletonAnimation* figure = parts_.character.Get())
    SkeletonExtensions::SetMixSkin(*figure, _currentSkin, gc::SKIN_DEFAULT_WEAPON);
  // The number shown may differ from the level played; adverts and tuning go by the latter.
  const int64_t shown = rules_.levelShownLost ? rules_.levelShownLost() : _levelPlaying;
  if (parts_.textLevel) parts_.textLevel->SetText(Concat("Level ", shown));
  if (parts_.textGoldTotal) ShowNumber(*parts_.textGoldTotal, _totalGold);
  if (parts_.textDiamondTotal) ShowNumber(*parts_.textDiamondTotal, _totalDiamond);
  // Only the tower's own first levels keep the player in: another mode's defeat always shows home.
  if (rules_.firstLevelExtras && MainModel::isTutorial() && parts_.btnHome) parts_.btnHome->GetObject().SetActive(false);
  // The tuning is in milliseconds: 1500 becomes a wait of 1.5 seconds.
  StartSequence(IShowReplay(MainModel::tuning.timeWaitShowReplayButton / 1000.0f));
}

Sequence LoseUI::IShowReplay(float seconds) {
  co_await Wait(seconds);
  if (parts_.btnReplay) parts_.btnReplay->GetObject().SetActive(true);
}

// Sets the flag but does not test it, so callers check leaving_ first.
void LoseUI::Leave(std::function<void()> then) {
  leaving_ = true;
  LeaveThroughFade(parts_.fading, _fadeDuration, std::move(then));
}

void LoseUI::HomeOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  // Copied to locals so that the closure, run after the fade, does not need this screen.
  const std::string_view placement = rules_.loseHomeInterstitial;
  const int32_t level = _levelPlaying;
  Leave([placement, level] { LeaveForHome(placement, level, MainModel::tuning.levelShowInterBackLose); });
}

void LoseUI::ReplayOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  // Without a function the limit is 0; with a limit of 10, level 9 shows no advert and level 10
  // does.
  const int64_t from = rules_.replayInterstitialFrom ? rules_.replayInterstitialFrom() : 0;
  if (!rules_.replayInterstitial.empty() && _levelPlaying >= from)
    AdsManager::Instance().ShowInterstitial(rules_.replayInterstitial, _levelPlaying);
  if (rules_.replay) {
    // Set by hand, since the mode's own replay does not pass through Leave.
    leaving_ = true;
    rules_.replay();
    return;
  }
  Leave([] { ReloadCurrentScene(); });
}

void LoseUI::SkipLevelOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  if (GetWorld().Platform().isEditor) {
    if (rules_.skipNow) rules_.skipNow();
    return;
  }
  // leaving_ stays false here, so home and replay still work if no reward comes.
  if (!rules_.skipReward.empty()) AdsManager::Instance().ShowVideoReward(rules_.skipReward);
  if (rules_.trackSkip) rules_.trackSkip();
}

void LoseUI::OnSkipped() {
  // A skip that arrives after another exit has begun is ignored.
  if (!leaving_) Leave([] { ReloadCurrentScene(); });
}

void LoseUI::RemapReferences(const CloneMap& map) {
  parts_.fading = map.Map(parts_.fading);
  parts_.textLevel = map.Map(parts_.textLevel);
  parts_.textGoldTotal = map.Map(parts_.textGoldTotal);
  parts_.textDiamondTotal = map.Map(parts_.textDiamondTotal);
  parts_.btnHome = map.Map(parts_.btnHome);
  parts_.btnSkip = map.Map(parts_.btnSkip);
  parts_.btnReplay = map.Map(parts_.btnReplay);
  parts_.character = map.Map(parts_.character);
}

}  // namespace kf

#include "tower/level/lose_ui.h"

#include "tower/level/end_screens.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/link_game_controller.h"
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
#include "home/meters/widget_motion.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "modes/arena/arena_controller.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

}  // namespace

void LoseUI::Awake() {
  connections_ += ArenaController::onSkipLevel.Subscribe([this] { SkipArena(); });
  connections_ += LinkGameController::onSkipLevel.Subscribe([this] { SkipLinkGame(); });
  const std::pair<Ref<Button>*, void (LoseUI::*)()> buttons[] = {
      {&parts_.btnHome, &LoseUI::HomeOnClick}, {&parts_.btnReplay, &LoseUI::ReplayOnClick}, {&parts_.btnSkip, &LoseUI::SkipLevelOnClick}};
  for (const auto& [button, action] : buttons)
    if (*button) connections_ += (*button)->onClick.Subscribe([this, action] { (this->*action)(); });
}

void LoseUI::OnDestroy() { connections_.Clear(); }

void LoseUI::Start() {
  Audio().Stop(gc::AUDIO_MUSIC_1);
  Audio().Play(gc::AUDIO_LOSE);
  switch (m_modePlaying) {
    case ModeType::ModeLink: _levelPlaying = MainModel::linkGameLevel + 1; break;
    case ModeType::Arena: _levelPlaying = MainModel::arenaLevel + 1; break;
    case ModeType::Normal: _levelPlaying = MainModel::levelPlaying; break;
  }
  _totalGold = MainModel::totalGold;
  _totalDiamond = MainModel::totalDiamond;
  const bool meme = m_modePlaying == ModeType::Normal && _levelPlaying < MainModel::tuning.levelShowFreeMeme;
  _currentSkin = meme ? std::string(gc::MEME_SKIN) : MainModel::usedSkin;
  if (SkeletonAnimation* figure = parts_.character.Get())
    SkeletonExtensions::SetMixSkin(*figure, _currentSkin, gc::SKIN_DEFAULT_WEAPON);
  if (parts_.textLevel) parts_.textLevel->SetText(Concat("Level ", _levelPlaying));
  if (parts_.textGoldTotal) ShowNumber(*parts_.textGoldTotal, _totalGold);
  if (parts_.textDiamondTotal) ShowNumber(*parts_.textDiamondTotal, _totalDiamond);
  if (MainModel::isTutorial() && parts_.btnHome) parts_.btnHome->GetObject().SetActive(false);
  StartSequence(IShowReplay(MainModel::tuning.timeWaitShowReplayButton / 1000.0f));
}

Sequence LoseUI::IShowReplay(float seconds) {
  co_await Wait(seconds);
  if (parts_.btnReplay) parts_.btnReplay->GetObject().SetActive(true);
}

void LoseUI::Leave(std::function<void()> then) {
  leaving_ = true;
  FadeOutThen(parts_.fading.Get(), _fadeDuration, std::move(then));
}

void LoseUI::HomeOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  const ModeType mode = m_modePlaying;
  const int32_t level = _levelPlaying;
  Leave([mode, level] { ShowInterstitialAndGoHome(mode, level, gc::ADS_BACK_HOME_MODE_LINK, MainModel::tuning.levelShowInterBackLose); });
}

void LoseUI::ReplayOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  if (m_modePlaying == ModeType::Arena && _levelPlaying >= MainModel::tuning.levelShowInterReplay) {
    AdsManager::Instance().ShowInterstitial(gc::ADS_REPLAY_LEVEL, _levelPlaying);
  } else if (m_modePlaying == ModeType::ModeLink) {
    AdsManager::Instance().ShowInterstitial(gc::ADS_REPLAY_LEVEL_MODE_LINK, _levelPlaying);
  }
  if (m_modePlaying == ModeType::Normal) {
    leaving_ = true;
    GameController::ReplayLevel();
    return;
  }
  Leave([] { ReloadCurrentScene(); });
}

void LoseUI::SkipLevelOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (leaving_) return;
  if (GetWorld().Platform().isEditor) {
    switch (m_modePlaying) {
      case ModeType::Arena: ArenaController::SkipLevel(); break;
      case ModeType::ModeLink: LinkGameController::SkipLevel(); break;
      case ModeType::Normal: GameController::SkipLevel(); break;
    }
    return;
  }
  switch (m_modePlaying) {
    case ModeType::Arena:
      AdsManager::Instance().ShowVideoReward(gc::ADS_SKIP_ARENA);
      TrackingManager::WatchAdsSkipArena();
      break;
    case ModeType::ModeLink:
      AdsManager::Instance().ShowVideoReward(gc::ADS_SKIP_MODE_LINK);
      TrackingManager::WatchAdsSkipModeLink();
      break;
    case ModeType::Normal:
      AdsManager::Instance().ShowVideoReward(gc::ADS_SKIP_LEVEL);
      TrackingManager::WatchAdsSkipLevel();
      break;
  }
}

void LoseUI::SkipArena() {
  if (m_modePlaying == ModeType::Arena && !leaving_) Leave([] { ReloadCurrentScene(); });
}

void LoseUI::SkipLinkGame() {
  if (m_modePlaying == ModeType::ModeLink && !leaving_) Leave([] { ReloadCurrentScene(); });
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

/*
 * Runs one Halloween level from the fade-in to the exit. Awake binds the skip video's reward and
 * the shared level events; Start loads the record, builds the battle and sets off a chain of
 * callbacks: fade in, camera sweep, weapon popup, input released. WinGame and LoseGame both ask
 * ending_ before starting their delayed end screens, and reloads leave through LoadGameScene. The
 * level number, record, context and gold total set in OnInit are shared by the later steps, so
 * OnInit must run before BuildBattle and OnDisplayUI.
 */
#include "modes/halloween/halloween_game_play.h"

#include <utility>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/text.h"
#include "modes/halloween/halloween_controller.h"
#include "modes/halloween/halloween_levels.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "tower/blue_player.h"
#include "tower/castle_run.h"
#include "tower/level/sword_upgrade.h"
#include "ui/scene_fader.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

void Click() { Audio().Play(gc::AUDIO_CLICK); }

}  // namespace

// ---- Life of the scene ------------------------------------------------------------------------------

void HalloweenGamePlay::Awake() {
  // The event's placement is the event's to bind; binding again only replaces it.
  AdsManager::Instance().BindReward(std::string(gc::ADS_SKIP_HALLOWEEN_LEVEL), [](const AdData&) { HalloweenController::SkipLevel(); });
  Subscribe();
}

void HalloweenGamePlay::Subscribe() {
  SubscribeLevelScene(connections_, parts_,
                      {.winGame = [this] { WinGame(); },
                       .loseGame = [this] { LoseGame(); },
                       .reload = [this] { LoadGameScene(); },
                       .earnGold = [this](int32_t gold) { _goldEarned += gold; },
                       .home = [this] { HomeOnClick(); },
                       .replay = [this] { ReplayOnClick(); },
                       .skip = [this] { SkipLevelOnClick(); }});
  connections_ += HalloweenController::onUnlockNewLevel.Subscribe([] {});
  connections_ += HalloweenController::onSkipLevel.Subscribe([this] { LoadGameScene(); });
  // The last castle only reports the win to GameController; the end screen itself starts from the
  // winGame hook above.
  if (CastleRun* run = parts_.castleRun.Get()) connections_ += run->onLastCastleWon.Subscribe([] { GameController::WinGame(); });
}

void HalloweenGamePlay::OnDestroy() {
  connections_.Clear();
  MainModel::isHalloween = false;
  CloseLevelScene(GetWorld(), s_player);
}

void HalloweenGamePlay::Start() {
  MainModel::isHalloween = true;
  PlaceCastles(parts_, settings_);
  // The duration must be set before OnDisplayUI calls FadeIn on the same fader.
  if (SceneFader* fader = LevelFader(parts_)) fader->SetDuration(settings_.fadeDuration);
  Audio().StopAll();
  Audio().Play(gc::AUDIO_MUSIC_1);
  OnInit();
  // Needs the record and context that OnInit has just filled; the returned text becomes the second
  // half of the title in OnDisplayUI.
  _winType = BuildBattle(parts_, _castleModeConfig, context_);
  OnDisplayUI();
  TrackingManager::StartLevel(_levelPlaying);
}

void HalloweenGamePlay::OnInit() {
  s_player = Ref<BluePlayer>(BluePlayer::LevelHero(GetWorld()));
  // Input stays locked through the fade, the sweep and the popup's opening, until IReleaseInput
  // clears it.
  MainModel::isLockInput = true;
  _levelPlaying = MainModel::halloweenLevelPlaying;
  _castleModeConfig = HalloweenLevelRecord(_levelPlaying);
  // The event's own record says what kind of level it is, never the tower level at this index.
  context_ = BattleContext{.levelType = _castleModeConfig.levelType.empty() ? std::string(gc::LEVEL_TYPE_NORMAL)
                                                                            : _castleModeConfig.levelType};
  // The earnGold hook adds to this total during play, and IWinGame hands it to the win screen.
  _goldEarned = 0;
  _lockClickButton = false;
}

void HalloweenGamePlay::OnDisplayUI() {
  if (SceneFader* fader = LevelFader(parts_)) {
    // The fade may outlive the scene, so the callback holds a Ref and checks it before use.
    // Without a fader the camera moves at once, as nothing else would carry the opening on.
    const Ref<HalloweenGamePlay> self(this);
    fader->FadeIn([self] {
      if (self) self->OnMoveCamera();
    });
  } else {
    OnMoveCamera();
  }
  ShowBackground(parts_, kBackgroundIndex);
  // Levels count from 0 but are shown from 1: level 0 reads "Level 1 - " and then the win type.
  if (parts_.textLevelIndex) parts_.textLevelIndex->SetText(Concat("Level ", _levelPlaying + 1, " - ", _winType));
  if (SwordUpgrade* sword = parts_.swordUpgrade.Get()) sword->Load(true, false);
  if (Object* done = GetObject().Find("hud/event-complete")) done->SetActive(HalloweenEventComplete(_levelPlaying));
}

void HalloweenGamePlay::OnMoveCamera() {
  const Ref<HalloweenGamePlay> self(this);
  const auto finish = [self] {
    if (self) self->OnFinishMoveCamera();
  };
  if (CastleRun* run = parts_.castleRun.Get()) {
    run->Sweep(kSweepOutSeconds, kSweepBackSeconds, finish);
  } else {
    // With no castle run there is nothing to sweep over, but the popup and the input release still
    // have to follow.
    finish();
  }
}

void HalloweenGamePlay::OnFinishMoveCamera() {
  GameController::OpenPopup(PopupType::ChooseWeapon);
  ShowTopMenu(parts_);
  StartSequence(IReleaseInput(kUnlockAfterPopup));
}

Sequence HalloweenGamePlay::IReleaseInput(float delay) {
  co_await Wait(delay);
  MainModel::isLockInput = false;
  // Set together with the input release, so PlayStarted() is false for the whole opening.
  playStarted_ = true;
}

// ---- The level decided -------------------------------------------------------------------------------

void HalloweenGamePlay::WinGame() {
  if (!ending_.Decide()) return;
  StartSequence(IWinGame());
}

void HalloweenGamePlay::LoseGame() {
  if (!ending_.Decide()) return;
  StartSequence(ILoseGame());
}

// Locks this scene's three buttons and the sword upgrade together, so that neither can act while
// an end screen is pending.
void HalloweenGamePlay::LockButtons(bool locked) {
  _lockClickButton = locked;
  if (SwordUpgrade* sword = parts_.swordUpgrade.Get()) sword->SetLocked(locked);
}

Sequence HalloweenGamePlay::IWinGame() {
  LockButtons(true);
  if (BluePlayer* hero = Hero(); hero && hero->GetObject().ActiveInHierarchy()) hero->Win();
  co_await Wait(kWinDelay);
  // A tower challenge played before the event is the tower's: the event's win is always its own.
  OpenWinScreen(parts_, GetObject(), _goldEarned);
  TrackingManager::CompleteLevel(_levelPlaying);
  Log::Info(Concat("TRACKING: Complete level ", _levelPlaying));
}

// The buttons are locked during the delay and are released again only when OpenLoseScreen returns
// true.
Sequence HalloweenGamePlay::ILoseGame() {
  LockButtons(true);
  co_await Wait(kLoseDelay);
  // The tower's challenge levels are the tower's: a Halloween level is never one.
  if (OpenLoseScreen(parts_, GetObject(), false)) LockButtons(false);
}

void HalloweenGamePlay::LoadGameScene() {
  ending_.Leave(LevelFader(parts_), [] { LoadSceneByName(gc::SCENE_HALLOWEEN); });
}

// ---- Buttons ----------------------------------------------------------------------------------------------

void HalloweenGamePlay::HomeOnClick() {
  Click();
  if (_lockClickButton) return;
  ending_.LeaveForHome(LevelFader(parts_), _levelPlaying);
}

void HalloweenGamePlay::ReplayOnClick() {
  Click();
  // A replay tapped during the leaving fade would show an interstitial and ask for a second
  // reload, so it stops here after the click sound.
  if (_lockClickButton || ending_.Leaving()) return;
  AdsManager::Instance().ShowInterstitial(gc::ADS_REPLAY_LEVEL, _levelPlaying);
  GameController::ReplayLevel();
}

void HalloweenGamePlay::SkipLevelOnClick() {
  Click();
  if (_lockClickButton || ending_.Leaving()) return;
  // In the editor the skip is granted without a video. Elsewhere the video is asked for under the
  // same name that Awake bound, and its reward calls SkipLevel; onSkipLevel then reloads the
  // scene.
  if (GetWorld().Platform().isEditor) {
    HalloweenController::SkipLevel();
  } else {
    AdsManager::Instance().ShowVideoReward(gc::ADS_SKIP_HALLOWEEN_LEVEL);
  }
  TrackingManager::WatchAdsInGameSkipLevel();
}

void HalloweenGamePlay::OnDrop(PointerEventData&) {
  if (BluePlayer* hero = Hero()) hero->OnDrop(false);
}

}  // namespace kf

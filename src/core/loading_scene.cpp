/*
 * Prepares the run in Start, then counts frames in Update until the bar is full and hands over to
 * the next scene once. The preparation is synchronous, so the bar measures frames and not loading
 * work. Saving on pause is hooked up last, after the save has been read.
 */
#include "core/loading_scene.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "core/service_hooks.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform_services.h"

namespace kf {

void LoadingScene::LoadResources(const LevelConfig& files) {
  // Must come first: LoadSkinConfig picks the next rescue skin from the saved level, and the last
  // call compares the saved balances with their maximums.
  MainModel::LoadGame();
  // The sound service woke before the save was read: apply the saved switches now.
  if (Singleton<AudioManager>::HasInstance()) AudioManager::Instance().HandleAudioData();
  MainModel::LoadLevelConfig(files.levels);
  MainModel::LoadHalloweenLevelConfig(files.halloweenLevels);
  MainModel::LoadMergeConfig(files.merges);
  MainModel::LoadSkinConfig();
  MainModel::SetReferenceResolution();
  MainModel::UpdateMaximumMoney(0, 0);
}

void LoadingScene::LoadDayPlaying() {
  // The two updates below belong together: without the new time stamp, each start on the same day
  // would count another day.
  if (!MainModel::IsFirstOpenAppInDay()) return;
  MainModel::UpdateDayPlaying();
  MainModel::UpdateTimeDayPlaying();
  ServiceHooks::ReportDaysPlayed(MainModel::dayPlaying);
  Log::Debug(Concat("Day Playing = ", MainModel::dayPlaying));
}

// The frame count is capped, so the result stops at 1; 120 frames give 0.5.
float LoadingScene::Progress() const { return float(std::min(framesFilled_, kFramesToFill)) / float(kFramesToFill); }

void LoadingScene::Awake() {
  m_opened = false;
  showGDPR = false;
}

void LoadingScene::Start() {
  if (Screen* screen = GetWorld().Platform().screen.get()) {
    screen->SetSleepAllowed(false);
    screen->SetTargetFrameRate(kTargetFrameRate);
  }
  framesFilled_ = 0;
  if (_slider) _slider->SetValue(0.0f);
  LoadResources(LevelConfig::Instance(&GetWorld()));
  LoadDayPlaying();
  // Only now: saving before the save was read would write a fresh start over it.
  onPause_ = AppEvents::Global().onPause.Subscribe([] { MainModel::SaveGame(); });
}


void LoadingScene::Update() {
  framesFilled_ = std::min(framesFilled_ + 1, kFramesToFill);
  if (_slider) _slider->SetValue(Progress());
  if (Progress() >= 1.0f && !showGDPR && !ServiceHooks::AppOpenAdShowing()) LoadScene();
}

void LoadingScene::LoadScene() {
  // Update calls this on each frame once the bar is full, so the flag keeps a second sequence from
  // starting during the wait.
  if (m_opened) return;
  m_opened = true;
  StartSequence(IEWaitLoadScene(MainModel::isRemoteConfig ? 0.0f : kWaitWithoutRemoteTuning));
}

Sequence LoadingScene::IEWaitLoadScene(float seconds) {
  co_await Wait(seconds);
  if (MainModel::isTutorial()) {
    // The tutorial skips the home scene, so the level to play is chosen here, before the game
    // scene loads.
    MainModel::SetLevelPlaying(MainModel::level);
    ServiceHooks::ShowGameBanner();
    LoadSceneByName(GameConstant::SCENE_GAME);
  } else {
    LoadSceneByName(GameConstant::SCENE_HOME);
  }
}

}  // namespace kf

/*
 * Drives the home screen: taps become popups, the level scene or a mode scene, and the player's
 * totals, level and skin are shown. Awake wires the buttons and the hub events, Start takes the
 * first reading and starts the fade, the banner and the music, and OnDestroy drops the
 * connections. ReadProgress copies MainModel into members and ShowProgress draws only from those
 * members, so a refresh calls both in that order. popupTypes_ decides which popups can be opened
 * from here.
 */
#include "home/scene/main_scene.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_controller.h"
#include "core/main_model.h"
#include "core/popup_manager.h"
#include "core/scene_loader.h"
#include "core/skeleton_extensions.h"
#include "core/string_extensions.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform_services.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/widget_animation.h"
#include "ui/widgets.h"
#include "ui/idle_motion.h"
#include "ui/leave_scene.h"
#include "ui/scene_fader.h"
#include "services/ads_manager.h"

namespace kf {

namespace GC = GameConstant;

namespace {

std::string Money(int32_t amount) { return StringExtensions::FormatBigNumber(std::to_string(amount)); }

}  // namespace

// The type is noted even when there is no manager, and only once if added again; HasPopup answers
// from this list alone.
void MainScene::AddPopup(PopupType type, Object& popup) {
  if (PopupManager* manager = parts_.popups.Get()) manager->Register(type, popup);
  if (!HasPopup(type)) popupTypes_.push_back(type);
}

bool MainScene::HasPopup(PopupType type) const {
  return std::find(popupTypes_.begin(), popupTypes_.end(), type) != popupTypes_.end();
}

void MainScene::Awake() {
  WireButtons();
  ListenToHub();
  connections_ += AppEvents::Global().onPause.Subscribe([] { MainModel::SaveGame(); });
}

void MainScene::WireButtons() {
  using ui::OnTap;
  // An empty Ref is skipped by the loop below, so the builder may leave out any of these buttons.
  const std::pair<Ref<Button>, void (MainScene::*)()> actions[] = {
      {parts_.btnStart, &MainScene::StartOnClick},
      {parts_.btnSetting, &MainScene::SettingOnClick},
      {parts_.btnLevelList, &MainScene::LevelListOnClick},
      {parts_.btnSkin, &MainScene::SkinOnClick},
      {parts_.btnChallenge, &MainScene::ChallengeOnClick},
      {parts_.btnCollectionBoss, &MainScene::CollectionBossOnClick},
      {parts_.btnModes, &MainScene::ModesOnClick},
      {parts_.btnArena, &MainScene::ArenaOnClick},
      {parts_.btnLink, &MainScene::LinkOnClick},
      {parts_.btnHalloween, &MainScene::HalloweenOnClick},
      {parts_.btnMerge, &MainScene::MergeOnClick},
  };
  for (const auto& [button, action] : actions) {
    // The member pointer is captured by value because the table is gone when this method returns.
    if (button) connections_ += OnTap(*button, [this, action] { (this->*action)(); });
  }
  if (parts_.btnOfferWall) connections_ += OnTap(*parts_.btnOfferWall, {});
  for (const Ref<Button>& button : parts_.clickOnly) {
    if (button) connections_ += OnTap(*button, {});
  }
}

void MainScene::ListenToHub() {
  connections_ += MainController::onUpdateUIAfterClosePopup.Subscribe([this](PopupType type) { OnClosePopup(type); });
  connections_ += MainController::onGoToIngame.Subscribe([this] { OnGoToIngame(); });
  connections_ += MainController::onShowHomeButtons.Subscribe(
      [this] { PlayWidgetAnimation(parts_.groupBtn.Get(), ANIM_HOME_BUTTONS_IN); });
  connections_ += MainController::onLockAnimations.Subscribe([this](bool playing) { LockAnimations(playing); });
  // Trying a skin starts the same level as the play button.
  connections_ += MainController::onTrySkinOneLevel.Subscribe([this] { StartOnClick(); });
  // The totals stay in sight under the shop and the challenge list: they follow every payment.
  connections_ += MainController::onUpdateMoneyBox.Subscribe([this] {
    ReadProgress();
    ShowProgress();
  });
}

void MainScene::Start() {
  // Read before the challenge list pays a won challenge: the totals count up when its coins land.
  ReadProgress();
  if (GameController::isPlayChallenge && HasPopup(PopupType::Challenge)) {
    // False stops the idle motions; they must be still before the popup opens.
    LockAnimations(false);
    MainController::OpenPopup(PopupType::Challenge);
  }
  // The callback holds its own copy of the reference, so it does not reach through this scene when
  // the fade ends.
  const Ref<NoInternetPause> pause = parts_.noInternet;
  if (SceneFader* fader = parts_.fading.Get()) {
    fader->FadeIn([pause] {
      if (pause) pause->Arm();
    });
  } else if (pause) {
    // With no fader there is no end of a fade to wait for, and nothing else here would arm the
    // watch.
    pause->Arm();
  }
  // Draws the values read at the top, not a fresh reading, unless onUpdateMoneyBox has refreshed
  // them in between.
  ShowProgress();
  // Levels count from 0, so the hand appears when the play button reads "LEVEL 3".
  if (_levelUnlocked == kSkinTutorialLevel && HasPopup(PopupType::Skin)) ShowTutorialHand(parts_.btnSkin, true);
  AdsManager::Instance(&GetWorld()).ShowBanner(ScreenType::Home);
  AudioManager& audio = AudioManager::Instance(&GetWorld());
  // The sound service applied the switches on its first frame, before the boot read the save.
  audio.HandleAudioData();
  // Must come before Play, or it would silence the home tune as well.
  audio.StopAll();
  audio.Play(GC::AUDIO_MUSIC_2);
}

void MainScene::ReadProgress() {
  _levelUnlocked = MainModel::level;
  _totalCoin = MainModel::totalGold;
  _totalDiamond = MainModel::totalDiamond;
  _currentSkin = MainModel::usedSkin;
}

void MainScene::ShowProgress() {
  if (parts_.textTotalCoin) parts_.textTotalCoin->SetText(Money(_totalCoin));
  if (parts_.textTotalDiamond) parts_.textTotalDiamond->SetText(Money(_totalDiamond));
  // Level 0 reads "LEVEL 1". Widening to 64 bits first keeps the addition from overflowing at the
  // top of the int32 range.
  if (parts_.textStartLevel) parts_.textStartLevel->SetText(Concat("LEVEL ", int64_t(_levelUnlocked) + 1));
  if (SkeletonAnimation* hero = parts_.character.Get()) {
    SkeletonExtensions::SetMixSkin(*hero, _currentSkin, GC::SKIN_DEFAULT_WEAPON);
  }
  // Compared with the level counted from 0: a threshold of 5 shows the button once the label reads
  // "LEVEL 6".
  if (parts_.btnArena) parts_.btnArena->GetObject().SetActive(_levelUnlocked >= MainModel::tuning.levelUnlockFeatureArena);
}

void MainScene::ShowTutorialHand(const Ref<Button>& button, bool shown) {
  if (!button) return;
  if (Object* hand = button->GetObject().Find("tutorial")) hand->SetActive(shown);
}

// The flag is the new state of the motions: true runs them, false stops them. Missing holders are
// skipped.
void MainScene::LockAnimations(bool playing) {
  for (const Ref<Object>& holder : {parts_.challenge, parts_.groupBtn, parts_.boxMoney}) {
    if (!holder) continue;
    for (IdleMotion* motion : holder->GetComponentsInChildren<IdleMotion>(true)) motion->SetPlaying(playing);
  }
}

// Undoes what the matching click did to the screen. The buttons animated out for the challenge
// list are not brought back here but by onShowHomeButtons.
void MainScene::OnClosePopup(PopupType type) {
  if (type == PopupType::LevelSelect) {
    SetActive(parts_.groupBtn, true);
  } else if (type == PopupType::Skin) {
    ShowCoveredByShop(true);
    ReadProgress();
    ShowProgress();
  } else if (type == PopupType::Challenge) {
    ReadProgress();
    ShowProgress();
  }
}

void MainScene::OnGoToIngame() {
  // Captures nothing, so the fader can call it late without depending on this object.
  auto open = [] { LoadSceneByName(GC::SCENE_GAME); };
  if (SceneFader* fader = parts_.fading.Get()) {
    fader->FadeOutAndOpen(GC::SCENE_GAME, open);
  } else {
    open();
  }
}

// Loads no scene itself: the change to the level scene happens in OnGoToIngame, when the hub
// raises its event. The level passed is the last one ReadProgress took.
void MainScene::StartOnClick() {
  AdsManager::Instance(&GetWorld()).ShowBanner(ScreenType::Game);
  MainController::GoToIngame(_levelUnlocked);
  GameController::PlayLevelNormal();
}

void MainScene::Open(PopupType type) const {
  if (HasPopup(type)) MainController::OpenPopup(type);
}

void MainScene::SettingOnClick() { Open(PopupType::Setting); }

void MainScene::LevelListOnClick() {
  // Checked before the buttons are hidden: without a popup no closing event would come to show
  // them again.
  if (!HasPopup(PopupType::LevelSelect)) return;
  SetActive(parts_.groupBtn, false);
  MainController::OpenPopup(PopupType::LevelSelect);
}

void MainScene::ShowCoveredByShop(bool shown) {
  // The shop covers the stage and the buttons whole; not drawing them halves its frame.
  SetActive(parts_.stage, shown);
  SetActive(parts_.groupBtn, shown);
  // The money box stays in sight under the shop's shade, but still: what lies under the shop is
  // then the same every frame, and the renderer draws it once.
  if (!parts_.boxMoney) return;
  // This is a different switch from the SetPlaying used by LockAnimations; look at both when a
  // motion stands still.
  for (IdleMotion* motion : parts_.boxMoney->GetComponentsInChildren<IdleMotion>(true)) motion->SetEnabled(shown);
}

void MainScene::SkinOnClick() {
  if (!HasPopup(PopupType::Skin)) return;
  MainController::OpenPopup(PopupType::Skin);
  ShowCoveredByShop(false);
  // The hand moves on from the skin button to the play button, ready for when the shop closes.
  if (_levelUnlocked == kSkinTutorialLevel) {
    ShowTutorialHand(parts_.btnSkin, false);
    ShowTutorialHand(parts_.btnStart, true);
  }
}

void MainScene::ChallengeOnClick() {
  if (!HasPopup(PopupType::Challenge)) return;
  MainController::OpenPopup(PopupType::Challenge);
  PlayWidgetAnimation(parts_.groupBtn.Get(), ANIM_HOME_BUTTONS_OUT);
}

void MainScene::CollectionBossOnClick() { Open(PopupType::CollectionBoss); }

void MainScene::ModesOnClick() { Open(PopupType::SelectMode); }

void MainScene::ArenaOnClick() { Leave(GC::SCENE_ARENA, &MainController::OpenArena); }

void MainScene::LinkOnClick() { Leave(GC::SCENE_LINK_GAME, &MainController::OpenCellGame); }

void MainScene::HalloweenOnClick() { Leave(GC::SCENE_HALLOWEEN, &MainController::OpenHalloween); }

void MainScene::MergeOnClick() { Leave(GC::SCENE_MERGE, &MainController::OpenMerge); }

// Shared by the four mode buttons. The fader may be null here, and `open` is a plain function, so
// it carries no pointer to this scene.
void MainScene::Leave(std::string_view scene, void (*open)()) {
  LeaveForModeScene(parts_.fading.Get(), GetWorld(), scene, open);
}

void MainScene::OnDestroy() {
  // The handlers hold a bare `this`, and the hub's events outlive the scene, so they must be cut
  // off here.
  connections_.Clear();
  MainModel::SaveGame();
}

// Points a clone's parts at the clone's own widgets. A new Ref in MainSceneParts needs a line here
// too, or the clone would go on driving the source's widget.
void MainScene::RemapReferences(const CloneMap& map) {
  MainSceneParts& p = parts_;
  for (Ref<Text>* text : {&p.textTotalCoin, &p.textTotalDiamond, &p.textStartLevel}) *text = map.Map(*text);
  p.fading = map.Map(p.fading);
  p.character = map.Map(p.character);
  p.stage = map.Map(p.stage);
  for (Ref<Object>* object : {&p.boxMoney, &p.groupBtn, &p.challenge}) *object = map.Map(*object);
  p.noInternet = map.Map(p.noInternet);
  p.popups = map.Map(p.popups);
  for (Ref<Button>* button :
       {&p.btnStart, &p.btnSkin, &p.btnSetting, &p.btnLevelList, &p.btnChallenge, &p.btnCollectionBoss, &p.btnModes,
        &p.btnArena, &p.btnLink, &p.btnHalloween, &p.btnMerge, &p.btnOfferWall}) {
    *button = map.Map(*button);
  }
  for (Ref<Button>& button : p.clickOnly) button = map.Map(button);
}

}  // namespace kf

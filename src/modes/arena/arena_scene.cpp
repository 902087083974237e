/*
 * Runs an arena level from the upgrade phase through up to four rounds to the win or lose screen.
 * The fight and upgrade buttons pass their requests to ArenaController or the adverts, and the
 * controller's events come back to private methods here, which change the state and give the two
 * teams their orders. A finished round raises onEndRound, and the comparison that follows either
 * sends the teams on or settles outcome_. Start has to load the config and the point before this,
 * since the price, the gain and the comparison all rest on them.
 */
#include "modes/arena/arena_scene.h"

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform_services.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/widget_extensions.h"
#include "ui/counting_number.h"
#include "ui/widget_animation.h"
#include "ui/scene_fader.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_enemy_team.h"
#include "modes/arena/arena_player_team.h"
#include "modes/arena/arena_rewards.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"

namespace kf {
namespace {

namespace gc = GameConstant;

AudioManager& Audio() { return AudioManager::Instance(); }

void ShowText(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void ArenaScene::Awake() {
  // These handlers hold a bare this, so OnDestroy has to clear connections_ before the scene goes
  // away.
  connections_ += ArenaController::onStartFight.Subscribe([this] { StartFight(); });
  connections_ += ArenaController::onEndRound.Subscribe([this] { CalculateRoundResult(); });
  connections_ += ArenaController::onEncounterEnemy.Subscribe([this] { Encounter(); });
  connections_ += ArenaController::onUpgradeDamage.Subscribe([this] { UpgradeDamage(); });
  connections_ += AppEvents::Global().onPause.Subscribe([] { MainModel::SaveGame(); });
  const std::pair<Ref<Button>*, void (ArenaScene::*)()> buttons[] = {
      {&parts_.btnFight, &ArenaScene::FightOnClick},
      {&parts_.btnBuy, &ArenaScene::UpgradeDamageOnClick},
      {&parts_.btnWatchAds, &ArenaScene::WatchAdsUpgradeDamgeOnClick},
      {&parts_.btnHome, &ArenaScene::HomeOnClick},
      {&parts_.btnReplay, &ArenaScene::ReplayOnClick}};
  // A button left unset in parts_ is skipped, so a scene can be built without it.
  for (const auto& [button, action] : buttons)
    if (*button) connections_ += (*button)->onClick.Subscribe([this, action] { (this->*action)(); });
  BindArenaRewards(AdsManager::Instance(&GetWorld()));
}

void ArenaScene::OnDestroy() {
  connections_.Clear();
  MainModel::SaveGame();
}

void ArenaScene::Start() {
  _round = 1;
  _myPoint = MainModel::arenaPoint;
  _arenaLevel = MainModel::arenaLevel;
  // An empty list gets one default record, so ArenaLevelFor has something to choose from.
  if (_listArenaLevelConfig.empty()) _listArenaLevelConfig.emplace_back();
  _curArenaConfig = ArenaLevelFor(_listArenaLevelConfig, _arenaLevel);

  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) player->Init(_myPoint);
  if (ArenaEnemyTeam* enemy = parts_.enemyTeam.Get()) enemy->Init(_curArenaConfig.enemyTeamForms);

  // Levels are saved from 0, so level 0 shows as "Level 1". Widening to 64 bits before the
  // addition keeps the largest int32_t from overflowing.
  ShowText(parts_.textLevel, Concat("Level ", int64_t(_arenaLevel) + 1));
  if (parts_.textTotalGold) ShowNumber(*parts_.textTotalGold, MainModel::totalGold);
  if (parts_.textGoldUpgrade) ShowNumber(*parts_.textGoldUpgrade, _curArenaConfig.goldUpgradeDamage);
  ShowText(parts_.textDamagePlus, Concat("+", _curArenaConfig.damagePlus, " DMG"));
  ShowButtonBuy();
  if (SceneFader* fader = parts_.fading.Get()) fader->FadeIn();

  Audio().StopAll();
  Audio().Play(gc::AUDIO_MUSIC_ARENA);
}

// ---- Before the fight -----------------------------------------------------------------------------

void ArenaScene::ShowButtonBuy() {
  Button* buy = parts_.btnBuy.Get();
  if (!buy) return;
  // Gold equal to the price is enough: at a price of 100, 100 enables the button and 99 disables
  // it. Call this again whenever the gold changes.
  if (MainModel::totalGold < _curArenaConfig.goldUpgradeDamage) {
    WidgetExtensions::DisableButton(*buy, parts_.btnImgData.disable);
  } else {
    WidgetExtensions::EnableButton(*buy, parts_.btnImgData.enableGreen);
  }
}

void ArenaScene::FightOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (fightStarted_) return;
  // The scene's own StartFight is not called here; it runs as the subscriber of onStartFight.
  ArenaController::StartFight();
}

void ArenaScene::UpgradeDamageOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (fightStarted_) return;
  // A refused purchase ends here, so spending is reported for completed ones only. The figure is a
  // running total: a maximum of 1000 with 700 left gives 300.
  if (!ArenaController::BuyUpgradeDamage(_curArenaConfig.goldUpgradeDamage, _curArenaConfig.damagePlus)) return;
  UserPropertyManager::TotalSpent(MainModel::maximumGold - MainModel::totalGold);
}

void ArenaScene::WatchAdsUpgradeDamgeOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  if (fightStarted_) return;
  const bool development = GetWorld().Platform().isEditor;
  // The amount asked for is the same damagePlus that UpgradeDamage later shows as the gain. Runs
  // in the editor are kept out of the tracking.
  AdsManager::Instance(&GetWorld()).RequestReward(gc::ADS_UPGRADE_ARENA_POINT, AdData(_curArenaConfig.damagePlus));
  if (!development) TrackingManager::WatchAdsUpgradeArenaPoint();
}

void ArenaScene::UpgradeDamage() {
  // The point is read back from the model instead of being added to here, so purchases and adverts
  // share this path and cannot drift from the saved value.
  _myPoint = MainModel::arenaPoint;
  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) {
    player->ShowPoint(_myPoint);
    player->ShowGain(_curArenaConfig.damagePlus);
  }
  if (parts_.textTotalGold) ShowNumber(*parts_.textTotalGold, MainModel::totalGold);
  ShowButtonBuy();
  Audio().Play(gc::AUDIO_ARENA_POINT_LEVEL_UP);
}

// ---- The fight ------------------------------------------------------------------------------------

void ArenaScene::StartFight() {
  // A repeated event would otherwise start a second sequence and send the teams out twice.
  if (fightStarted_) return;
  fightStarted_ = true;
  if (parts_.btnFight) parts_.btnFight->GetObject().SetActive(false);
  PlayWidgetAnimation(parts_.panelUpgrade.Get(), ANIM_PANEL_UPGRADE_HIDE);
  StartSequence(IStartFight());
}

Sequence ArenaScene::IStartFight() {
  co_await Wait(kFightDelay);
  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) player->RunToCenter();
  if (ArenaEnemyTeam* enemy = parts_.enemyTeam.Get()) enemy->RunToCenter();
}

void ArenaScene::Encounter() {
  // In round 1 the player's team starts fighting as it arrives.
  if (_round < 2) return;
  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) player->Fight();
}

void ArenaScene::CalculateRoundResult() {
  // Once the level is decided, a late onEndRound must not change the outcome or start another end
  // screen.
  if (outcome_ != ArenaOutcome::Undecided) return;
  const ArenaEnemyTeam* enemy = parts_.enemyTeam.Get();
  // A missing enemy team counts as 0 points.
  const int32_t enemyPoint = enemy ? enemy->point() : 0;
  // Sent before _round is raised, so listeners get the number of the round just fought, including
  // a lost one.
  ArenaController::onRoundDecided(_round, _myPoint, enemyPoint);
  if (_myPoint < enemyPoint) {
    LoseFight();
    return;
  }
  // Winning round 3 makes this 4 and the fight goes on; winning round 4 makes it 5, past
  // MAX_ROUND, and the level is won. Round() therefore returns 5 after a win.
  ++_round;
  if (_round <= MAX_ROUND) {
    NextRound();
  } else {
    WinFight();
  }
}

void ArenaScene::NextRound() {
  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) player->NextRound();
  if (ArenaEnemyTeam* enemy = parts_.enemyTeam.Get()) enemy->Die();
}

void ArenaScene::WinFight() {
  // Set before the teams are told, so an onEndRound raised from their calls would already be
  // ignored.
  outcome_ = ArenaOutcome::Won;
  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) player->Win();
  if (ArenaEnemyTeam* enemy = parts_.enemyTeam.Get()) enemy->Die();
  SetActive(parts_.blockInput, true);
  StartSequence(IShowScreen(parts_.screenWin));
}

void ArenaScene::LoseFight() {
  outcome_ = ArenaOutcome::Lost;
  if (ArenaPlayerTeam* player = parts_.playerTeam.Get()) player->Lose();
  if (ArenaEnemyTeam* enemy = parts_.enemyTeam.Get()) enemy->Win();
  SetActive(parts_.blockInput, true);
  StartSequence(IShowScreen(parts_.screenLose));
}

// The screen is taken by value, so the coroutine keeps its own reference across the wait.
Sequence ArenaScene::IShowScreen(Ref<Object> screen) {
  co_await Wait(kEndScreenDelay);
  Audio().Stop(gc::AUDIO_MUSIC_ARENA);
  // The stage is hidden before the blocker is lifted, so its buttons cannot be tapped in between.
  SetActive(parts_.stage, false);
  SetActive(parts_.blockInput, false);
  SetActive(screen, true);
}

// ---- Leaving --------------------------------------------------------------------------------------

void ArenaScene::HomeOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  Leave(gc::SCENE_HOME);
}

void ArenaScene::ReplayOnClick() {
  Audio().Play(gc::AUDIO_CLICK);
  Leave(gc::SCENE_ARENA);
}

void ArenaScene::Leave(std::string_view scene) {
  // The fader calls back later, when the view's text may be gone, so the lambda keeps its own
  // copy.
  const std::string name(scene);
  SceneFader* fader = parts_.fading.Get();
  if (!fader) {
    LoadSceneByName(name);
    return;
  }
  // A second tap during the fade is ignored, and the first destination stands.
  if (fader->IsLeaving()) return;
  fader->FadeOutAndOpen(name, [name] { LoadSceneByName(name); });
}

// After cloning, the references must point into the copy instead of the original. A new Ref in
// ArenaSceneParts has to be added here as well; btnImgData holds plain strings and needs no
// mapping.
void ArenaScene::RemapReferences(const CloneMap& map) {
  parts_.playerTeam = map.Map(parts_.playerTeam);
  parts_.enemyTeam = map.Map(parts_.enemyTeam);
  for (Ref<Button>* button :
       {&parts_.btnFight, &parts_.btnBuy, &parts_.btnWatchAds, &parts_.btnHome, &parts_.btnReplay})
    *button = map.Map(*button);
  for (Ref<Text>* text : {&parts_.textLevel, &parts_.textTotalGold, &parts_.textGoldUpgrade, &parts_.textDamagePlus})
    *text = map.Map(*text);
  for (Ref<Object>* object :
       {&parts_.panelUpgrade, &parts_.stage, &parts_.screenWin, &parts_.screenLose, &parts_.blockInput})
    *object = map.Map(*object);
  parts_.fading = map.Map(parts_.fading);
}

}  // namespace kf

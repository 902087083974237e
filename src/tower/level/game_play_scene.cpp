/*
 * Runs one tower level from entrance to result. Awake subscribes to the game's events; Start
 * places the castles, resets the per-level state and either hands over to a boss race or cut scene
 * or builds the battle. An ordinary level then passes through an entrance, a camera sweep and
 * OnFinishMoveCamera, which opens popups, starts the ally's countdown and finally releases the
 * input locked in OnInit. Winning and losing arrive as events, pass through ending_ so that only
 * the first counts, and finish in a coroutine that opens the end screen or goes home.
 */
#include "tower/level/game_play_scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/scene_loader.h"
#include "core/skeleton_extensions.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/platform/platform_services.h"
#include "engine/random/random.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tower/level/meters/castle_milestone.h"
#include "tower/level/meters/key_count.h"
#include "tower/level/meters/upgrade_point.h"
#include "services/ads_manager.h"
#include "services/tracking_manager.h"
#include "services/user_property_manager.h"
#include "tower/actors/ally.h"
#include "tower/blue_player.h"
#include "tower/boss/boss_race.h"
#include "tower/castle.h"
#include "tower/castle_run.h"
#include "tower/cut_scene_controller.h"
#include "tower/enemy_pool.h"
#include "tower/floor_node.h"
#include "tower/hero_cut_scenes.h"
#include "tower/level/camera.h"
#include "tower/level/cut_scenes/object_boss_girl.h"
#include "tower/level/sword_upgrade.h"
#include "tower/level/tutorial_hand.h"
#include "tower/objects/asset_map_object_manager.h"
#include "tower/objects/object_timer.h"
#include "tower/tap_battle_controller.h"
#include "ui/no_internet.h"
#include "ui/scene_fader.h"

namespace kf {
namespace {

namespace gc = GameConstant;

constexpr float kBossGirlY = 160.0f;
constexpr int kCutSceneCastleFloors = 4;
/// A popup opened as play starts keeps the hero locked this long, so the tap that closes it
/// does not also pick the hero up.
constexpr float kUnlockAfterPopup = 0.25f;
// Drives both the fall's tween and the wait beside it, so the landing sound comes as the hero
// touches down.
constexpr float kFallSeconds = 2.0f;

AudioManager& Audio() { return AudioManager::Instance(); }

void Click() { Audio().Play(gc::AUDIO_CLICK); }

void SetActive(Object* object, bool active) {
  if (object) object->SetActive(active);
}

void ShowButton(const Ref<Button>& button, bool show) {
  if (button) button->GetObject().SetActive(show);
}

int32_t WholeSeconds(double seconds) { return int32_t(std::floor(seconds)); }

// A missing run gives an empty list, so callers need only one check for "no castles".
std::vector<Castle*> Remaining(const Ref<CastleRun>& run) { return run ? run->Remaining() : std::vector<Castle*>{}; }

Castle* FirstRemaining(const Ref<CastleRun>& run) {
  const std::vector<Castle*> castles = Remaining(run);
  return castles.empty() ? nullptr : castles.front();
}

}  // namespace

// ---- Life of the scene ------------------------------------------------------------------------------

void GamePlayScene::Awake() { Subscribe(); }

// The handlers capture this, so every connection is kept in connections_ and cut in OnDestroy.
// Subscribing from Awake puts the handlers in place before Start builds the level.
void GamePlayScene::Subscribe() {
  SubscribeLevelScene(connections_, parts_,
                      {.winGame = [this] { WinGame(); },
                       .loseGame = [this] { LoseGame(); },
                       .reload = [this] { LoadGameScene(); },
                       .earnGold = [this](int32_t gold) { _goldEarned += gold; },
                       .home = [this] { HomeOnClick(); },
                       .replay = [this] { ReplayOnClick(); },
                       .skip = [this] { SkipLevelOnClick(); }});
  connections_ += GameController::onUnlockNewLevel.Subscribe([] {});
  if (CastleRun* run = parts_.castleRun.Get()) {
    connections_ += run->onLastCastleWon.Subscribe([this] { OnLastCastleWon(); });
    connections_ += run->onMovingOn.Subscribe([this] { OnMovingOn(); });
    connections_ += run->onScrolled.Subscribe([this] { OnScrollDone(); });
  }
  connections_ += GameController::onSkipLevel.Subscribe([this] { LoadGameScene(); });
  connections_ += GameController::onShowRequireToPlay.Subscribe([this] { OnShowRequirePlayCondition(); });
  // The three payments share one handler. The flag makes it act only while the countdown is being
  // held back, so a payment event at another time starts nothing.
  for (Event<>* paid : {&GameController::onPlayLevelBonus, &GameController::onPlayLevelSuperHard, &GameController::onPlayLevelBean})
    connections_ += paid->Subscribe([this] {
      if (countdownAwaitsPayment_) BeginAllyCountdown();
    });
  connections_ += GameController::onMoveCameraToAlly.Subscribe([this] { OnMoveCustomCamera(); });
  connections_ += TapBattleController::onZoomToTarget.Subscribe([this] { OnZoomCamera(); });
  connections_ += TapBattleController::onShakeTapBattle.Subscribe([this] { OnShakeTapBattle(); });
  connections_ += TapBattleController::onStopShakeTapBattle.Subscribe([this] { OnStopShakeTapBattle(); });
  // Keeps the run's list in step when a cut scene changes the castles, since wins, camera moves
  // and the tutorial all read it.
  connections_ += CutSceneController::onUpdateRedCastle.Subscribe([this](const std::vector<Castle*>& castles) {
    if (CastleRun* run = parts_.castleRun.Get()) run->ReplaceRemaining(castles);
  });
}

// The connections go first, so events raised while the level closes no longer reach this scene.
void GamePlayScene::OnDestroy() {
  connections_.Clear();
  CloseLevelScene(GetWorld(), s_player);
}

// The order matters: OnInit loads the level record and battle context that the later steps read,
// and the hand-over is decided before a battle is built. A boss race or cut scene returns early
// and so skips the level-start tracking below.
void GamePlayScene::Start() {
  // Kept because BuildCutSceneCastle later uses the same spacing to place the boss girl.
  _castleSpace = PlaceCastles(parts_, settings_);
  if (SceneFader* fader = LevelFader(parts_)) fader->SetDuration(settings_.fadeDuration);
  Audio().StopAll();
  Audio().Play(gc::AUDIO_MUSIC_1);
  OnInit();
  if (GameController::isPlayChallenge) ShowButton(parts_.btnSkip, false);
  if (HandOverToSpecialLevel()) return;
  if (_levelPlaying < MainModel::tuning.levelShowFreeMeme) MainModel::AddTriedSkin(std::string(gc::MEME_SKIN));
  OnLoadMainGame();
  OnDisplayUI();
  // The path search only feeds a log line for designers, so it is limited to the editor.
  if (GetWorld().Platform().isEditor) FindPathToWin(_castleModeConfig);
  TrackingManager::LevelStart(_levelPlaying);
  TrackingManager::StartLevel(_levelPlaying);
}

// Input is locked here and stays locked through the entrance and the sweep until IReleaseInput. An
// entrance that never reached OnMoveCamera would leave the hero unusable.
void GamePlayScene::OnInit() {
  s_player = Ref<BluePlayer>(BluePlayer::LevelHero(GetWorld()));
  MainModel::isLockInput = true;
  _levelPlaying = MainModel::levelPlaying;
  // Takes a copy, so this scene keeps its own record; a level without one plays with default
  // values.
  const CastleModeConfig* record = MainModel::LevelRecord(_levelPlaying);
  _castleModeConfig = record ? *record : CastleModeConfig{};
  context_ = BattleContext::ForTowerLevel();
  _goldEarned = 0;
  _lockClickButton = false;
  _backgroundIndex = MainModel::backgroundIndex;
  // Holds the start time for now. The win and lose coroutines replace it with the time elapsed.
  m_timePlaying = Time().time;
  m_hasPopup = false;
}

// True means Start must not build the tower. The boss type is checked first, so it wins over a cut
// scene that is due as well.
bool GamePlayScene::HandOverToSpecialLevel() {
  Object* game = parts_.game.Get();
  if (context_.Is(gc::LEVEL_TYPE_BOSS)) {
    SetActive(game, false);
    StartBossRace();
    return true;
  }
  Object* cutScene = CutSceneToPlay();
  if (!cutScene) return false;
  // The cut scenes play in the level's own world.
  SetActive(parts_.topMenu, false);
  cutScene->SetActive(true);
  return true;
}

// Returns null when the ordinary level should play. Although const, it changes the shared model:
// it may store the next boss girl's skin or clear the flag that asked for her scene.
Object* GamePlayScene::CutSceneToPlay() const {
  if (MainModel::isCutScene()) {
    if (parts_.canvasCutScene) return parts_.canvasCutScene.Get();
    Log::Info("=======GamePlayScene: the opening cut scene is due but this scene has none; level 0 plays");
    return nullptr;
  }
  if (!MainModel::isPlayLevelBossGirl) return nullptr;
  const int32_t skin = MainModel::skinBossGirl;
  // Known means the skin is one of the listed boss girls. A known one plays only if
  // IsCollectionBossGirl accepts it; an unknown one is replaced by the next available, where -1
  // stands for none left.
  const bool known = std::find(gc::COLLECT_BOSS_GIRL.begin(), gc::COLLECT_BOSS_GIRL.end(), skin) != gc::COLLECT_BOSS_GIRL.end();
  if (known && MainModel::IsCollectionBossGirl(skin) && parts_.canvasCutSceneGirl) return parts_.canvasCutSceneGirl.Get();
  if (!known && parts_.canvasCutSceneGirl) {
    if (const int32_t next = MainModel::GetSkinCollectionBossGirl(); next != -1) {
      MainModel::UpdateCurrentSkinBossGirl(next);
      return parts_.canvasCutSceneGirl.Get();
    }
  }
  Log::Info(Concat("=======GamePlayScene: the boss-girl scene cannot play (",
                   known ? Concat("boss girl ", skin, " is already unlocked") : std::string("no boss girl is left to unlock"),
                   "); the level plays as it is"));
  // Drops the request, so later checks of the flag treat this as an ordinary level.
  MainModel::UpdatePlayLevelBossGirl(false);
  return nullptr;
}

void GamePlayScene::StartBossRace() {
  Object* holder = parts_.gameBoss.Get();
  if (!holder) return;
  holder->SetActive(true);
  // The race has its own title, clock and fade cover; the level's stand aside.
  if (parts_.textLevelIndex) parts_.textLevelIndex->GetObject().SetActive(false);
  // Making the cover transparent is not enough: it would still catch taps, so its raycasts are
  // switched off too.
  if (Image* fading = parts_.fading.Get()) {
    fading->SetAlpha(0.0f);
    fading->SetRaycastTarget(false);
  }
  MinigameBoss& race = BuildBossRace(*holder, _castleModeConfig);
  if (parts_.castleProcess) race.SetCastleProcess(parts_.castleProcess->GetObject());
}

// ---- Building the level -------------------------------------------------------------------------------

void GamePlayScene::OnLoadMainGame() {
  // Before the ally is built: it hands its time to the bar as it is placed.
  if (ObjectTimer* timer = parts_.rescueTimer.Get())
    timer->GetObject().SetActive(_castleModeConfig.goal == gc::GOAL_SAVE_ALLY && MainModel::IsLevelRescueAllyWithTime());
  // The returned win type is shown in the level title and later decides whether the ally's
  // countdown starts.
  _winType = BuildBattle(parts_, _castleModeConfig, context_);
  if (parts_.castleRun && IsLevelCutScene()) BuildCutSceneCastle();
}

// Adds an extra castle with empty floors at the end of the row and stands the boss girl one castle
// spacing beyond it. With the place at x 1000 and a spacing of 400 she stands at 1400. If no girl
// can be made the castle remains, and m_objectBossGirl stays unset.
void GamePlayScene::BuildCutSceneCastle() {
  CastleRun& run = *parts_.castleRun;
  // Read before the castle is added, so it is the place that castle is about to take.
  const Vec2 at = run.NextRowPlace();
  Castle* castle = run.AddEmptyCastle(kCutSceneCastleFloors);
  if (!castle || !parts_.game) return;
  if (Object* girl = AssetMapObjectManager::Instance().GetMapObject(ObjectType::BossGirl, *parts_.game)) {
    girl->Transform().anchoredPosition = {at.x + _castleSpace, kBossGirlY};
    if (auto* boss = girl->GetComponent<ObjectBossGirl>()) boss->SetSkin(MainModel::GetSkinCollectionBossGirl());
    m_objectBossGirl = Ref<Object>(girl);
  }
}

void GamePlayScene::StandHeroUp() const {
  BluePlayer* hero = Hero();
  if (auto* scenes = hero ? hero->GetObject().GetComponent<HeroCutScenes>() : nullptr) scenes->StartSequence(scenes->IStandUp());
}

bool GamePlayScene::IsLevelCutScene() const { return context_.cutSceneCastle; }

// ---- Entering -------------------------------------------------------------------------------------

void GamePlayScene::OnDisplayUI() {
  FadeSceneOut();
  ShowBackground(parts_, _backgroundIndex);
  // Levels count from 0 inside and from 1 on screen, so level 0 reads "Level 1". Widening first
  // keeps the addition from overflowing at the largest int32_t.
  if (parts_.textLevelIndex) parts_.textLevelIndex->SetText(Concat("Level ", int64_t(_levelPlaying) + 1, " - ", _winType));
  if (context_.tutorial) {
    ShowButton(parts_.btnHome, false);
    ShowButton(parts_.btnSkip, false);
    ShowButton(parts_.btnReplay, false);
  }
  if (SwordUpgrade* sword = parts_.swordUpgrade.Get())
    sword->Load(MainModel::IsShowUpgradePointMain(), _levelPlaying == MainModel::tuning.levelShowWatchAdSword);
}

// Picks one of three entrances: the opening fall, the boss girl's kick, or a plain fade. All of
// them, including the paths where something they need is absent, lead to OnMoveCamera, which
// carries the level on to play.
void GamePlayScene::FadeSceneOut() {
  Image* fading = parts_.fading.Get();
  // The scripted entrances start on a clear screen that must let the player's taps through.
  auto clearAtOnce = [fading] {
    if (!fading) return;
    fading->SetAlpha(0.0f);
    fading->SetRaycastTarget(false);
  };
  if (MainModel::showCutScene && MainModel::tuning.useCutScene && MainModel::level == 0) {
    clearAtOnce();
    StartSequence(IFallIntoLevel());
    return;
  }
  if (MainModel::isCutSceneBossGirl()) {
    clearAtOnce();
    StartSequence(BossGirlKickHeroCutScene());
    return;
  }
  SceneFader* fader = LevelFader(parts_);
  if (!fader) {
    OnMoveCamera();
    return;
  }
  // The callback holds a reference that is checked on use, because the scene may be gone before
  // the fade ends.
  Ref<GamePlayScene> self(this);
  fader->FadeIn([self] {
    if (self) self->OnMoveCamera();
  });
}

// Lifts the hero two screen heights above his place and drops him back. The ease starts slowly and
// speeds up, like a fall. Without a hero it goes straight to the camera sweep.
Sequence GamePlayScene::IFallIntoLevel() {
  BluePlayer* hero = Hero();
  if (!hero) {
    OnMoveCamera();
    co_return;
  }
  Object& body = hero->GetObject();
  const Vec2 place = body.Transform().anchoredPosition;
  const float screenHeight = GetWorld().Settings().referenceResolution.y;
  body.Transform().anchoredPosition = {place.x, place.y + 2.0f * screenHeight};
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_SLIDE);
  tween::AnchorPos(body, place, kFallSeconds).SetEase(Ease::InSine);
  co_await Wait(kFallSeconds);
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING);
  StandHeroUp();
  OnMoveCamera();
}

// Throws the hero in from the upper right: he hits the first castle's top floor, then lands back
// where he stood. It needs a hero and a first castle with at least two floors.
Sequence GamePlayScene::BossGirlKickHeroCutScene() {
  BluePlayer* hero = Hero();
  Castle* first = FirstRemaining(parts_.castleRun);
  std::vector<FloorNode*> floors = first ? first->floorNodes() : std::vector<FloorNode*>{};
  if (!hero || floors.size() < 2) {
    // Without a tower to smash the ambush is skipped, never the level.
    OnMoveCamera();
    co_return;
  }
  Object& body = hero->GetObject();
  Ref<Object> fall = Audio().Play(gc::AUDIO_CUT_SCENE_FALL, false, false);
  // The resting place and the parent are saved before the hero is moved to the background, and the
  // flight uses world positions, so the change of parent does not disturb the path.
  const Vec2 home = body.Transform().WorldPosition();
  Object* parent = body.Parent();
  const Vec2 unit{kCanvasUnitsPerWorldUnit, kCanvasUnitsPerWorldUnit};
  Object& top = floors.back()->GetObject();
  // Aims half a floor's height below the top floor's own position.
  const Vec2 topFloor = top.Transform().WorldPosition() - Vec2{0.0f, top.Transform().Size().y * 0.5f};
  const std::vector<Vec2> path = {home + Vec2{7.0f, 1.5f}.Scaled(unit), topFloor, home};
  const float speed = 8.0f * kCanvasUnitsPerWorldUnit;
  auto angleOf = [](Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>; };
  if (parts_.background) body.SetParent(*parts_.background, true);
  body.Transform().SetWorldPosition(path[0]);
  co_await Wait(0.8f);
  for (size_t leg = 1; leg < path.size(); ++leg) {
    // A leg flies at 8 world units a second but takes at most 0.4 seconds. A leg of 2 units lasts
    // 0.25 seconds, while anything beyond 3.2 units is flown faster to fit the limit.
    const float seconds = std::min(Vec2::Distance(path[leg - 1], path[leg]) / speed, 0.4f);
    tween::Rotate(body, angleOf(path[leg - 1], path[leg]), seconds * 0.5f);
    tween::Move(body, path[leg], seconds).SetEase(Ease::InSine);
    // Goes on 0.05 seconds before the move ends, so the legs join without a pause. The lower bound
    // keeps the wait from turning negative on very short legs.
    co_await Wait(std::max(seconds - 0.05f, 0.0f));
    if (leg == 1) {
      Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING);
      // Asks for the castle again instead of using the earlier pointer, because the coroutine has
      // been suspended and the list may have changed.
      if (Castle* shaken = FirstRemaining(parts_.castleRun)) tween::ShakeRotation(shaken->GetObject(), 0.4f * seconds, 20.0f, 20);
    }
  }
  tween::Rotate(body, 0.0f, 0.1f);
  if (parts_.startingCastle) tween::ShakeRotation(parts_.startingCastle->GetObject(), 0.1f, 20.0f, 20);
  Audio().Play(gc::AUDIO_CUT_SCENE_FALL_LANDING);
  if (parent) body.SetParent(*parent, true);
  // The last wait ended slightly before its move did, so the exact resting place is set outright
  // once the old parent is back.
  body.Transform().SetWorldPosition(home);
  StandHeroUp();
  if (fall) fall->Destroy();
  OnMoveCamera();
}

// Shows the row of castles by sweeping out and back, then enters play. On the boss girl's level
// the sweep is given her position as its far end, as she stands beyond the last castle. Without a
// run there is nothing to sweep, and play is entered directly.
void GamePlayScene::OnMoveCamera() {
  CastleRun* run = parts_.castleRun.Get();
  if (!run) {
    OnFinishMoveCamera();
    return;
  }
  std::optional<float> farX;
  if (IsLevelCutScene() && m_objectBossGirl) farX = m_objectBossGirl->Transform().anchoredPosition.x;
  const Ref<GamePlayScene> self(this);
  run->Sweep(kSweepOutSeconds, kSweepBackSeconds, [self] {
    if (self) self->OnFinishMoveCamera();
  }, farX);
}

// The popup calls come before IReleaseInput because they set m_hasPopup, which decides its delay.
// Opening the input first would let the tap that closes a popup reach the hero.
void GamePlayScene::OnFinishMoveCamera() {
  if (parts_.noInternet) parts_.noInternet->Arm();
  ShowChooseYourWeapon();
  OnPlayTutorial();
  // The ally's time runs from when the level can be played, never while its price is weighed.
  if (OnShowRequirePlayCondition()) {
    countdownAwaitsPayment_ = true;
  } else {
    BeginAllyCountdown();
  }
  const RequireCondition& require = _castleModeConfig.require;
  // On a level with an unpaid price the top menu is not shown from here.
  if (require.isFree() || MainModel::IsChallengePaid(_levelPlaying)) OnShowTopMenu();
  StartSequence(IReleaseInput(m_hasPopup ? kUnlockAfterPopup : 0.0f));
}

// Clears m_hasPopup once it has served its purpose. With no delay the coroutine does not wait at
// all.
Sequence GamePlayScene::IReleaseInput(float delay) {
  if (delay > 0.0f) co_await Wait(delay);
  MainModel::isLockInput = false;
  m_hasPopup = false;
  playStarted_ = true;
}

// The comparison is strict: with the setting at 5, level 5 opens nothing and level 6 is the first
// to offer weapons. Bonus levels are left out.
void GamePlayScene::ShowChooseYourWeapon() {
  if (_levelPlaying > MainModel::tuning.levelShowChooseYourWeapon && !context_.IsBonus()) {
    m_hasPopup = true;
    GameController::OpenPopup(PopupType::ChooseWeapon);
  }
}

// Clearing the flag first means a second payment event cannot start the countdown again. Levels
// with another goal only drop the flag.
void GamePlayScene::BeginAllyCountdown() {
  countdownAwaitsPayment_ = false;
  if (_winType == gc::GOAL_SAVE_ALLY) GameController::BeginTimeDieAlly(MainModel::IsLevelRescueAllyWithTime());
}

// Returns true only if it opened a price popup, and the caller then holds the countdown back. A
// priced level that is neither bonus, challenge nor bean gives false, so its countdown is not
// held. If a level is both bonus and challenge, the bonus popup wins. An earlier weapon popup
// stays recorded in m_hasPopup.
bool GamePlayScene::OnShowRequirePlayCondition() {
  if (GameController::isPlayChallenge || _castleModeConfig.require.isFree() || MainModel::IsChallengePaid(_levelPlaying)) return false;
  const bool bonus = context_.IsBonus();
  const bool challenge = MainModel::isLevelChallenge() || context_.IsBean();
  if (bonus) {
    GameController::OpenPopup(PopupType::LevelBonus);
  } else if (challenge) {
    GameController::OpenPopup(PopupType::LevelChallenge);
  }
  m_hasPopup = m_hasPopup || bonus || challenge;
  return bonus || challenge;
}

// Runs only when the level is a tutorial and the hand, both castles and their floors exist. The
// hand starts from the hero's own first floor; the targets are fixed for levels 0 and 1, and other
// levels get no hand.
void GamePlayScene::OnPlayTutorial() {
  TutorialHand* hand = parts_.handTutorial.Get();
  Castle* fought = FirstRemaining(parts_.castleRun);
  if (!context_.tutorial || !hand || !fought || !parts_.startingCastle) return;
  std::vector<FloorNode*> own = parts_.startingCastle->floorNodes();
  std::vector<FloorNode*> first = fought->floorNodes();
  if (own.empty() || first.empty()) return;
  const Vec2 start = own.front()->GetObject().Transform().WorldPosition();
  std::vector<Vec2> targets;
  // Limits the index to the last floor: with a single floor, asking for floor 1 gives floor 0
  // instead of reading past the end.
  auto at = [&first](size_t floor) { return first[std::min(floor, first.size() - 1)]->GetObject().Transform().WorldPosition(); };
  if (_levelPlaying == 0) {
    targets = {at(0), at(1)};
  } else if (_levelPlaying == 1) {
    targets = {at(0), at(0), at(0)};
  }
  if (targets.empty()) return;
  Ref<TutorialHand> tutorial(hand);
  // Both tutorial events go through a checked reference, since they can still arrive after the
  // hand has been destroyed.
  connections_ += GameController::onDisableTutorial.Subscribe([tutorial] {
    if (tutorial) tutorial->Pause();
  });
  connections_ += GameController::onEnableTutorial.Subscribe([tutorial](bool next, bool newCastle) {
    if (tutorial) tutorial->Next(next, newCastle);
  });
  if (BluePlayer* hero = Hero()) hand->KeepClearOf(Ref<Text>(hero->label()));
  hand->Begin(start, std::move(targets), _levelPlaying == 0);
}

// ---- Castles won, the level decided -----------------------------------------------------------------

void GamePlayScene::OnMovingOn() {
  // Waits until the enemy pool is clear, and only on the boss girl's level. The scroll is passed
  // as a callback, so it is the hero's run that triggers it.
  CastleRun* run = parts_.castleRun.Get();
  if (!run || !IsLevelCutScene() || !EnemyPool::Instance().IsClearEnemies()) return;
  // The run scrolls on by itself; the boss girl's level also walks the hero on to her.
  if (BluePlayer* hero = Hero()) {
    Ref<CastleRun> scrolled(run);
    if (auto* scenes = hero->GetObject().GetComponent<HeroCutScenes>())
      scenes->StartSequence(scenes->IRunToBossGirl([scrolled] {
        if (scrolled) scrolled->ScrollToNext();
      }));
  }
}

// On the cut-scene attack the last castle leads to the blow against the boss girl instead of a
// win, so the level is not decided here.
void GamePlayScene::OnLastCastleWon() {
  if (CutSceneController::isAttackLevelCutScene) {
    CutSceneController::HeroAttackBossGirl();
  } else {
    GameController::WinGame();
  }
}

void GamePlayScene::WinGame() {
  // A level is decided once: a win after a loss (or the reverse) changes nothing.
  if (!ending_.Decide()) return;
  StartSequence(IWinGame());
}

// Shares its guard with WinGame, so the coroutine below runs at most once and never beside the
// winning one.
void GamePlayScene::LoseGame() {
  if (!ending_.Decide()) return;
  StartSequence(ILoseGame());
}

// Buttons are locked before the wait, so home, replay and skip cannot cut into the victory, and
// they are not unlocked here. A challenge played from outside the tower's progress is passed and
// returns home; other wins open the win screen with the gold earned in this level.
Sequence GamePlayScene::IWinGame() {
  LockButtons(true);
  if (BluePlayer* hero = Hero(); hero && hero->GetObject().ActiveInHierarchy()) hero->Win();
  co_await Wait(kWinDelay);
  if (GameController::isPlayChallenge) {
    GameController::PassLevelChallenge(_levelPlaying);
    LoadSceneByName(gc::SCENE_HOME);
  } else {
    OpenWinScreen(parts_, GetObject(), _goldEarned);
  }
  // Turns the stored start time into a duration: started at 12.5 and won at 75.9 gives 63.4,
  // reported as 63 whole seconds. A second run would subtract from a duration, so it relies on the
  // level being decided only once.
  m_timePlaying = Time().time - m_timePlaying;
  const int32_t seconds = WholeSeconds(m_timePlaying);
  TrackingManager::CompleteLevel(_levelPlaying);
  TrackingManager::LevelWin(_levelPlaying, seconds);
  UserPropertyManager::LevelReach(_levelPlaying);
  Log::Info(Concat("TRACKING: Complete level ", _levelPlaying));
  Log::Debug(Concat("Time playing game win = ", seconds));
}

// Mirrors the win, but unlocks the buttons when OpenLoseScreen returns true. On the way home from
// a failed challenge they stay locked.
Sequence GamePlayScene::ILoseGame() {
  LockButtons(true);
  co_await Wait(kLoseDelay);
  if (GameController::isPlayChallenge) {
    GameController::FailLevelChallenge();
    LoadSceneByName(gc::SCENE_HOME);
  } else if (OpenLoseScreen(parts_, GetObject(), MainModel::isLevelChallenge())) {
    LockButtons(false);
  }
  m_timePlaying = Time().time - m_timePlaying;
  const int32_t seconds = WholeSeconds(m_timePlaying);
  TrackingManager::LevelLose(_levelPlaying, seconds);
  Log::Debug(Concat("Time playing game lose = ", seconds));
}

// Leaves through ending_ with the level's fade cover. It serves both the reload request and a
// granted skip.
void GamePlayScene::LoadGameScene() {
  ending_.Leave(LevelFader(parts_), [] { LoadSceneByName(gc::SCENE_GAME); });
}

// ---- Hub handlers -------------------------------------------------------------------------------------

void GamePlayScene::OnShowTopMenu() { ShowTopMenu(parts_); }

// The sword upgrade keeps its own lock, so it has to be told each time; setting the flag alone
// would leave it usable.
void GamePlayScene::LockButtons(bool locked) {
  _lockClickButton = locked;
  if (SwordUpgrade* sword = parts_.swordUpgrade.Get()) sword->SetLocked(locked);
}

// Brings the ally into view before he burns. The first remaining castle holding an ally is
// preferred; otherwise the whole game object is searched, and without an ally nothing happens, not
// even the input lock.
void GamePlayScene::OnMoveCustomCamera() {
  const std::vector<Castle*> castles = Remaining(parts_.castleRun);
  int k = -1;
  for (size_t i = 0; i < castles.size(); ++i)
    if (castles[i]->HasAllyInCastle()) {
      k = int(i);
      break;
    }
  Ally* ally = nullptr;
  if (k >= 0) ally = castles[size_t(k)]->GetObject().GetComponentInChildren<Ally>();
  if (!ally && parts_.game) ally = parts_.game->GetComponentInChildren<Ally>();
  if (!ally) return;
  MainModel::isLockInput = true;
  // With one castle or none, or without a background, the camera does not move and the ally burns
  // at once.
  if (castles.size() <= 1 || !parts_.background) {
    ally->BurnToDieAlly();
    return;
  }
  // The ally was found outside the remaining castles, so the camera goes to the last one. The list
  // has at least two entries here, which also proves that castleRun is set.
  if (k < 0) k = int(castles.size()) - 1;
  Ref<Ally> burning(ally);
  parts_.castleRun->MoveCameraTo(size_t(k), 1.0f).OnComplete([burning] {
    if (burning) burning->BurnToDieAlly();
  });
}

// Zooms to the castle the hero stands in, or to his own blue castle when he is on no floor.
void GamePlayScene::OnZoomCamera() const {
  BluePlayer* hero = Hero();
  if (!hero || !parts_.game) return;
  Castle* castle = hero->floor() ? hero->floor()->castle() : hero->blueCastle();
  if (castle) ZoomCamera::ZoomInToObject(*parts_.game, castle->GetObject(), {1.5f, 1.5f}, 1.0f);
}

// Loops without end, so it has to be stopped by OnStopShakeTapBattle.
void GamePlayScene::OnShakeTapBattle() const {
  if (parts_.game) tween::ShakeRotation(*parts_.game, 0.5f, 15.0f, 30, 1.0f, true).SetLoops(-1);
}

void GamePlayScene::OnStopShakeTapBattle() const {
  Object* game = parts_.game.Get();
  if (!game) return;
  GetWorld().Tweens().Kill(*game);
  // Killing the tween leaves the object at whatever angle the shake had reached, so it is set
  // upright by hand.
  game->Transform().localRotation = 0.0f;
}

// ---- The camera ------------------------------------------------------------------------------------------

void GamePlayScene::OnScrollDone() const {
  if (context_.tutorial) GameController::EnableTutorial(true, true);
}

// ---- Buttons ----------------------------------------------------------------------------------------------

void GamePlayScene::HomeOnClick() {
  // The click sounds even when the lock makes the tap do nothing; replay and skip behave the same
  // way.
  Click();
  if (_lockClickButton) return;
  ending_.LeaveForHome(LevelFader(parts_), _levelPlaying);
}

void GamePlayScene::ReplayOnClick() {
  Click();
  // Also refuses once the scene is leaving, so a late tap cannot ask for an advert or replay
  // during the fade.
  if (_lockClickButton || ending_.Leaving()) return;
  if (MainModel::IsShowInterReplayLevel()) AdsManager::Instance().ShowInterstitial(gc::ADS_REPLAY_LEVEL, _levelPlaying);
  GameController::ReplayLevel();
}

// A challenge level skips directly, while others ask for a rewarded advert. The reload does not
// happen here but when onSkipLevel is raised, so a request alone leaves the level running.
void GamePlayScene::SkipLevelOnClick() {
  Click();
  if (_lockClickButton || ending_.Leaving()) return;
  TrackingManager::WatchAdsInGameSkipLevel();
  if (MainModel::isLevelChallenge()) {
    GameController::SkipLevel();
  } else {
    AdsManager::Instance().RequestReward(gc::ADS_SKIP_LEVEL);
  }
}

void GamePlayScene::OnDrop(PointerEventData&) {
  if (BluePlayer* hero = Hero()) hero->OnDrop(false);
}

// ---- The designer's check ------------------------------------------------------------------------------------------

void GamePlayScene::FindPathToWin(const CastleModeConfig& config) {
  // Checks the first castle only, starting from the hero's initial points. A level without castles
  // yields no path, and that case still goes to the log line.
  _pathToWin = config.castles.empty() ? std::nullopt
                                      : PathFinding::FindPathToWin(config.castles.front(), config.player.point);
  Log::Info(PathFinding::DesignerLine(_pathToWin));
}

// ---- Queries --------------------------------------------------------------------------------------------------------

void GamePlayScene::RemapReferences(const CloneMap& map) { RemapParts(parts_, map); }

}  // namespace kf

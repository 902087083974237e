#pragma once
// The controller of the tower level scene "InGame", the tower mode's policy over a CastleRun:
// it has the run build the castles of the level being played, fades the level in and sweeps the
// camera over it, then starts play: the weapon-choice and require-to-play offers, the tutorial
// hand of the first two levels, the ally's countdown. The run takes over each castle the hero
// clears and scrolls on; the last one wins the level (or hands over to the boss girl's cut
// scene). A decided level goes to the win screen, the lose screen, the treasure popup, the
// try-again panel or back home. It also owns the level's buttons and their adverts (the sword
// button is a SwordUpgrade of its own), arms the scene's no-internet pause after the entrance,
// and saves progress when destroyed and when the app is paused. The parts and the steps it
// shares with other level scenes (the fade and the way home among them) are in level_scene.h.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/input/pointer_events.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "tower/battle_context.h"
#include "tower/data/level_config.h"
#include "tower/data/path_finding.h"
#include "tower/level/level_scene.h"

namespace kf {

class BluePlayer;
class Button;
class CastleMilestone;
class Castle;
class CastleRun;
class FloorNode;
class Image;
class KeyCount;
class Object;
class Text;
class TutorialHand;
class UpgradePoint;

class GamePlayScene final : public Cloneable<GamePlayScene>, public IDropHandler, public PlayedLevel {
 public:
  /// Seconds of the camera sweep out to the last castle, and back.
  static constexpr float kSweepOutSeconds = 2.0f;
  static constexpr float kSweepBackSeconds = 1.0f;
  /// Delays before the decided level hands over.
  static constexpr float kWinDelay = 2.0f;
  static constexpr float kLoseDelay = 1.0f;

  /// The hero of the running level scene.
  static inline Ref<BluePlayer> s_player;

  GamePlayScene() = default;
  GamePlayScene(GamePlayParts parts, GamePlaySettings settings = {}) : parts_(std::move(parts)), settings_(settings) {}

  // Buttons; each plays "click" and does nothing more once the level is decided.
  void HomeOnClick();
  void ReplayOnClick();
  void SkipLevelOnClick();

  /// The designer's check on the record's first castle with the hero's starting power; the
  /// result is kept and logged. Runs on every level load in development runs.
  void FindPathToWin(const CastleModeConfig& config);
  const std::optional<PathFinding::Path>& PathToWin() const { return _pathToWin; }

  /// A drop outside every open floor sends the hero back.
  void OnDrop(PointerEventData& e) override;

  // What the scene has done so far.
  int32_t LevelPlaying() const { return _levelPlaying; }
  const std::string& WinType() const { return _winType; }
  int32_t GoldEarned() const override { return _goldEarned; }
  bool LockClickButton() const { return _lockClickButton; }
  /// Play has begun: the camera has come back and the input lock was released once.
  bool PlayStarted() const override { return playStarted_; }
  /// The level's castles: those built, those won, those still to win.
  const CastleRun* Run() const override { return parts_.castleRun.Get(); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Building and entering.
  void OnInit();
  bool HandOverToSpecialLevel();
  /// The cut scene due instead of this level; null when none is, or when the one due cannot play.
  Object* CutSceneToPlay() const;
  void StartBossRace();
  void OnLoadMainGame();
  void BuildCutSceneCastle();
  void OnDisplayUI();
  void FadeSceneOut();
  Sequence IFallIntoLevel();
  Sequence BossGirlKickHeroCutScene();
  void OnMoveCamera();
  void OnFinishMoveCamera();
  Sequence IReleaseInput(float delay);
  void ShowChooseYourWeapon();
  void OnPlayTutorial();

  // Hub handlers.
  void OnMovingOn();
  void OnLastCastleWon();
  void WinGame();
  void LoseGame();
  Sequence IWinGame();
  Sequence ILoseGame();
  void LoadGameScene();
  void OnShowTopMenu();
  void LockButtons(bool locked);
  /// Opens the offer of a level with a price not yet paid; true when one opened.
  bool OnShowRequirePlayCondition();
  void BeginAllyCountdown();
  void OnMoveCustomCamera();
  void OnZoomCamera() const;
  void OnShakeTapBattle() const;
  void OnStopShakeTapBattle() const;

  // Camera and buttons.
  void OnScrollDone() const;
  void Subscribe();
  BluePlayer* Hero() const { return s_player.Get(); }
  bool IsLevelCutScene() const;
  void StandHeroUp() const;

  GamePlayParts parts_;
  GamePlaySettings settings_;

  Ref<Object> m_objectBossGirl;
  float _castleSpace = 600.0f;
  CastleModeConfig _castleModeConfig;
  BattleContext context_;
  int32_t _levelPlaying = 0;
  int32_t _goldEarned = 0;
  std::optional<PathFinding::Path> _pathToWin;
  bool _lockClickButton = false;
  int32_t _backgroundIndex = 0;
  std::string _winType;
  double m_timePlaying = 0.0;
  bool m_hasPopup = false;
  LevelEnding ending_;
  bool playStarted_ = false;
  /// A timed rescue level's offer is open: the ally's time waits for the price to be paid.
  bool countdownAwaitsPayment_ = false;
  ConnectionSet connections_;
};

}  // namespace kf

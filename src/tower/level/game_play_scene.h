#pragma once
// The controller of the tower level scene "InGame", the tower mode's policy over a CastleRun:
// it has the run build the castles of the level being played, fades the level in and sweeps the
// camera over it, then starts play: the weapon-choice and require-to-play offers, the tutorial
// hand of the first two levels, the ally's countdown. The run takes over each castle the hero
// clears and scrolls on; the last one wins the level (or hands over to the boss girl's cut
// scene). A decided level goes to the win screen, the lose screen, the treasure popup, the
// try-again panel or back home. It also owns the level's buttons and their adverts, the sword upgrade, the
// no-internet pause, and saves progress when destroyed and when the app is paused.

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

namespace kf {

class BluePlayer;
class Button;
class CastleMilestone;
class Castle;
class CastleRun;
class FloorNode;
class Image;
class KeyCount;
class NoInternetPause;
class SceneFader;
class Object;
class Text;
class TutorialHand;
class UpgradePoint;

/// The scene-set parts of the level scene, made by BuildInGameScene.
struct GamePlayParts {
  Ref<Object> background;       ///< the scrolling world: moving it is the camera
  Ref<Object> backgroundLayer;  ///< the picture behind the world
  Ref<Object> game;             ///< holds the castles and the actors
  Ref<CastleRun> castleRun;     ///< builds and plays the enemy castles
  Ref<Castle> startingCastle;
  Ref<Text> textLevelIndex;
  Ref<Object> screenWin;
  Ref<Object> screenLose;
  Ref<Image> fading;  ///< full-screen overlay with its SceneFader; blocks taps while it fades
  Ref<Button> btnHome;
  Ref<Button> btnSkip;
  Ref<Button> btnReplay;
  Ref<Object> topMenu;
  /// The sword upgrade button, with children "bt" (the button), "bt/icon-sword", "bt/icon-ads",
  /// "hand-tutorial", "mask-tutorial" and "event".
  Ref<Object> buttonUpgrade;
  Ref<Image> imgSwordButtonUpgrade;
  Ref<KeyCount> keyCount;
  Ref<CastleMilestone> castleProcess;
  Ref<UpgradePoint> upgradePoint;
  Ref<NoInternetPause> noInternet;
  Ref<TutorialHand> handTutorial;
  /// A boss level builds its race in here (the castles' "game" is hidden).
  Ref<Object> gameBoss;
  // The cut scenes hand over to these; empty until they exist.
  Ref<Object> canvasCutScene;
  Ref<Object> canvasCutSceneGirl;
};

struct GamePlaySettings {
  float castleSpacePhone = 600.0f;
  float castleSpaceTablet = 800.0f;
  /// Horizontal place of the starting castle on a tablet, from the world's left edge.
  float startingCastleTabletX = 400.0f;
  float scrollTime = 1.0f;    ///< seconds of a scroll to the next castle
  float fadeDuration = 2.0f;  ///< seconds of the full-screen fades
};

class GamePlayScene final : public Cloneable<GamePlayScene>, public IDropHandler {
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
  void WatchAdUpgradePointOnClick();
  void TutorialSwordRewardedOnclick();

  /// The designer's check on the record's first castle with the hero's starting power; the
  /// result is kept and logged. Runs on every level load in development runs.
  void FindPathToWin(const CastleModeConfig& config);
  const std::optional<PathFinding::Path>& PathToWin() const { return _pathToWin; }

  /// A drop outside every open floor sends the hero back.
  void OnDrop(PointerEventData& e) override;

  // What the scene has done so far.
  int32_t LevelPlaying() const { return _levelPlaying; }
  const std::string& WinType() const { return _winType; }
  int32_t GoldEarned() const { return _goldEarned; }
  bool LockClickButton() const { return _lockClickButton; }
  /// Play has begun: the camera has come back and the input lock was released once.
  bool PlayStarted() const { return playStarted_; }
  /// The level's castles: those built, those won, those still to win.
  const CastleRun* Run() const { return parts_.castleRun.Get(); }
  int SpriteSword() const { return m_spriteSword; }
  bool FreeUpgradeSword() const { return m_freeUpgradeSword; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Building and entering.
  void ScreenSetup();
  void OnInit();
  bool HandOverToSpecialLevel();
  void StartBossRace();
  void OnLoadMainGame();
  void BuildCutSceneCastle();
  void OnDisplayUI();
  void LoadBackground();
  void FadeSceneOut();
  Sequence IFallIntoLevel();
  Sequence BossGirlKickHeroCutScene();
  void OnMoveCamera();
  void OnFinishMoveCamera();
  Sequence IReleaseInput(float delay);
  void ShowChooseYourWeapon();
  void OnPlayTutorial();

  // Hub handlers.
  void OnCastleTakenOver();
  void OnMovingOn();
  void OnLastCastleWon();
  void ShowStroke() const;
  void HideStroke() const;
  void WinGame();
  void LoseGame();
  Sequence IWinGame();
  Sequence ILoseGame();
  void LoadGameScene();
  void OnShowTopMenu();
  void ShowKeyCount() const;
  void OnShowRequirePlayCondition();
  void UpgradePoint(int32_t ratio) const;
  void UpdateButtonUpgradePointMain();
  void UpgradeChooseYourWeapon(int32_t point, int32_t sword) const;
  void OnMoveCustomCamera();
  void OnZoomCamera() const;
  void OnShakeTapBattle() const;
  void OnStopShakeTapBattle() const;

  // Camera and buttons.
  void OnScrollDone() const;
  void LoadButtonUpgradePointMain();
  void SlideUpgradeButton(float x, bool showTutorial);
  void ShowUpgradeTutorial(bool show) const;
  void FadeOutThen(std::function<void()> then);
  SceneFader* Fader() const;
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
  int32_t m_spriteSword = 0;
  bool m_freeUpgradeSword = false;
  double m_timePlaying = 0.0;
  bool m_hasPopup = false;
  float upgradeButtonX_ = 0.0f;
  bool decided_ = false;
  bool leaving_ = false;
  bool playStarted_ = false;
  ConnectionSet connections_;
};

}  // namespace kf

#pragma once
// The controller of the link scene "LinkGame". It plays the record at the link level counter
// (the records repeat once all are passed): it builds the board, reads the finger each frame to
// grow and shrink the chain (begin on a start cell, extend to a linked neighbour, step back onto
// the second-to-last cell; a release commits two cells or more and cancels fewer), counts the
// player's power display toward the chain's worth, and on commit stages the fight: the squad
// shows, the doors open, both sides run to the middle under a zooming camera, the two powers
// drain against each other and the larger wins (a tie loses). The win and lose screens are the
// shared ones in the link mode. Home, Replay and Skip lock each other and the board once used,
// as does the start of the fight. On link level 0 a hand shows the first stroke.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "modes/link/data/cell_game_data.h"

namespace kf {

class Button;
class Cell;
class CellGameEmeny;
class CellGamePlayer;
class Image;
class LinkTouchInput;
class Object;
class PowerDisplayShake;
class SkeletonAnimation;
class Text;

/// What the scene is made of, set up by BuildLinkGameScene.
struct CellGameParts {
  std::vector<CellGameData> m_cellDatas;
  /// Templates (inactive): a board cell, a soldier, a stone tile and the flying sword icon.
  Ref<Object> m_cellItem;
  Ref<Object> m_heroCell;
  Ref<Object> m_wallGrass;
  Ref<Object> m_iconSwordEffect;
  Ref<Object> board;        ///< where the board's parent goes
  Ref<Object> boardPanel;   ///< the frame under the board, fitted to it
  Ref<Object> iconLayer;    ///< where the flying icons go
  Ref<Object> camera;       ///< the fight's stage, zoomed and moved as a camera
  Ref<LinkTouchInput> touch;
  Ref<CellGamePlayer> m_king;
  Ref<CellGameEmeny> m_boss;
  Ref<Image> m_fading;
  Ref<Image> m_hpMyTeamImg;
  Ref<Image> m_hpEnemyTeamImg;
  Ref<Text> m_hpMyTeamText;
  Ref<Text> m_hpEnemyTeamText;
  Ref<PowerDisplayShake> m_myTeamAnimator;
  Ref<SkeletonAnimation> m_kingAvatar;
  Ref<SkeletonAnimation> m_bossAvatar;
  Ref<Object> m_doorLeft;
  Ref<Object> m_doorRight;
  Ref<SkeletonAnimation> m_handTutorial;
  Ref<Object> m_screenWin;
  Ref<Object> m_screenLose;
  Ref<Object> m_combatEffect;
  Ref<Object> m_winEffect;
  Ref<Text> textLevel;
  Ref<Button> btnHome;
  Ref<Button> btnReplay;
  Ref<Button> btnSkip;
  float cellSize = 150.0f;
  /// Where the two sides meet, either side of the stage's middle.
  float meetingX = 110.0f;
};

class CellGameScene final : public Cloneable<CellGameScene> {
 public:
  static constexpr float kFadeSeconds = 1.0f;
  static constexpr float kDoorSeconds = 0.75f;
  static constexpr float kCameraSeconds = 1.0f;
  static constexpr float kCameraZoom = 1.25f;
  static constexpr float kDrainStep = 0.2f;
  static constexpr float kDrainSeconds = 2.0f;
  static constexpr float kBattleSoundLead = 0.5f;
  static constexpr float kCombatEffectSeconds = 1.8f;
  static constexpr float kVerdictWait = 1.6f;
  static constexpr float kEndScreenDelay = 2.0f;
  static constexpr float kWinEffectSeconds = 2.0f;
  static constexpr float kShakeStep = 0.1f;
  static constexpr float kKingScaleSeconds = 0.1f;

  CellGameScene() = default;
  explicit CellGameScene(CellGameParts parts) : parts_(std::move(parts)) {}

  void HomeOnClick();
  void ReplayOnClick();
  void SkipLevelOnClick();

  // What the scene shows and holds, for the simulator and tests.
  int32_t CurrentLevel() const { return m_currentLevel; }
  const CellGameData& Config() const { return m_config; }
  /// The board's cells by row-major index, once built.
  const std::vector<Ref<Cell>>& Cells() const { return cells_; }
  Cell* CellAt(int row, int column) const;
  /// The chain, first cell first.
  std::vector<Cell*> Chain() const;
  int32_t ChainWorth() const;
  float ShownPower() const { return m_hpMyTeamValue; }
  float PowerTarget() const { return m_hpNew; }
  float ShownBossPower() const { return m_hpEnemyTeamValue; }
  bool Tutorial() const { return m_tutorial; }
  bool CanTouch() const { return m_canTouch; }
  bool ButtonsLocked() const { return m_lockClickButton; }
  bool GameOver() const { return m_gameOver; }
  /// Once the outcome is known: whether the chain beat the boss.
  bool Won() const { return won_; }
  bool Shaking() const;

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnInit();
  void OnDisplayUI();
  void DressFigures() const;
  void CreateParentCellGame(int width, int height);
  Sequence ILinkCells();
  void FitBoardPanel(Vec2 centre, Vec2 size) const;
  bool IsWin() const;

  // The finger.
  void TouchMode3();
  void DropTouches() const;
  void FingerDown(Vec2 point);
  void FingerMoved(Vec2 point);
  void FingerUp();
  Cell* CellUnder(Vec2 point) const;
  void AddIconSwordEffect(Vec2 point);
  void ScaleHeoKingInCellGame();
  int32_t computeHpMyTeamMode3() const;

  // The power display.
  /// After `delay` seconds the display's target becomes `hp` (at most the chain's worth then).
  Sequence UpdateHPMyTeamMode3(float hp, float delay);
  Sequence IStopShake();
  Sequence RunUpdateHP();
  void ShowMyTeamPower(float shownValue);

  // The fight.
  Sequence ActionMode3();
  Sequence RunUIAttackWithEnemyBoss();
  Sequence WaittingFightingFinishCB();
  Sequence YouWin();
  Sequence YouLose();
  void ShowEffectCombat(Vec2 point, float seconds);
  void ShowEffectAttackWin(const Object& target);
  void MoveCamera();
  /// The world x of a point `localX` from the stage's middle.
  float ArenaX(float localX) const;

  // The tutorial hand.
  Sequence ITutorial(float pause);
  void StopTutorial();

  void OnSkipLevel();
  void FadeOutThen(std::function<void()> then);
  void Subscribe();

  CellGameParts parts_;
  int32_t m_currentLevel = 0;
  CellGameData m_config;
  std::vector<CellEnum> m_cellEnumData;
  std::vector<Ref<Cell>> m_cellGameList;
  std::vector<Ref<Cell>> cells_;
  Ref<Object> m_parentGO;
  bool m_lockClickButton = false;
  bool m_canTouch = true;
  bool m_gameOver = false;
  bool m_tutorial = false;
  bool leaving_ = false;
  bool won_ = false;
  float m_hpMyTeamValue = 0.0f;
  float m_hpNew = 0.0f;
  float m_hpEnemyTeamValue = 0.0f;
  float m_hpMyTeamValueMax = 0.0f;
  float m_hpEnemyTeamValueMax = 0.0f;
  int m_countShake = 0;
  Vec2 m_startPoint{};
  Vec2 m_endPoint{};
  SequenceHandle displayLoop_;
  SequenceHandle tutorialLoop_;
  ConnectionSet connections_;
};

}  // namespace kf

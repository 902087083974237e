#pragma once
// The controller of the scene "Merge": it builds the board of the merge level being played
// (the level's enemies against the saved army, or the level's own before the first fight), keeps
// the two buy buttons in step with the gold and the free cells, sells troops for gold or a
// rewarded video, starts the fight, and shows the win screen 3 s after a win or the lose screen
// 1 s after a loss. The army is saved when the fight starts and when the player leaves for home.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "modes/merge/data/merge_records.h"

namespace kf {
class Button;
class Image;
class Text;
}  // namespace kf

namespace kf::merge {

class BoardUI;

/// A buy button: its background, its price, and the children "icon-gold" and "ads-reward".
struct TroopButton {
  Ref<Button> button;
  Ref<Text> price;
};

struct MergeGamePlayParts {
  Ref<BoardUI> boardUI;
  Ref<Object> canvasWinUI;
  Ref<Object> canvasLoseUI;
  Ref<Object> bottomUI;
  TroopButton troopSwordMan;
  TroopButton troopArcher;
  Ref<Button> buttonFight;
  Ref<Button> buttonHome;
  Ref<Text> textLevel;
  Ref<Text> textTotalGold;
  Ref<Image> fading;
  /// Button backgrounds by BoughtType.
  std::array<std::string, 3> sprites;
};

class MergeGamePlay final : public Cloneable<MergeGamePlay> {
 public:
  static constexpr float kWinScreenDelay = 3.0f;
  static constexpr float kLoseScreenDelay = 1.0f;
  static constexpr float kHomeFadeSeconds = 0.5f;

  /// The first finish of the fight counts; false while a scene starts.
  static inline bool isFinish = false;

  MergeGamePlay() = default;
  explicit MergeGamePlay(MergeGamePlayParts parts) : parts_(std::move(parts)) {}

  void TroopHeroOnclick(MergeEnemyType kind);
  void FightOnclick();
  void HomeOnclick();

  bool FightStarted() const { return m_blockInput; }
  BoughtType BuyType(MergeEnemyType kind) const {
    return kind == MergeEnemyType::Archer ? m_buyArcherType : m_buySwordManType;
  }
  int32_t LevelShown() const { return m_levelPlaying; }
  BoardUI* Board() const { return parts_.boardUI.Get(); }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void LoadBoard();
  void OnTroopSwordMan();
  void OnTroopArcher();
  void RefreshButton(MergeEnemyType kind);
  void OnUpdateSpendTroop(MergeEnemyType kind, BoughtType bought, int32_t price);
  void OnUpdateTotalGold();
  void OnFightAction();
  void OnFinish(TeamEnemyType team);
  Sequence IShowEndScreen(Ref<Object> screen, float seconds);
  void SaveArmy() const;

  MergeGamePlayParts parts_;
  int32_t m_levelPlaying = 0;
  bool m_blockInput = false;
  bool leaving_ = false;
  BoughtType m_buySwordManType = BoughtType::Unknown;
  BoughtType m_buyArcherType = BoughtType::Unknown;
  ConnectionSet connections_;
};

/// Binds the reward of "ads-troop-hero-mode-merge": the troop of the data's "type", "bought"
/// and "gold".
void BindMergeRewards();

}  // namespace kf::merge

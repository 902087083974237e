#pragma once
// The two screens that end a merge fight, both leading straight back into the merge scene:
// MergeWinUI (the reward R, one more merge level won, on to the next level) and MergeLoseUI
// (R / 4, the same level again). Both offer the swinging bonus arrow: its multiplier times the
// reward, paid after a rewarded video, and then the bonus is the whole payout.

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/sequence/sequence.h"

namespace kf {
class ArrowSpinBonusGold;
class Button;
class Image;
class Text;
}  // namespace kf

namespace kf::merge {

struct MergeEndScreenParts {
  Ref<Text> textReward;
  Ref<Text> textGoldBonus;
  Ref<Text> textGoldTotal;
  Ref<ArrowSpinBonusGold> arrowSpinBonusGold;
  Ref<Button> btnBonusGold;
  std::string spriteBtnDisable = "ui/button-disabled";
  Ref<Object> objectGoldAds;  ///< coin template of the bonus flight, hidden
  Ref<Button> buttonThanks;   ///< hidden at first
  Ref<Object> totalGoldPosition;
};

class MergeEndScreen : public Cloneable<MergeEndScreen> {
 public:
  static constexpr int kBonusCoins = 20;
  static constexpr float kCoinSpread = 0.5f;
  static constexpr float kCoinInterval = 0.1f;
  static constexpr float kCoinFlight = 0.5f;
  static constexpr float kCountSeconds = 1.5f;
  static constexpr float kLeaveDelay = 1.0f;

  MergeEndScreen() = default;
  MergeEndScreen(MergeEndScreenParts parts, bool win) : parts_(std::move(parts)), win_(win) {}

  void ThanksOnclick();
  void WatchAdsRewardOnClick();

  int32_t Gold() const { return m_gold; }
  int32_t BonusGold() const { return m_bonusGold; }
  int32_t TotalGold() const { return m_totalGold; }
  bool IsWin() const { return win_; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetLevel(int32_t gold) const;
  void OnBonusGold();
  void UpdateBonusGoldWatchAds(int32_t multiple);
  Sequence IShowThanks();
  Sequence IBonusPayout();
  Sequence IPlayBonusGoldAdsAnim(int coins);
  Sequence IPlayAnimIncreaseNumber(int32_t to, int32_t step, float duration);
  void Leave();

  MergeEndScreenParts parts_;
  bool win_ = true;
  int32_t m_gold = 0;
  int32_t m_bonusGold = 0;
  int32_t m_totalGold = 0;
  bool flightDone_ = false;
  bool counting_ = false;
  bool leaving_ = false;
  ConnectionSet connections_;
};

class MergeWinUI final : public Cloneable<MergeWinUI, MergeEndScreen> {
 public:
  MergeWinUI() = default;
  explicit MergeWinUI(MergeEndScreenParts parts) : Cloneable(std::move(parts), true) {}
};

class MergeLoseUI final : public Cloneable<MergeLoseUI, MergeEndScreen> {
 public:
  MergeLoseUI() = default;
  explicit MergeLoseUI(MergeEndScreenParts parts) : Cloneable(std::move(parts), false) {}
};

/// Builds a screen, hidden, over the whole of `parent`.
Object& BuildMergeEndScreen(Object& parent, bool win);

}  // namespace kf::merge

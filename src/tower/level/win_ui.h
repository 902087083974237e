#pragma once
// The win screen of every mode, playing by the mode's EndScreenRules. As soon as
// it opens it commits the payout (the level's gold and diamonds plus the chest gold collected)
// and the progress (the frontier level moves on; replays of older levels do not), then shows it
// with flying coins and counting totals. A swinging arrow sets the bonus multiplier; the bonus
// is paid after a rewarded advert (at once on the first levels and in development runs) and
// leads straight on to the next level. The next, home, arena, link and mode buttons leave the
// screen after a fade, with interstitials where the tuning values place them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "engine/sequence/sequence.h"
#include "core/mode_type.h"
#include "tower/level/end_screen_rules.h"

namespace kf {

class ArrowSpinBonusGold;
class Button;
class Image;
class KeyCount;
class LevelMilestone;
class Object;
class ProcessUnlockBossGirl;
class SkeletonAnimation;
class Text;

struct WinUIParts {
  Ref<Image> fading;
  Ref<Text> textLevel;
  Ref<Text> textGoldTotal;
  Ref<Text> textDiamondTotal;
  Ref<Text> textGoldPlus;
  Ref<Text> textDiamondPlus;
  Ref<Text> textGoldBonus;
  Ref<Button> btnBonusGold;  ///< with a child "tutorial", the hand shown in the tutorial
  Ref<Button> btnHome;
  Ref<Button> btnNext;  ///< authored hidden
  Ref<Button> btnArena;
  Ref<Button> btnLink;
  Ref<Button> btnSelectMode;
  Ref<Object> iconAds;
  Ref<Object> objectGold;  ///< flying coin template, inactive, where coins start
  Ref<Object> objectDiamond;
  Ref<Object> objectGoldAds;  ///< the bonus payout's coin template
  Ref<Object> totalGoldPosition;
  Ref<Object> totalDiamondPosition;
  Ref<Object> canvas;  ///< parent of the flying copies
  Ref<Object> effectWin;
  std::string spriteBtnDisable = "ui/button-disabled";
  Ref<SkeletonAnimation> character;
  Ref<Object> spinBonusGold;  ///< the wheel; authored hidden with the bonus button
  Ref<ArrowSpinBonusGold> arrowSpinBonusGold;
  Ref<KeyCount> keyCount;
  Ref<LevelMilestone> levelProcess;
  Ref<ProcessUnlockBossGirl> unlockBossGirl;  ///< authored hidden
  Ref<Object> blockInput;  ///< catches every tap while the bonus is paid out
};

class WinUI final : public Cloneable<WinUI> {
 public:
  static constexpr int kCoins = 10;
  static constexpr int kBonusCoins = 20;
  static constexpr float kCoinInterval = 0.1f;
  static constexpr float kCoinFlight = 0.5f;
  static constexpr float kCountSeconds = 1.0f;
  static constexpr float kBonusCountSeconds = 1.5f;

  WinUI() = default;
  WinUI(WinUIParts parts, const EndScreenRules& rules, float fadeDuration = 1.0f)
      : parts_(std::move(parts)), rules_(rules), _fadeDuration(fadeDuration) {}

  void NextLevelOnClick();
  void WatchAdsRewardOnClick();
  void HomeOnClick();
  void ArenaOnClick();
  void LinkGameOnclick();
  void OpenSelectModeOnclick();

  ModeType Mode() const { return rules_.mode; }
  int32_t LevelPlaying() const { return _levelPlaying; }
  int32_t PlusGold() const { return _plusGold; }
  int32_t PlusDiamond() const { return _plusDiamond; }
  int32_t BonusGoldOffered() const { return _bonusGold; }
  int32_t TotalGoldShown() const { return _totalGold; }
  const std::string& CurrentSkin() const { return _currentSkin; }

  void RemapReferences(const CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnInit();
  void OnDisplayUI();
  void OnUpdateUserInfo();
  void BonusGold();
  void ChangeSkin(const std::string& skin);
  void UpdateBonusGoldWatchAds(int32_t multiple);
  void OnLeadToBossCollection();

  Sequence ICoinFlight();
  Sequence IDiamondFlight();
  Sequence IBonusPayout();
  void OnCoinFlightDone();
  Sequence IShowNext(float seconds);
  void Leave(std::function<void()> then);
  /// Fades to a mode's scene, or says the mode is not opened yet and stays.
  void LeaveForMode(std::string_view scene, void (*open)());
  Object* Launch(const Ref<Object>& templ, Vec2 from) const;
  void ShowSkin() const;

  WinUIParts parts_;
  EndScreenRules rules_;
  float _fadeDuration = 1.0f;
  int32_t _levelUnlocked = 0;
  int32_t _levelPlaying = 0;
  int32_t _totalGold = 0;
  int32_t _totalDiamond = 0;
  int32_t _plusGold = 0;
  int32_t _plusDiamond = 0;
  int32_t _bonusGold = 0;
  std::string _currentSkin;
  bool _isLevelBonus = false;
  bool _isTutorial = false;
  bool _isLevelChallenge = false;
  int32_t m_skinBossGirl = -1;
  bool m_isUnlockBossGirl = false;

  bool coinFlightDone_ = false;
  SequenceHandle goldCount_;
  int bonusArrived_ = 0;
  bool bonusPaid_ = false;
  bool leaving_ = false;
  ConnectionSet connections_;
};

}  // namespace kf

#pragma once
// The hub of everything that happens around a level: the tower, Halloween and merge scenes,
// their actors and end screens talk through these static events instead of holding one
// another. An operation may change the progress store first and then raises its event; the
// handlers run at once, in subscription order. Subscribers keep the Connection their Subscribe
// returned for as long as they live. Main thread only.

#include <cstdint>
#include <string>

#include "core/popup_type.h"
#include "engine/event/event.h"

namespace kf {

enum class ChallengeResult : int32_t { Lose = 0, Win = 1 };

class GameController {
 public:
  // Shared state of the run (not saved).
  /// Chest gold of the level just won, set by the level scene at the win.
  static inline int32_t s_goldEarned = 0;
  /// The level being played was started from the challenge list.
  static inline bool isPlayChallenge = false;
  static inline ChallengeResult challengeResult = ChallengeResult::Lose;

  // Events, by the operation that raises them.
  static inline Event<> onUnlockNewLevel;
  static inline Event<> onWinCastle;
  static inline Event<> onShowStroke;
  static inline Event<> onHideStroke;
  static inline Event<> onWinGame;
  static inline Event<> onLoseGame;
  static inline Event<> onBonusGold;
  static inline Event<int32_t> onEarnGold;
  static inline Event<> onReplayLevel;
  static inline Event<> onSkipLevel;
  static inline Event<> onDisableTutorial;
  static inline Event<bool, bool> onEnableTutorial;  ///< next, newCastle
  static inline Event<PopupType> openPopupEvent;
  static inline Event<PopupType> closePopupEvent;
  static inline Event<> onPlayLevelBonus;
  static inline Event<> onPlayLevelSuperHard;
  static inline Event<> onPlayLevelBoss;
  static inline Event<> onPlayLevelBean;
  static inline Event<> onPlayLevelCutSceneGirl;
  static inline Event<> onGetFreeSkin;
  static inline Event<std::string> onUseFreeSkin;
  static inline Event<int32_t> onUpdateBonusGoldWatchAds;  ///< multiple
  static inline Event<> onClaimKeySpecial;
  static inline Event<> onGetFreeKeys;
  static inline Event<> onOpenPiggyBank;
  static inline Event<> rateUsEvent;
  static inline Event<> readyEvent;
  static inline Event<> onShowRequireToPlay;
  static inline Event<int32_t> onUpgradePoint;  ///< ratio
  static inline Event<> onShowUpgradePointChar;
  static inline Event<int32_t, int32_t> onUpgradeChooseYourWeapon;  ///< point, sword
  static inline Event<> onFallCutScene;
  static inline Event<> onShakeCutScene;
  static inline Event<float> onInitSliderTimer;  ///< seconds
  static inline Event<bool> onShowSliderTimer;   ///< begin
  static inline Event<> onMoveCameraToAlly;
  static inline Event<> onLeadToBossCollection;

  // Operations that raise an event.
  /// Raises onUnlockNewLevel, then advances the saved level.
  static void UnlockNewLevel();
  static void WinCastle() { onWinCastle(); }
  static void ShowStroke() { onShowStroke(); }
  static void HideStroke() { onHideStroke(); }
  /// Counts the win for the interstitial rule, stops the ally timer, then raises onWinGame.
  static void WinGame();
  /// Stops the ally timer, then raises onLoseGame.
  static void LoseGame();
  /// Raises onBonusGold, then adds `gold` to the balance.
  static void BonusGold(int32_t gold);
  static void EarnGold(int32_t gold) { onEarnGold(gold); }
  static void ReplayLevel() { onReplayLevel(); }
  /// Advances past the level played (a bonus level by PassLevelBonus), makes the new saved level
  /// the one to play, then raises onSkipLevel.
  static void SkipLevel();
  static void DisableTutorial() { onDisableTutorial(); }
  static void EnableTutorial(bool next, bool newCastle) { onEnableTutorial(next, newCastle); }
  static void OpenPopup(PopupType type) { openPopupEvent(type); }
  static void ClosePopup(PopupType type) { closePopupEvent(type); }
  /// The player paid for the level being played: records it as paid, then starts it by its
  /// kind (boss-girl fight, bonus, super-hard, boss, bean) and closes the popup that asked.
  static void PlayLevelSpecial();
  /// Unlocks `skin`, then raises onGetFreeSkin.
  static void GetFreeSkin(const std::string& skin);
  /// Wears `skin`, then raises onUseFreeSkin.
  static void UseFreeSkin(const std::string& skin);
  /// Unlocks and wears `skin`, then raises onUseFreeSkin.
  static void GetAndGetFreeSkinMeme(const std::string& skin);
  static void UpdateBonusGoldWatchAds(int32_t multiple) { onUpdateBonusGoldWatchAds(multiple); }
  static void ShowKeyCount() { onClaimKeySpecial(); }
  static void GetFreeKeys() { onGetFreeKeys(); }
  static void OpenPiggyBank() { onOpenPiggyBank(); }
  static void RateUs() { rateUsEvent(); }
  static void Ready() { readyEvent(); }
  static void ShowRequireToPlay() { onShowRequireToPlay(); }
  static void UpgradePoint(int32_t ratio) { onUpgradePoint(ratio); }
  static void ShowUpgradePointChar() { onShowUpgradePointChar(); }
  /// Raises onUpgradeChooseYourWeapon, then closes the weapon choice.
  static void UpgradeChooseYourWeapon(int32_t point, int32_t sword);
  static void FallCutScene() { onFallCutScene(); }
  static void ShakeCameraCutScene() { onShakeCutScene(); }
  static void InitUITimer(float seconds) { onInitSliderTimer(seconds); }
  static void BeginTimeDieAlly(bool begin) { onShowSliderTimer(begin); }
  static void MoveCameraDieAlly() { onMoveCameraToAlly(); }
  static void LeadToBossCollection() { onLeadToBossCollection(); }

  // Operations on the store alone.
  /// Unlocks and wears the chest's skin and moves the treasure cycle on.
  static void OpenSkinTreasure(const std::string& skin);
  static void OpenMoneyTreasure(int32_t value, bool isGold);
  static void UpdatePiggyBank(int32_t gold);
  /// A trial skin lasts exactly one level: the hero ends it when a level starts.
  static void TrySkinOneLevel();
  static void PassLevelChallenge(int32_t level);
  static void FailLevelChallenge() { challengeResult = ChallengeResult::Lose; }
  static void PlayLevelChallenge(int32_t level);
  static void PlayLevelNormal() { isPlayChallenge = false; }
  static void SpendMoneyPlayLevelSpecial(int32_t gold, int32_t diamond);

  /// Every event emptied and the shared state back to its start.
  static void ResetForTests();
};

}  // namespace kf

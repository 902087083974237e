#pragma once
// What the shared win and lose screens do differently in each mode, as one record the mode hands
// to BuildEndScreens: what a win pays and commits, where "next" and "replay" lead, the level a
// defeat names, how a skip is paid for, and the advert placements on the way. The screens
// themselves (coin flight, bonus wheel, fades, the way home) are the same for every mode. A
// coming mode writes its own record beside its scene.

#include <cstdint>
#include <string_view>

#include "core/game_constant.h"
#include "core/mode_type.h"
#include "engine/event/event.h"

namespace kf {

/// What a won level pays and where the player stands, read as the win screen opens.
struct WinPayout {
  int32_t level = 0;          ///< the level won, as the title names it less one
  int32_t levelUnlocked = 0;  ///< the frontier; early levels pay the bonus without an advert
  int32_t gold = 0;
  int32_t diamond = 0;
  int32_t bonusOffer = 0;  ///< the wheel multiplies gold for this offer until it stops
  bool bonusLevel = false;
  bool tutorial = false;  ///< the bonus is the only way on, and home stays shut
  bool challenge = false;
};

struct EndScreenRules {
  ModeType mode = ModeType::Normal;

  // ---- Winning
  WinPayout (*payout)() = nullptr;
  /// Moves the mode's progress on (after the money is paid).
  void (*commitWin)(const WinPayout& payout) = nullptr;
  /// Before the scene reloads for the next level; null when the mode moves on by itself.
  void (*playNext)(int32_t levelWon) = nullptr;
  /// Shown before every next level when set; otherwise the tuning rule for a won level decides.
  std::string_view nextInterstitial;
  /// Shown on every way home from the win screen when set; otherwise the back-home rule.
  std::string_view winHomeInterstitial;
  /// The rewarded placement that pays the wheel's bonus.
  std::string_view bonusReward = GameConstant::ADS_BONUS_GOLD;
  /// The win screen offers the arena, the link mode and the mode choice.
  bool offersOtherModes = true;
  /// The win fills the piggy bank and may ask for a rating: both follow the player's progress
  /// through the game itself, which an event's levels leave aside.
  bool towerProgressExtras = true;
  /// Tower only: the first levels wear the free special skin, hide home on levels 0 and 1, and
  /// open the free-skin teaser on the last of them.
  bool firstLevelExtras = false;
  /// Tower only: every fifth level fills a boss girl on the win screen's meter.
  bool bossGirlMeter = false;

  // ---- Losing
  int32_t (*levelLost)() = nullptr;
  /// The number the lose screen's title shows, counting from 1 as every screen does; levelLost
  /// when null (the modes whose levelLost already counts from 1).
  int32_t (*levelShownLost)() = nullptr;
  /// Replays without leaving through a fade (the tower's own replay); null reloads the scene.
  void (*replay)() = nullptr;
  std::string_view replayInterstitial;
  /// Replays from this level on show `replayInterstitial`; 0 for always.
  int64_t (*replayInterstitialFrom)() = nullptr;
  /// Shown on every way home from the lose screen when set; otherwise the back-home rule.
  std::string_view loseHomeInterstitial;
  /// The skip in development runs, with no advert.
  void (*skipNow)() = nullptr;
  std::string_view skipReward;  ///< the rewarded placement that pays for a skip
  void (*trackSkip)() = nullptr;
  /// Raised when the mode's skip has been paid for, for the lose screen to reload the scene;
  /// null when the mode's controller moves on by itself.
  Event<>* skipped = nullptr;
};

/// What the side modes pay: 100 gold, 1 diamond and a bonus offer of 200, with every offer open.
WinPayout SideModePayout(int32_t level);

const EndScreenRules& TowerEndScreenRules();
const EndScreenRules& LinkEndScreenRules();
/// The record of one of the modes above (a mode with a record of its own, as the arena, hands
/// it to BuildEndScreens itself).
const EndScreenRules& EndScreenRulesFor(ModeType mode);

}  // namespace kf

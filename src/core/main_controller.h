#pragma once
// The hub of the home scene: its screens and popups talk through these static events. An
// operation may change the progress store first and then raises its event; handlers run at
// once, in subscription order. The scene openers leave the home scene by name. Main thread only.

#include <cstdint>

#include "core/popup_type.h"
#include "engine/event/event.h"
#include "tower/data/skin_config.h"

namespace kf {

class MainController {
 public:
  static inline Event<PopupType> openPopupEvent;
  static inline Event<PopupType> closePopupEvent;
  static inline Event<const SkinInfo&> onTrySkin;
  static inline Event<const SkinInfo&> onBuySkin;
  static inline Event<> onUpdateMoneyBox;
  static inline Event<PopupType> onUpdateUIAfterClosePopup;
  static inline Event<> onGoToIngame;
  static inline Event<> onShowHomeButtons;
  static inline Event<bool> onLockAnimations;  ///< locked
  static inline Event<> onTrySkinOneLevel;
  static inline Event<int32_t> onWatchCollectionBoss;   ///< boss-girl skin id
  static inline Event<int32_t> onUpdateCollectionBoss;  ///< boss-girl skin id

  static void OpenPopup(PopupType type) { openPopupEvent(type); }
  static void ClosePopup(PopupType type) { closePopupEvent(type); }
  static void TrySkin(const SkinInfo& skin) { onTrySkin(skin); }
  /// Pays `value` in gold or diamonds (no balance check: the shop disables what it cannot
  /// afford), raises onBuySkin, then onUpdateMoneyBox.
  static void BuySkin(const SkinInfo& skin, int32_t value, bool byGold);
  /// The advert paid for the skin: raises onBuySkin only.
  static void WatchAdsBuySkin(const SkinInfo& skin) { onBuySkin(skin); }
  static void UpdateMainUI(PopupType closed) { onUpdateUIAfterClosePopup(closed); }
  /// Sets the level to play, then raises onGoToIngame (the home scene fades out and opens it).
  static void GoToIngame(int32_t level);
  static void ShowHomeButtons() { onShowHomeButtons(); }
  static void UnlockAnimations() { onLockAnimations(true); }
  /// Starts a one-level trial of the skin, then raises onTrySkinOneLevel.
  static void WatchAdsTrySkinOneLevel(const SkinInfo& skin);
  /// Raises onWatchCollectionBoss, then onUpdateCollectionBoss, with the same skin.
  static void WatchCollectionBoss(int32_t skin);

  static void OpenArena();
  static void OpenCellGame();
  /// Plays the saved Halloween level.
  static void OpenHalloween();
  static void OpenMerge();

  static void ResetForTests();
};

}  // namespace kf

#pragma once
// The Halloween event's hub: a won level moves the event's progress on, and a skip (paid for by
// the "ads-skip-halloween-level" video) passes the level and has the scene reload on the next.

#include "engine/event/event.h"

namespace kf {

class HalloweenController {
 public:
  static inline Event<> onUnlockNewLevel;
  /// Raised once a skip has passed the level; the scene reloads on the next one.
  static inline Event<> onSkipLevel;

  /// Raises onUnlockNewLevel, then counts one more Halloween level won.
  static void UnlockNewLevel();
  /// Passes the level being played and plays the next one.
  static void SkipLevel();

  static void ResetForTests() {
    onUnlockNewLevel.Clear();
    onSkipLevel.Clear();
  }
};

}  // namespace kf

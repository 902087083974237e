#pragma once
// The hub of the link mode: skipping a level and recording a win. Handlers run at once, in
// subscription order. Main thread only.

#include "engine/event/event.h"

namespace kf {

class LinkGameController {
 public:
  static inline Event<> onSkipLevel;

  /// Advances the link level, then raises onSkipLevel.
  static void SkipLevel();
  /// Advances the link level.
  static void WinLevel();

  static void ResetForTests() { onSkipLevel.Clear(); }
};

}  // namespace kf

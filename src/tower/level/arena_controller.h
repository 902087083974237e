#pragma once
// The arena's hub as far as the shared end screens need it: recording a won arena level and
// skipping a lost one. The arena mode's own scene adds the rest of its events.

#include "engine/event/event.h"

namespace kf {

class ArenaController {
 public:
  /// Raised after SkipLevel has advanced the arena level; the lose screen reloads the scene.
  static inline Event<> onSkipLevel;

  /// Advances the arena level (the win screen, when it opens in arena mode).
  static void WinLevel();
  /// Advances the arena level, then raises onSkipLevel.
  static void SkipLevel();

  static void ResetForTests() { onSkipLevel.Clear(); }
};

}  // namespace kf

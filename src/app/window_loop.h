#pragma once
// The window's loop on the fixed clock: the game always steps whole 1/60 s frames, as many as
// real time (times `speed`) has made due, and draws once after each batch. A stall is not
// made up for all at once: past a few frames behind, the game runs slower for a moment instead.

#include <cstdint>
#include <functional>
#include <optional>

namespace kf {

class SdlPlatform;
class World;

struct WindowLoop {
  double speed = 1.0;             ///< game seconds per real second
  std::optional<int64_t> frames;  ///< stop after this many frames
  /// Before each step; false ends the loop before it.
  std::function<bool()> beforeStep;
  /// After each step.
  std::function<void()> afterStep;
};

/// Runs until the window is closed, a hook ends it or `loop.frames` have run. True when the
/// window was closed.
bool RunWindowLoop(SdlPlatform& platform, World& world, const WindowLoop& loop);

}  // namespace kf

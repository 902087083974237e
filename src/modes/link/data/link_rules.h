#pragma once
// The timing of a link fight, which the scene plays and the level check relies on: the power
// display counts one unit a frame toward the chain's worth, each append reaching it half a second
// late, and it stops when the drain begins, 3.5 s after the release.

namespace kf::link_rules {

inline constexpr float kWorthDelaySeconds = 0.5f;
/// From the release to the doors opening, and from the doors to the drain.
inline constexpr float kSoldiersShowSeconds = 1.5f;
inline constexpr float kRunSeconds = 2.0f;
inline constexpr float kFramesPerSecond = 60.0f;
/// Units the display surely counts between the last append's worth arriving and the drain: a
/// chain released the moment its last cell is drawn leaves this long, less a frame either side.
inline constexpr int kDisplayReach =
    int((kSoldiersShowSeconds + kRunSeconds - kWorthDelaySeconds) * kFramesPerSecond) - 2;

}  // namespace kf::link_rules

#pragma once
// The player's analytics user properties, sent to the analytics service only, each value as its
// decimal text.

#include <cstdint>

namespace kf {

class UserPropertyManager {
 public:
  /// "level_reach": the tower level just won.
  static void LevelReach(int32_t level);
  /// "days_playing": the number of distinct days played.
  static void DaysPlaying(int32_t day);
  /// "total_earn": gold earned over the player's life, after any gold gain.
  static void TotalEarn(int32_t coin);
  /// "total_spent": lifetime gold less the balance, after any purchase.
  static void TotalSpent(int32_t coin);
};

}  // namespace kf

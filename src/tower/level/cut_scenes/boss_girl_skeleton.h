#pragma once
// Which figure set and skin a boss girl wears: 1 to 6 the first set ("boss-girl") with the skin
// of their number, 7 to 10 the second ("boss-girl-2") with skin number - 6.

#include <cstdint>

namespace kf {

class SkeletonAnimation;

bool IsSecondBossGirlSet(int32_t skin);
/// Puts `figure` on the girl's set and dresses it in her skin.
void DressBossGirl(SkeletonAnimation& figure, int32_t skin);

}  // namespace kf

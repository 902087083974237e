#pragma once
// The arena's advert rewards: "ads-upgrade-arena-point" adds the number it was asked with to the
// arena point, "ads-skip-arena" passes the lost level. Bound whenever an arena scene wakes.

namespace kf {

class AdsManager;

void BindArenaRewards(AdsManager& ads);

}  // namespace kf

/*
 * Writes player figures as decimal text to whichever analytics service Telemetry holds at the time
 * of the call. Nothing is cached or compared, so an unchanged value is sent again, and before
 * installation the values are dropped.
 */
#include "services/user_property_manager.h"

#include <string>

#include "services/telemetry.h"

namespace kf {

void UserPropertyManager::LevelReach(int32_t level) { Telemetry::Analytics().SetUserProperty("level_reach", std::to_string(level)); }
void UserPropertyManager::DaysPlaying(int32_t day) { Telemetry::Analytics().SetUserProperty("days_playing", std::to_string(day)); }
void UserPropertyManager::TotalEarn(int32_t coin) { Telemetry::Analytics().SetUserProperty("total_earn", std::to_string(coin)); }
void UserPropertyManager::TotalSpent(int32_t coin) { Telemetry::Analytics().SetUserProperty("total_spent", std::to_string(coin)); }

}  // namespace kf

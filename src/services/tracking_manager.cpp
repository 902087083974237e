/*
 * Turns each game event into a name and a short parameter list and passes it to the services held
 * by Telemetry. Most calls go through Send, which gives analytics the typed list and attribution a
 * text map made from the same list. Calls whose two copies differ use SendAnalytics and
 * SendAttribution directly. Nothing is stored, queued or checked here, so calling twice reports
 * twice.
 */
#include "services/tracking_manager.h"

#include <map>
#include <string>
#include <vector>

#include "services/telemetry.h"

namespace kf {

namespace {

using Parameters = std::vector<AnalyticsParameter>;

// Integers become plain decimals, so 12 gives "12"; text passes unchanged. What remains can only
// be a double, which std::to_string writes with six decimals, so 0.5 gives "0.500000".
std::string AsText(const AnalyticsParameter& parameter) {
  if (const auto* number = std::get_if<int64_t>(&parameter.value)) return std::to_string(*number);
  if (const auto* text = std::get_if<std::string>(&parameter.value)) return *text;
  return std::to_string(std::get<double>(parameter.value));
}

std::map<std::string, std::string> AsTextMap(const Parameters& parameters) {
  std::map<std::string, std::string> values;
  // The map orders entries by name, so the order of the list is lost, and of two parameters with
  // the same name the later one wins.
  for (const AnalyticsParameter& parameter : parameters) values[parameter.name] = AsText(parameter);
  return values;
}

void SendAnalytics(std::string_view name, const Parameters& parameters) {
  // The vector is passed as a span over the caller's list, often a temporary, so a service that
  // needs the values after the call must copy them.
  Telemetry::Analytics().LogEvent(name, parameters);
}

void SendAttribution(std::string_view name, const Parameters& parameters) {
  Telemetry::Attribution().SendEvent(name, AsTextMap(parameters));
}

/// Both services, analytics first, under one name.
void Send(std::string_view name, const Parameters& parameters = {}) {
  SendAnalytics(name, parameters);
  SendAttribution(name, parameters);
}

// Takes int64_t so that levels, times and ids all land in the integer alternative of the variant
// and reach analytics as numbers.
AnalyticsParameter Number(std::string_view name, int64_t value) { return {std::string(name), value}; }
AnalyticsParameter Text(std::string_view name, std::string_view value) { return {std::string(name), std::string(value)}; }

// SendValue("RATING", 5) gives analytics value = 5 and attribution value = "5".
void SendValue(std::string_view name, int32_t value) { Send(name, {Number(TrackingManager::EVENT_PARAM_VALUE, value)}); }

// Adds no separator: the prefix must bring its own underscore if one is wanted.
std::string WithLevel(std::string_view prefix, int32_t level) { return std::string(prefix) + std::to_string(level); }

}  // namespace

// LevelStart(4) sends "level_start" with level 4 as a parameter, whereas StartLevel(4) puts it in
// the name, "LEVEL_START_4", and sends no parameters. They are separate events, and neither call
// triggers the other.
void TrackingManager::LevelStart(int32_t level) { Send("level_start", {Number(EVENT_PARAM_LEVEL, level)}); }

void TrackingManager::LevelWin(int32_t level, int32_t time) {
  // For level 4 won in 73 seconds analytics gets the integers 4 and 73, and attribution gets "4"
  // and "73".
  Send("level_win", {Number(EVENT_PARAM_LEVEL, level), Number(EVENT_PARAM_TIME, time)});
}

void TrackingManager::LevelLose(int32_t level, int32_t time) {
  Send("level_lose", {Number(EVENT_PARAM_LEVEL, level), Number(EVENT_PARAM_TIME, time)});
}

void TrackingManager::StartLevel(int32_t level) { Send(WithLevel("LEVEL_START_", level)); }
void TrackingManager::CompleteLevel(int32_t level) { Send(WithLevel("COMPLETE_LEVEL_", level)); }

void TrackingManager::RewardedvideoShow(int32_t level, std::string_view placement) {
  SendAnalytics("rewarded_video_show", {Number(EVENT_PARAM_LEVEL, level), Text(EVENT_PARAM_PLACEMENT, placement)});
  // Send would copy level and placement to attribution as well, so the two services are called
  // separately and this one gets an empty list.
  SendAttribution("rewarded_video_show", {});
}

void TrackingManager::InterstitialShow(int32_t level, std::string_view placement) {
  SendAnalytics("Interstitial_show", {Number(EVENT_PARAM_LEVEL, level), Text(EVENT_PARAM_PLACEMENT, placement)});
  SendAttribution("Interstitial_show", {});
}

// In this group the level travels under "value", not under "level" as in the level events above.
// The mode is part of the event name, so each pairing of mode and occasion is counted as its own
// event.
void TrackingManager::ShowIntersBackHome(int32_t level) { SendValue("INTERSTITIAL_BACK_HOME", level); }
void TrackingManager::ShowIntersFailLevel(int32_t level) { SendValue("INTERSTITIAL_FAIL_LEVEL", level); }
void TrackingManager::ShowIntersWinLevel(int32_t level) { SendValue("INTERSTITIAL_WIN_LEVEL", level); }
void TrackingManager::ShowIntersReplayLevel(int32_t level) { SendValue("INTERSTITIAL_REPLAY_LEVEL", level); }
void TrackingManager::ShowIntersBackHomeModeMerge(int32_t level) { SendValue("INTERSTITIAL_BACK_HOME_MODE_MERGE", level); }
void TrackingManager::ShowIntersFailLevelModeMerge(int32_t level) { SendValue("INTERSTITIAL_FAIL_LEVEL_MODE_MERGE", level); }
void TrackingManager::ShowIntersWinLevelModeMerge(int32_t level) { SendValue("INTERSTITIAL_WIN_LEVEL_MODE_MERGE", level); }
void TrackingManager::ShowIntersReplayLevelModeMerge(int32_t level) { SendValue("INTERSTITIAL_REPLAY_LEVEL_MODE_MERGE", level); }
void TrackingManager::ShowIntersBackHomeModeLink(int32_t level) { SendValue("INTERSTITIAL_BACK_HOME_MODE_LINK", level); }
void TrackingManager::ShowIntersFailLevelModeLink(int32_t level) { SendValue("INTERSTITIAL_FAIL_LEVEL_MODE_LINK", level); }
void TrackingManager::ShowIntersWinLevelModeLink(int32_t level) { SendValue("INTERSTITIAL_WIN_LEVEL_MODE_LINK", level); }
void TrackingManager::ShowIntersReplayLevelModeLink(int32_t level) { SendValue("INTERSTITIAL_REPLAY_LEVEL_MODE_LINK", level); }

// With no parameters, attribution receives an empty map and analytics an empty span.
void TrackingManager::WatchAdsSkipLevel() { Send("WATCH_AD_SKIP_LEVEL"); }
void TrackingManager::WatchAdsInGameSkipLevel() { Send("WATCH_AD_INGAME_SKIP_LEVEL"); }
void TrackingManager::WatchAdsSkipArena() { Send("WATCH_AD_SKIP_ARENA"); }
void TrackingManager::WatchAdsSkipModeLink() { Send("WATCH_AD_SKIP_MODE_LINK"); }
void TrackingManager::WatchAdsGetSword() { Send("WATCH_AD_GET_SWORD"); }
void TrackingManager::WatchAdsUpgradeArenaPoint() { Send("WATCH_AD_UPGRADE_ARENA_POINT"); }
void TrackingManager::WatchAdsReplayChallenge(int32_t level) { SendValue("WATCH_AD_REPLAY_CHALLENGE", level); }

void TrackingManager::WatchAdsPlayLevelBonus(int32_t level) {
  const Parameters parameters{Number(EVENT_PARAM_VALUE, level)};
  SendAnalytics("WATCH_AD_PLAY_LEVEL_BONUS", parameters);
  // The prefix has no trailing underscore, so level 3 gives "WATCH_AD_PLAY_LEVEL_BONUS3" here
  // while analytics keeps one name for all levels. Both copies still carry the level as "value".
  SendAttribution(WithLevel("WATCH_AD_PLAY_LEVEL_BONUS", level), parameters);
}

// Here both services get the level in the name, "SKIP_LEVEL_BONUS_3" for level 3, and no
// parameters.
void TrackingManager::SkipLevelBonus(int32_t level) { Send(WithLevel("SKIP_LEVEL_BONUS_", level)); }

void TrackingManager::WatchAdsX5Reward() { Send("WATCH_AD_X5_REWARD"); }
void TrackingManager::WatchAdsChooseWeapon() { Send("WATCH_AD_CHOOSE_WEAPON"); }
void TrackingManager::WatchAdsDefenseBoss() { Send("WATCH_AD_DEFENSE_BOSS"); }
// The id is sent as "value" and is not appended, despite the trailing underscore: skin 5 gives the
// name "REWARD_COLLECT_BOSS_" with value 5.
void TrackingManager::RewardCollectBoss(int32_t skinID) { SendValue("REWARD_COLLECT_BOSS_", skinID); }
void TrackingManager::WatchAdsCollectBoss() { Send("WATCH_AD_COLLECT_BOSS"); }
void TrackingManager::RewardDefenseBoss(int32_t skinID) { SendValue("REWARD_DEFENSE_BOSSS_", skinID); }

// Skin ids are text, so analytics gets a string under "value" here, unlike the integer that
// SendValue puts under the same key.
void TrackingManager::UnlockSkin(const std::string& skin) { Send("UNLOCK_SKIN", {Text(EVENT_PARAM_VALUE, skin)}); }
void TrackingManager::WatchAdsUnlockSkin(const std::string& skin) { Send("WATCH_AD_UNLOCK_SKIN", {Text(EVENT_PARAM_VALUE, skin)}); }
// Event names do not always follow the method names, as here and in GetFreeKeys; search for the
// string when tracing a report.
void TrackingManager::GetFreeSkin(const std::string& skin) { Send("WATCH_AD_FREE_SKIN", {Text(EVENT_PARAM_VALUE, skin)}); }
void TrackingManager::GetFreeSkinMeme() { Send("WATCH_AD_FREE_SKIN_MEME"); }
void TrackingManager::GetFreeKeys() { Send("WATCH_AD_X3_KEYS"); }
void TrackingManager::OpenPiggyBank() { Send("WATCH_AD_OPEN_PIGGY_BANK"); }
// The star count is sent as given, with no range check. RateUsGood is a separate event that the
// caller must send itself.
void TrackingManager::RateUs(int32_t nStars) { SendValue("RATING", nStars); }
void TrackingManager::RateUsGood() { Send("RATING_GOOD"); }

}  // namespace kf

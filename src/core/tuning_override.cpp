/*
 * Sets one tuning field from a key and a text, using a key table of its own. ApplyTuningOverride
 * finds the entry, and the type of its member pointer selects the Read overload that converts the
 * text. The result is stored only after the whole text has been read. Slot keys are not in this
 * table and are reported as unknown.
 */
#include "core/tuning_override.h"

#include <charconv>
#include <cstdlib>
#include <variant>
#include <vector>

namespace kf {
namespace {

using TV = TuningValues;
using Field = std::variant<int64_t TV::*, float TV::*, bool TV::*, std::vector<std::string> TV::*>;

// Shares its name with kf::TuningKey from core/tuning_keys.h. Including that header here would
// make the name ambiguous in ApplyTuningOverride.
struct TuningKey {
  std::string_view key;
  Field field;
};

// The remote keys, each with the field it sets.
const TuningKey kTuningKeys[] = {
    {"LEVEL_SHOW_REWARD", &TV::levelShowReward},
    {"LEVEL_SHOW_INTER_COMPLETE", &TV::levelShowInterComplete},
    {"LEVEL_SHOW_INTER_FAIL", &TV::levelShowInterFail},
    {"LEVEL_SHOW_INTER_NEXT", &TV::levelShowInterNext},
    {"LEVEL_SHOW_INTER_REPLAY", &TV::levelShowInterReplay},
    {"LEVEL_SHOW_INTER_BACK_WIN", &TV::levelShowInterBackWin},
    {"LEVEL_SHOW_INTER_BACK_LOSE", &TV::levelShowInterBackLose},
    {"LEVEL_SHOW_INTER_BACK_INGAME", &TV::levelShowInterBackInGame},
    {"LEVEL_SHOW_POP_UP_2_AD_SWORD", &TV::levelShowChooseYourWeapon},
    {"LEVEL_UNLOCK_FEATURE_ARENA", &TV::levelUnlockFeatureArena},
    {"LEVEL_SHOW_WATCH_AD_SWORD", &TV::levelShowWatchAdSword},
    {"TIME_SHOW_INTER_REPLAY", &TV::timeShowInterReplay},
    {"TIME_SHOW_INTER_COMPLETE", &TV::timeShowInterComplete},
    {"TIME_WAIT_SHOW_NEXT_BUTTON", &TV::timeWaitShowNextButton},
    {"TIME_WAIT_SHOW_REPLAY_BUTTON", &TV::timeWaitShowReplayButton},
    {"TIME_WATCH_AD_DEFENSE", &TV::timeWatchAdDefense},
    {"LEVEL_SHOW_PIGGY_BANK", &TV::levelShowPiggyBank},
    {"LEVEL_SHOW_RATING", &TV::levelsShowRating},
    {"IS_SKIP_LOSE_SCREEN", &TV::isSkipLoseScreen},
    {"USE_CUT_SCENE", &TV::useCutScene},
    {"USE_BOSS_GIRL", &TV::useCutSceneBossGirl},
    {"SHOW_INTERS_LEVEL_BONUS", &TV::showInterLevelBonus},
    {"POINT_TO_SCALE_HERO", &TV::pointToScaleHero},
    {"USE_BOSS_TAP", &TV::useBossTap},
    {"USE_TUT_SWORD_REWARDED", &TV::useTutSwordRewarded},
    {"SHOW_NO_INTERNET", &TV::showNoInternet},
    {"LEVEL_SHOW_INTER_FREQUENCY", &TV::levelsShowInterFrequency},
    {"LEVEL_NOT_SHOW_INTER_REPLAY", &TV::levelsNotShowInterReplay},
};

bool Read(std::string_view text, int64_t& out) {
  // On "5x" this writes 5 to out and the function still returns false, so callers must pass a
  // temporary. Blanks and a leading plus are refused.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Read(std::string_view text, float& out) {
  // strtod needs a terminating null, which a string_view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double number = std::strtod(copy.c_str(), &end);
  if (copy.empty() || end != copy.c_str() + copy.size()) return false;
  out = float(number);
  return true;
}

bool Read(std::string_view text, bool& out) {
  // The match is exact: "True" and "1" are refused.
  if (text != "true" && text != "false") return false;
  out = text == "true";
  return true;
}

bool Read(std::string_view text, std::vector<std::string>& out) {
  // The caller passes a copy of the current list, so the old entries have to go first. "6,12"
  // gives two entries, "6," gives "6" and an empty one, and an empty text gives a single empty
  // entry.
  out.clear();
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    out.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

const char* TypeName(const Field& field) {
  // Indexed by the variant's alternative, so the names must keep the order of the types in Field.
  constexpr const char* kNames[] = {"a whole number", "a number", "true or false", "a list"};
  return kNames[field.index()];
}

}  // namespace

bool ApplyTuningOverride(TuningValues& values, std::string_view key, std::string_view value, std::string& error) {
  for (const TuningKey& entry : kTuningKeys) {
    if (entry.key != key) continue;
    const bool read = std::visit(
        [&](auto member) {
          // Copying the member gives a variable of the right type for overload resolution, and
          // keeps a partly read value out of the real field.
          auto parsed = values.*member;
          if (!Read(value, parsed)) return false;
          values.*member = std::move(parsed);
          return true;
        },
        entry.field);
    // error is written only on failure; after a success it still holds whatever the caller had in
    // it.
    if (!read) error = std::string(key) + " takes " + TypeName(entry.field) + ", not '" + std::string(value) + "'";
    return read;
  }
  error = "there is no tuning key named '" + std::string(key) + "'";
  return false;
}

}  // namespace kf

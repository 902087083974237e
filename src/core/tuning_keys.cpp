/*
 * Ties each remote key to a value type, a default text and a member pointer into TuningValues,
 * then converts texts and stores them through that table. A key goes through FindTuningKey to its
 * entry, its text through ParseTuningText to a typed value, and SetTuningField writes that value
 * to the member. Lists stay plain text until this last step, which splits them. The tables are
 * constants, so nothing here depends on an earlier call.
 */
#include "core/tuning_keys.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/preference_extension.h"

namespace kf {
namespace {

using K = RemoteTuningKeys;
using T = TuningType;
using V = TuningValues;

// An entry's type must match its member: Integer with int64_t, Number with float, Bool with bool,
// either list type with a vector. The compiler does not check this. A Number entry on an int64_t
// member would build, but SetTuningField would return false for each value because the variant
// then holds a double.
constexpr std::array kFieldKeys{
    TuningKey{K::KEY_LEVEL_SHOW_REWARD, T::Integer, "2", &V::levelShowReward},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_COMPLETE, T::Integer, "5", &V::levelShowInterComplete},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_FAIL, T::Integer, "5", &V::levelShowInterFail},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_NEXT, T::Integer, "3", &V::levelShowInterNext},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_REPLAY, T::Integer, "5", &V::levelShowInterReplay},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_BACK_WIN, T::Integer, "5", &V::levelShowInterBackWin},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_BACK_LOSE, T::Integer, "5", &V::levelShowInterBackLose},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_BACK_INGAME, T::Integer, "4", &V::levelShowInterBackInGame},
    TuningKey{K::KEY_LEVEL_SHOW_POP_UP_2_AD_SWORD, T::Integer, "7979", &V::levelShowChooseYourWeapon},
    TuningKey{K::KEY_LEVEL_UNLOCK_FEATURE_ARENA, T::Integer, "5", &V::levelUnlockFeatureArena},
    // Registered higher than the class default (2): a run whose fetch completes moves it.
    TuningKey{K::KEY_LEVEL_SHOW_WATCH_AD_SWORD, T::Integer, "10", &V::levelShowWatchAdSword},
    TuningKey{K::KEY_TIME_SHOW_INTER_REPLAY, T::Number, "20", &V::timeShowInterReplay},
    TuningKey{K::KEY_TIME_SHOW_INTER_COMPLETE, T::Number, "15", &V::timeShowInterComplete},
    TuningKey{K::KEY_TIME_WAIT_SHOW_NEXT_BUTTON, T::Number, "2000", &V::timeWaitShowNextButton},
    TuningKey{K::KEY_TIME_WAIT_SHOW_REPLAY_BUTTON, T::Number, "2000", &V::timeWaitShowReplayButton},
    TuningKey{K::KEY_TIME_WATCH_AD_DEFENSE, T::Number, "8", &V::timeWatchAdDefense},
    TuningKey{K::KEY_LEVEL_SHOW_PIGGY_BANK, T::Integer, "3", &V::levelShowPiggyBank},
    TuningKey{K::KEY_LEVEL_SHOW_RATING, T::List, "6", &V::levelsShowRating},
    TuningKey{K::KEY_IS_SKIP_LOSE_SCREEN, T::Bool, "false", &V::isSkipLoseScreen},
    TuningKey{K::KEY_USE_CUT_SCENE, T::Bool, "false", &V::useCutScene},
    TuningKey{K::KEY_USE_BOSS_GIRL, T::Bool, "false", &V::useCutSceneBossGirl},
    TuningKey{K::KEY_SHOW_INTERS_LEVEL_BONUS, T::Bool, "false", &V::showInterLevelBonus},
    TuningKey{K::KEY_POINT_TO_SCALE_HERO, T::Integer, "0", &V::pointToScaleHero},
    TuningKey{K::KEY_USE_BOSS_TAP, T::Bool, "false", &V::useBossTap},
    TuningKey{K::KEY_USE_TUT_SWORD_REWARDED, T::Bool, "true", &V::useTutSwordRewarded},
    TuningKey{K::KEY_SHOW_NO_INTERNET, T::Bool, "true", &V::showNoInternet},
    TuningKey{K::KEY_LEVEL_SHOW_INTER_FREQUENCY, T::TrimmedList, "", &V::levelsShowInterFrequency},
    TuningKey{K::KEY_LEVEL_NOT_SHOW_INTER_REPLAY, T::TrimmedList, "", &V::levelsNotShowInterReplay},
};

// Stands for all the slot keys at once, so it cannot tell which slot was asked for; LevelSlotOfKey
// on the original key gives that.
constexpr TuningKey kSlotKey{K::PREFIX_KEY_LEVEL_TEST, T::Text, "", {}};
constexpr TuningKey kListKey{K::KEY_LEVEL_TEST_LIST, T::Text, "", {}};

// The result is a view into the caller's characters and lives only as long as they do. The casts
// matter because isspace is undefined for a negative char, which bytes above 127 can be.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

/// from_chars reads a minus sign only; a plus sign is a designer's habit too ("+5", never "+-5").
std::string_view WithoutPlusSign(std::string_view text) {
  // A lone "+" is left in place and then fails to parse. "+-5" also keeps its plus, so it is
  // refused rather than read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  // Trimming comes first so that the sign is at the front: " +5 " becomes "+5", then "5".
  text = WithoutPlusSign(Trimmed(text));
  Number value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12.5" or "5x" would pass as 12 or 5
  // without the check on end. A value too large for the type is reported through ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::vector<std::string> ListOf(TuningType type, const std::string& text) {
  // Splitting a blank text would still give one entry, so the blank case has to be answered before
  // SplitList is called.
  if (type == T::TrimmedList && IsBlank(text)) return {};
  return PreferenceExtension::SplitList(text);
}

}  // namespace

std::span<const TuningKey> TuningFieldKeys() { return kFieldKeys; }

// The pointer refers to a constant with static storage, so callers may keep it and must not free
// it.
const TuningKey* FindTuningKey(std::string_view key) {
  for (const TuningKey& entry : kFieldKeys)
    if (entry.key == key) return &entry;
  if (key == kListKey.key) return &kListKey;
  if (LevelSlotOfKey(key)) return &kSlotKey;
  return nullptr;
}

std::string LevelSlotKey(int slot) { return std::string(K::PREFIX_KEY_LEVEL_TEST) + std::to_string(slot); }

std::optional<int> LevelSlotOfKey(std::string_view key) {
  if (!key.starts_with(K::PREFIX_KEY_LEVEL_TEST)) return std::nullopt;
  const std::string_view digits = key.substr(K::PREFIX_KEY_LEVEL_TEST.size());
  int slot = 0;
  // Digits too large for an int fail here through ec, before the range test below.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // Rebuilding the key and comparing leaves one spelling for each slot. "LEVEL_TEST_007" parses as
  // 7, but LevelSlotKey(7) is "LEVEL_TEST_7", so it is refused, and so is "-0". Slot 255 passes
  // and 256 does not.
  if (slot < 0 || slot >= K::kLevelSlotKeys || LevelSlotKey(slot) != key) return std::nullopt;
  return slot;
}

std::vector<std::pair<std::string, std::string>> RegisteredTuningDefaults() {
  std::vector<std::pair<std::string, std::string>> defaults;
  for (const TuningKey& entry : kFieldKeys) defaults.emplace_back(entry.key, entry.registeredDefault);
  // Each slot defaults to its own number, so "LEVEL_TEST_7" gets "7". These texts are made here
  // because the shared slot entry cannot hold a different default for each slot.
  for (int slot = 0; slot < K::kLevelSlotKeys; ++slot) defaults.emplace_back(LevelSlotKey(slot), std::to_string(slot));
  defaults.emplace_back(kListKey.key, kListKey.registeredDefault);
  return defaults;
}

bool IsBlank(std::string_view text) { return Trimmed(text).empty(); }

std::optional<int64_t> ParseTuningInteger(std::string_view text) { return ParseWhole<int64_t>(text); }

std::optional<double> ParseTuningNumber(std::string_view text) {
  text = WithoutPlusSign(Trimmed(text));
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts "inf" and "nan" for a double, so the isfinite test is what keeps them
  // out. Exponents are allowed: "1e3" reads as 1000.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseTuningBool(std::string_view text) {
  // Only the words ignore case; the digits must be exactly "1" or "0". " TRUE " gives true, while
  // "yes" and "+1" give none.
  text = Trimmed(text);
  if (EqualsIgnoringCase(text, "true") || text == "1") return true;
  if (EqualsIgnoringCase(text, "false") || text == "0") return false;
  return std::nullopt;
}

std::optional<TuningValue> ParseTuningText(TuningType type, std::string_view text) {
  // Switching on the read type sends both list types to the default branch with Text. That branch
  // cannot fail and keeps the text untrimmed, blanks included.
  switch (ReadType(type)) {
    case T::Integer:
      if (auto value = ParseTuningInteger(text)) return TuningValue{*value};
      return std::nullopt;
    case T::Number:
      if (auto value = ParseTuningNumber(text)) return TuningValue{*value};
      return std::nullopt;
    case T::Bool:
      if (auto value = ParseTuningBool(text)) return TuningValue{*value};
      return std::nullopt;
    default:
      return TuningValue{std::string(text)};
  }
}

TuningType ReadType(TuningType type) { return type == T::List || type == T::TrimmedList ? T::Text : type; }

bool SetTuningField(TuningValues& values, const TuningKey& key, const TuningValue& value) {
  // The visit picks the branch from the type of the member pointer, and if constexpr compiles only
  // the assignment that fits it. Each branch tests the value before writing, so a false result
  // leaves the field as it was.
  return std::visit(
      [&](auto field) -> bool {
        using Field = decltype(field);
        // A key without a field gives false just as a wrong type does; a caller that must tell
        // them apart has to look at key.field first.
        if constexpr (std::is_same_v<Field, std::monostate>) {
          return false;
        } else if constexpr (std::is_same_v<Field, int64_t TuningValues::*>) {
          if (!std::holds_alternative<int64_t>(value)) return false;
          values.*field = std::get<int64_t>(value);
        } else if constexpr (std::is_same_v<Field, float TuningValues::*>) {
          if (!std::holds_alternative<double>(value)) return false;
          const double number = std::get<double>(value);
          // Converting a double outside the float range is undefined, so it is refused first: 1e39
          // is a valid double but exceeds the float maximum of about 3.4e38.
          if (std::fabs(number) > double(std::numeric_limits<float>::max())) return false;
          values.*field = float(number);
        } else if constexpr (std::is_same_v<Field, bool TuningValues::*>) {
          if (!std::holds_alternative<bool>(value)) return false;
          values.*field = std::get<bool>(value);
        } else {
          if (!std::holds_alternative<std::string>(value)) return false;
          // The key's own type is needed here, since the value is plain text by now and no longer
          // tells List from TrimmedList.
          values.*field = ListOf(key.type, std::get<std::string>(value));
        }
        return true;
      },
      key.field);
}

}  // namespace kf

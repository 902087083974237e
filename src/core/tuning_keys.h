#pragma once
// The remote keys of the tuning values: for each key the type it is read as, the default
// registered with the remote configuration service (the value a key takes when the service has
// none) and the field it sets. Besides the fields, "LEVEL_TEST_0" ... "LEVEL_TEST_255" name the
// level file of each tower catalogue slot ("level-" + the value), and "LEVEL_TEST_LIST" is read by
// nothing. Remote tuning applies the table in its order; command-line overrides are checked
// against it. A text converts to a type by the rules of ParseTuningInteger and its neighbours.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/tuning_values.h"

namespace kf {

enum class TuningType {
  Integer,      ///< 64-bit signed whole number
  Number,       ///< floating point
  Bool,
  Text,         ///< kept as it is
  List,         ///< the text split at every ","; an empty text gives one empty entry
  TrimmedList,  ///< the same, but a text that is blank after trimming gives an empty list
};

/// A value read with its type; lists travel as their text until they are stored.
using TuningValue = std::variant<int64_t, double, bool, std::string>;

using TuningField = std::variant<std::monostate, int64_t TuningValues::*, float TuningValues::*, bool TuningValues::*,
                                 std::vector<std::string> TuningValues::*>;

struct TuningKey {
  std::string_view key;
  TuningType type;
  std::string_view registeredDefault;
  TuningField field;  ///< empty for the slot keys and "LEVEL_TEST_LIST"
};

/// The key names, as the remote configuration calls them.
struct RemoteTuningKeys {
  static constexpr std::string_view KEY_LEVEL_SHOW_REWARD = "LEVEL_SHOW_REWARD";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_COMPLETE = "LEVEL_SHOW_INTER_COMPLETE";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_FAIL = "LEVEL_SHOW_INTER_FAIL";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_NEXT = "LEVEL_SHOW_INTER_NEXT";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_REPLAY = "LEVEL_SHOW_INTER_REPLAY";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_BACK_WIN = "LEVEL_SHOW_INTER_BACK_WIN";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_BACK_LOSE = "LEVEL_SHOW_INTER_BACK_LOSE";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_BACK_INGAME = "LEVEL_SHOW_INTER_BACK_INGAME";
  static constexpr std::string_view KEY_LEVEL_SHOW_POP_UP_2_AD_SWORD = "LEVEL_SHOW_POP_UP_2_AD_SWORD";
  static constexpr std::string_view KEY_LEVEL_UNLOCK_FEATURE_ARENA = "LEVEL_UNLOCK_FEATURE_ARENA";
  static constexpr std::string_view KEY_LEVEL_SHOW_WATCH_AD_SWORD = "LEVEL_SHOW_WATCH_AD_SWORD";
  static constexpr std::string_view KEY_TIME_SHOW_INTER_REPLAY = "TIME_SHOW_INTER_REPLAY";
  static constexpr std::string_view KEY_TIME_SHOW_INTER_COMPLETE = "TIME_SHOW_INTER_COMPLETE";
  static constexpr std::string_view KEY_TIME_WAIT_SHOW_NEXT_BUTTON = "TIME_WAIT_SHOW_NEXT_BUTTON";
  static constexpr std::string_view KEY_TIME_WAIT_SHOW_REPLAY_BUTTON = "TIME_WAIT_SHOW_REPLAY_BUTTON";
  static constexpr std::string_view KEY_TIME_WATCH_AD_DEFENSE = "TIME_WATCH_AD_DEFENSE";
  static constexpr std::string_view KEY_LEVEL_SHOW_PIGGY_BANK = "LEVEL_SHOW_PIGGY_BANK";
  static constexpr std::string_view KEY_LEVEL_SHOW_RATING = "LEVEL_SHOW_RATING";
  static constexpr std::string_view KEY_IS_SKIP_LOSE_SCREEN = "IS_SKIP_LOSE_SCREEN";
  static constexpr std::string_view KEY_USE_CUT_SCENE = "USE_CUT_SCENE";
  static constexpr std::string_view KEY_USE_BOSS_GIRL = "USE_BOSS_GIRL";
  static constexpr std::string_view KEY_SHOW_INTERS_LEVEL_BONUS = "SHOW_INTERS_LEVEL_BONUS";
  static constexpr std::string_view KEY_POINT_TO_SCALE_HERO = "POINT_TO_SCALE_HERO";
  static constexpr std::string_view KEY_USE_BOSS_TAP = "USE_BOSS_TAP";
  static constexpr std::string_view KEY_USE_TUT_SWORD_REWARDED = "USE_TUT_SWORD_REWARDED";
  static constexpr std::string_view KEY_SHOW_NO_INTERNET = "SHOW_NO_INTERNET";
  static constexpr std::string_view KEY_LEVEL_SHOW_INTER_FREQUENCY = "LEVEL_SHOW_INTER_FREQUENCY";
  static constexpr std::string_view KEY_LEVEL_NOT_SHOW_INTER_REPLAY = "LEVEL_NOT_SHOW_INTER_REPLAY";
  static constexpr std::string_view KEY_LEVEL_TEST_LIST = "LEVEL_TEST_LIST";
  /// Followed by a slot number in decimal.
  static constexpr std::string_view PREFIX_KEY_LEVEL_TEST = "LEVEL_TEST_";
  static constexpr int kLevelSlotKeys = 256;
};

/// The keys that set a tuning field, in the order they are applied.
std::span<const TuningKey> TuningFieldKeys();
/// Any key of the table: a field key, a slot key or "LEVEL_TEST_LIST"; null for anything else.
/// Slot keys come back as one shared Text entry whose name is the prefix.
const TuningKey* FindTuningKey(std::string_view key);
/// "LEVEL_TEST_" + slot.
std::string LevelSlotKey(int slot);
/// The slot of "LEVEL_TEST_<n>" for n from 0 to 255 written without leading zeros.
std::optional<int> LevelSlotOfKey(std::string_view key);
/// Every key of the table with its registered default, slot keys included.
std::vector<std::pair<std::string, std::string>> RegisteredTuningDefaults();

/// Nothing but blanks (or nothing at all).
bool IsBlank(std::string_view text);
/// Blanks around the text are ignored; the rest is a decimal whole number in range.
std::optional<int64_t> ParseTuningInteger(std::string_view text);
/// A finite decimal number, blanks around it ignored.
std::optional<double> ParseTuningNumber(std::string_view text);
/// "true" or "false" in any case, or 1 or 0, blanks around it ignored.
std::optional<bool> ParseTuningBool(std::string_view text);
/// `text` read as `type` (a list stays its text); none when it does not convert.
std::optional<TuningValue> ParseTuningText(TuningType type, std::string_view text);

/// The type a key is read from the service as: lists are read as text.
TuningType ReadType(TuningType type);
/// Stores `value` (of the key's read type) in the key's field; false when the types disagree.
bool SetTuningField(TuningValues& values, const TuningKey& key, const TuningValue& value);

}  // namespace kf

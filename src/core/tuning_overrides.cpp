/*
 * Takes tuning assignments out of the command line, checks them against the key table and keeps
 * them for the run. Extract passes each assignment to Parse, Install puts the accepted ones in a
 * single static list, and ApplyTo writes that list into a TuningValues. Values are kept as text
 * and converted again on each ApplyTo, so it can be repeated after a reset. Until Install is
 * called the list is empty and ApplyTo changes nothing.
 */
#include "core/tuning_overrides.h"

#include <algorithm>

#include "core/tuning_keys.h"

namespace kf {
namespace {

// Built on first use, and handed out by reference, so what Installed returns changes with the next
// Install.
std::vector<TuningOverride>& Store() {
  static std::vector<TuningOverride> overrides;
  return overrides;
}

std::string_view TypeName(TuningType type) {
  switch (type) {
    case TuningType::Integer: return "a whole number";
    case TuningType::Number: return "a number";
    case TuningType::Bool: return "true or false";
    case TuningType::Text: return "a text";
    case TuningType::List:
    case TuningType::TrimmedList: return "a list (6,12,20)";
  }
  return "a text";
}

/// The value reads as the key's type and fits its field.
bool Converts(const TuningKey& key, std::string_view text) {
  const std::optional<TuningValue> value = ParseTuningText(key.type, text);
  if (!value) return false;
  // Parsing alone is not enough: "1e39" reads as a number but does not fit a float field, which
  // only a trial store shows. Keys without a field skip the trial, since SetTuningField would
  // return false for them.
  TuningValues scratch;
  return std::holds_alternative<std::monostate>(key.field) || SetTuningField(scratch, key, *value);
}

}  // namespace

std::optional<TuningOverride> TuningOverrides::Parse(std::string_view assignment, std::string& error) {
  // Only the first "=" splits, so a value may contain more of them: "LEVEL_TEST_3=a=b" has the
  // value "a=b".
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    error = "--tuning takes KEY=VALUE, as USE_BOSS_TAP=true";
    return std::nullopt;
  }
  TuningOverride parsed{std::string(assignment.substr(0, equals)), std::string(assignment.substr(equals + 1))};
  const TuningKey* key = FindTuningKey(parsed.key);
  if (!key) {
    error = "--tuning: there is no tuning key named '" + parsed.key + "' (keepfall --help lists them)";
    return std::nullopt;
  }
  if (!Converts(*key, parsed.value)) {
    error = "--tuning " + parsed.key + " takes " + std::string(TypeName(key->type)) + ", not '" + parsed.value + "'";
    return std::nullopt;
  }
  return parsed;
}

// Words are moved out as the loop runs and put back only at the end. After a false return, words
// may hold emptied strings and found the assignments read so far, so use neither.
bool TuningOverrides::Extract(std::vector<std::string>& words, std::vector<TuningOverride>& found, std::string& error) {
  std::vector<std::string> rest;
  constexpr std::string_view kOption = "--tuning";
  for (size_t i = 0; i < words.size(); ++i) {
    std::string_view assignment;
    if (words[i] == kOption) {
      if (i + 1 >= words.size()) {
        error = "--tuning needs KEY=VALUE";
        return false;
      }
      // Advancing i here consumes the value as well, so it is neither kept in rest nor read as an
      // option.
      assignment = words[++i];
    } else if (words[i].starts_with("--tuning=")) {
      assignment = std::string_view(words[i]).substr(kOption.size() + 1);
    } else {
      rest.push_back(std::move(words[i]));
      continue;
    }
    std::optional<TuningOverride> parsed = Parse(assignment, error);
    if (!parsed) return false;
    found.push_back(std::move(*parsed));
  }
  words = std::move(rest);
  return true;
}

void TuningOverrides::Install(std::span<const TuningOverride> overrides) {
  std::vector<TuningOverride>& installed = Store();
  installed.clear();
  for (const TuningOverride& entry : overrides) {
    // Erasing before appending moves a repeated key to its latest place: A=1, B=2, A=3 leaves B=2,
    // A=3.
    std::erase_if(installed, [&](const TuningOverride& old) { return old.key == entry.key; });
    installed.push_back(entry);
  }
}

const std::vector<TuningOverride>& TuningOverrides::Installed() { return Store(); }

void TuningOverrides::ApplyTo(TuningValues& values) {
  for (const TuningOverride& entry : Store()) {
    const TuningKey* key = FindTuningKey(entry.key);
    if (!key) continue;
    // Slot keys reach this point too, but have no field, so the store returns false and values
    // stays unchanged; ValueOf still returns their text.
    if (std::optional<TuningValue> value = ParseTuningText(key->type, entry.value)) SetTuningField(values, *key, *value);
  }
}

std::optional<std::string> TuningOverrides::ValueOf(std::string_view key) {
  for (const TuningOverride& entry : Store())
    if (entry.key == key) return entry.value;
  return std::nullopt;
}

std::string TuningOverrides::KeysHelp() {
  std::string text;
  for (const TuningKey& key : TuningFieldKeys()) {
    std::string line = "  " + std::string(key.key);
    // Pads the key to column 34, and the size + 1 keeps at least one space after a longer key.
    line.resize(std::max<size_t>(line.size() + 1, 34), ' ');
    line += std::string(TypeName(key.type)) + ", \"" + std::string(key.registeredDefault) + "\"\n";
    text += line;
  }
  // TuningFieldKeys leaves these keys out, so they are written by hand; the 255 must follow
  // kLevelSlotKeys.
  text += "  LEVEL_TEST_0 ... LEVEL_TEST_255  a text: slot N plays level-TEXT (\"N\": its own file)\n";
  text += "  LEVEL_TEST_LIST                 a text read by nothing, \"\"\n";
  return text;
}

}  // namespace kf

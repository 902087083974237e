/*
 * Packs lists and JSON records into single preference strings and unpacks them again. JoinList and
 * SplitList are not exact inverses: an empty list and a list of one empty entry both save as the
 * empty text, which reads back as one empty entry. For JSON, ParseSavedJson only reports a bad
 * text, and GetJsonString is what sets the row aside.
 */
#include "core/preference_extension.h"

#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

namespace kf {

std::string PreferenceExtension::JoinList(const std::vector<std::string>& entries) {
  std::string text;
  for (const std::string& entry : entries) {
    text += entry;
    text += ',';
  }
  // The guard matters because pop_back on an empty string is undefined.
  if (!entries.empty()) text.pop_back();
  return text;
}

std::vector<std::string> PreferenceExtension::SplitList(std::string_view text) {
  std::vector<std::string> entries;
  for (;;) {
    const size_t comma = text.find(',');
    // With no comma left, substr(0, npos) takes the whole rest, so the last piece is stored before
    // returning; "a,,b" gives "a", "" and "b".
    entries.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return entries;
    text.remove_prefix(comma + 1);
  }
}

std::vector<std::string> PreferenceExtension::GetListString(const PreferenceStore& store, std::string_view key,
                                                            std::string_view fallback) {
  return SplitList(store.GetString(std::string(key), std::string(fallback)));
}

void PreferenceExtension::SetListString(PreferenceStore& store, std::string_view key,
                                        const std::vector<std::string>& entries) {
  store.SetString(std::string(key), JoinList(entries));
}

std::optional<nlohmann::json> PreferenceExtension::ParseSavedJson(std::string_view text, std::string& error) {
  bool tooDeep = false;
  const nlohmann::json::parser_callback_t depthLimit = [&tooDeep](int depth, nlohmann::json::parse_event_t,
                                                                    nlohmann::json&) {
    // The root opens at depth 0, so a 65th nested array opens at depth 64 and is refused.
    tooDeep = tooDeep || depth >= kMaxJsonDepth;  // the depth of the value holding this one
    return !tooDeep;
  };
  nlohmann::json record = nlohmann::json::parse(text, depthLimit, false);
  // Tested before is_discarded because a root refused by the callback comes back as JSON null,
  // which would otherwise pass as a valid record.
  if (tooDeep) {
    error = Concat("it nests deeper than ", kMaxJsonDepth, " levels");
    return std::nullopt;
  }
  if (record.is_discarded()) {
    error = "it is not valid JSON";
    return std::nullopt;
  }
  return record;
}

std::optional<nlohmann::json> PreferenceExtension::GetJsonString(PreferenceStore& store, std::string_view key) {
  const std::string text = store.GetString(std::string(key));
  // Empty text is how SetJsonString saves none, so it is not treated as damage.
  if (text.empty()) return std::nullopt;
  std::string error;
  std::optional<nlohmann::json> record = ParseSavedJson(text, error);
  if (!record) store.SetAside(key, "string", Concat("the saved record ", error, ", so it reads as none"));
  return record;
}

void PreferenceExtension::SetJsonString(PreferenceStore& store, std::string_view key,
                                        const std::optional<nlohmann::json>& record) {
  store.SetString(std::string(key), record ? record->dump() : std::string());
}

}  // namespace kf

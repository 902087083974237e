#pragma once
// The two compound encodings of saved progress on top of the preference store's ints and
// strings: a list of texts in one string key, and a JSON record in one string key.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kf {

class PreferenceStore;

class PreferenceExtension {
 public:
  /// The entries joined with "," and no trailing separator; an empty list is the empty text.
  /// Entries are not escaped: an entry holding "," comes back as several.
  static std::string JoinList(const std::vector<std::string>& entries);
  /// Splits on every ",", keeping empty pieces: "" gives one empty entry, "0" gives {"0"}.
  static std::vector<std::string> SplitList(std::string_view text);

  /// The list under `key`, or `fallback` split the same way when the key holds no text.
  static std::vector<std::string> GetListString(const PreferenceStore& store, std::string_view key,
                                                std::string_view fallback);
  static void SetListString(PreferenceStore& store, std::string_view key, const std::vector<std::string>& entries);

  /// Saved records nest a few levels; anything deeper is damage (and would overflow the stack
  /// of the JSON writer on the next save).
  static constexpr int kMaxJsonDepth = 64;
  /// A saved record's text as a document; none, with `error` said, for a text that is not JSON
  /// or nests deeper than kMaxJsonDepth.
  static std::optional<nlohmann::json> ParseSavedJson(std::string_view text, std::string& error);

  /// The JSON document under `key`; none for an absent key or an empty text. A text that
  /// ParseSavedJson refuses is damage: logged with the key, its row set aside in the store, and
  /// it reads as none.
  static std::optional<nlohmann::json> GetJsonString(PreferenceStore& store, std::string_view key);
  /// Writes the document's text; none writes the empty text.
  static void SetJsonString(PreferenceStore& store, std::string_view key, const std::optional<nlohmann::json>& record);
};

}  // namespace kf

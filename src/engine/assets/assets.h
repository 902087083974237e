#pragma once
// Text assets by path and JSON records with defaults. "level-config/level-3" finds
// <root>/level-config/level-3.json (or .txt, or the exact name) under the first asset root
// that holds it. A missing or malformed file never throws: it is logged and the caller gets
// nothing (text) or the record's defaults (records).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace kf {

class Assets {
 public:
  /// Roots are searched in order; the first holds the shipped assets, later ones generated ones.
  explicit Assets(std::vector<std::filesystem::path> roots);

  /// The asset roots this build uses: KEEPFALL_ASSETS (colon-separated) if set, else the
  /// source tree's assets/, the build tree's generated assets, and an installed build's
  /// assets/ beside the executable's bin/ folder when it exists.
  static std::vector<std::filesystem::path> DefaultRoots();

  const std::vector<std::filesystem::path>& Roots() const { return roots_; }

  /// Full path of an asset, trying the name as given, then with each extension in order.
  std::optional<std::filesystem::path> Resolve(std::string_view name,
                                               std::initializer_list<std::string_view> extensions = {".json", ".txt"}) const;
  bool Exists(std::string_view name) const { return Resolve(name).has_value(); }

  /// Whole text of a text asset, or nothing (a missing asset is not logged: callers probe).
  std::optional<std::string> LoadText(std::string_view name) const;
  /// What a tool is named on its command line: the file at `name` when there is one, else the
  /// asset of that name; none, with `error` said, when neither reads.
  std::optional<std::string> LoadFileOrText(const std::string& name, std::string& error) const;

 private:
  std::vector<std::filesystem::path> roots_;
};

/// Records and catalogues are small; a file above this is refused unread.
inline constexpr std::uintmax_t kMaxTextFileBytes = std::uintmax_t{4} << 20;

/// The whole of the regular file at `path`, at most `maxBytes` long. Otherwise none, and `error`
/// says why in a few words ("is not a regular file", "is larger than 4194304 bytes", the
/// system's reason). Never throws, whatever the path (too long, a loop of links, a device).
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error,
                                        std::uintmax_t maxBytes = kMaxTextFileBytes);

/// Where a JSON reading failed: the asset's path and the reader's own message.
struct JsonError {
  std::string path;
  std::string message;
};

/// Parses `text` into a record of type T through nlohmann's from_json (records give every field
/// a default, so absent fields keep it). On a syntax error or a field of the wrong type the
/// result is a default-constructed T and `error` says why; nothing throws.
template <class T>
T ParseRecord(std::string_view text, std::string_view path, std::optional<JsonError>* error = nullptr) {
  try {
    return nlohmann::json::parse(text).get<T>();
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = JsonError{std::string(path), e.what()};
    return T{};
  }
}

/// Reads the record stored at asset `name`. A missing or malformed asset is logged, as
/// "<banner><path>: <reader's message>", and gives the record's defaults.
template <class T>
T LoadRecord(const Assets& assets, std::string_view name, std::string_view banner = "") {
  const std::optional<std::string> text = assets.LoadText(name);
  if (!text) {
    Log::Error(Concat(banner, name, ": no such asset"));
    return T{};
  }
  std::optional<JsonError> error;
  T record = ParseRecord<T>(*text, name, &error);
  if (error) Log::Error(Concat(banner, error->path, ": ", error->message));
  return record;
}

}  // namespace kf

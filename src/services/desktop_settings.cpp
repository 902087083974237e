/*
 * Looks up one text value in the settings file, opening and parsing it anew on each call, so an
 * edit is seen by the next read.
 */
#include "services/desktop_settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace kf {

std::optional<std::string> ReadDesktopSetting(const std::filesystem::path& dataDirectory, std::string_view key) {
  if (dataDirectory.empty()) return std::nullopt;
  const std::filesystem::path file = dataDirectory / kDesktopSettingsFile;
  std::ifstream in(file);
  if (!in) return std::nullopt;
  const nlohmann::json settings = nlohmann::json::parse(in, nullptr, false);
  if (settings.is_discarded() || !settings.is_object()) {
    Log::Error(Concat(file.string(), " is not a JSON object of settings; it is ignored"));
    return std::nullopt;
  }
  const auto found = settings.find(key);
  // A number or other non-text value reads as missing, without a log line.
  if (found == settings.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

}  // namespace kf

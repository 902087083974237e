#pragma once
// The desktop's deployment settings, kept in "settings.json" in the data directory: one JSON
// object of text values ({"remote-config": "https://...", "store-page": "https://..."}). A
// missing file or key reads as none; a file that is not such an object is logged and ignored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kf {

inline constexpr std::string_view kDesktopSettingsFile = "settings.json";

std::optional<std::string> ReadDesktopSetting(const std::filesystem::path& dataDirectory, std::string_view key);

}  // namespace kf

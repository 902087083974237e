#include "engine/assets/assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kf {
namespace {

/// Asset names are game data, never paths to elsewhere: no absolute names, no "..".
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path path{std::string(name)};
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self.parent_path();
}

}  // namespace

Assets::Assets(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::vector<std::filesystem::path> Assets::DefaultRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("KEEPFALL_ASSETS"); env && *env) {
    std::stringstream list(env);
    for (std::string root; std::getline(list, root, ':');)
      if (!root.empty()) roots.emplace_back(root);
    return roots;
  }
#ifdef KEEPFALL_SOURCE_ASSET_DIR
  roots.emplace_back(KEEPFALL_SOURCE_ASSET_DIR);
#endif
#ifdef KEEPFALL_GENERATED_ASSET_DIR
  roots.emplace_back(KEEPFALL_GENERATED_ASSET_DIR);
#endif
  // An installed build carries its assets beside its bin/ folder.
  if (const std::filesystem::path bin = ExecutableDirectory(); !bin.empty()) {
    const std::filesystem::path installed = bin.parent_path() / "assets";
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec) && std::ranges::find(roots, installed) == roots.end())
      roots.push_back(installed);
  }
  return roots;
}

std::optional<std::filesystem::path> Assets::Resolve(std::string_view name,
                                                     std::initializer_list<std::string_view> extensions) const {
  if (!IsSafeName(name)) return std::nullopt;
  std::error_code ec;
  for (const std::filesystem::path& root : roots_) {
    const std::filesystem::path exact = root / std::string(name);
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    for (std::string_view extension : extensions) {
      std::filesystem::path candidate = root / (std::string(name) + std::string(extension));
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Assets::LoadText(std::string_view name) const {
  const std::optional<std::filesystem::path> path = Resolve(name);
  if (!path) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace kf

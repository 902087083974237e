/*
 * Turns an asset name into a path under one of an ordered list of roots, and a path into text.
 * LoadText goes through Resolve and then ReadTextFile, while LoadFileOrText tries the name as a
 * plain path first and falls back to LoadText. Failures come back as an empty optional, with the
 * reason in an error string where the caller passes one. The roots are set once in the
 * constructor, and lookups leave them unchanged.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kf {
namespace {

/// Asset names are game data, never paths to elsewhere: no absolute names, no "..".
bool IsSafeName(std::string_view name) {
  // An empty name would resolve to the root folder itself, and joining an absolute name to a root
  // would discard the root.
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path path{std::string(name)};
  // The comparison is by path component, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  // This link is provided by Linux; where it cannot be read the result is an empty path, and
  // DefaultRoots then skips the installed assets.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path{} : self.parent_path();
}

}  // namespace

Assets::Assets(std::vector<std::filesystem::path> roots) : roots_(std::move(roots)) {}

std::vector<std::filesystem::path> Assets::DefaultRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("KEEPFALL_ASSETS"); env && *env) {
    // The list replaces the built-in roots rather than adding to them. Empty pieces are dropped,
    // so "a::b" gives the two roots a and b.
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
    // An executable in /opt/game/bin gives /opt/game/assets.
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
    // Both the exact name and the extensions are tried in one root before the next, so x.txt in
    // the first root wins over x.json in the second.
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
  std::string error;
  std::optional<std::string> text = ReadTextFile(*path, error);
  // A file that was found but cannot be read is worth logging, unlike a missing one.
  if (!text) Log::Error(Concat("Assets: ", path->string(), " ", error));
  return text;
}

std::optional<std::string> Assets::LoadFileOrText(const std::string& name, std::string& error) const {
  std::error_code ec;
  // A name the system cannot even look up (too long, a loop of links) is a file's problem to say.
  if (std::filesystem::exists(std::filesystem::path(name), ec) || ec) return ReadTextFile(name, error);
  // Only a name with no file behind it gets here: a folder of that name has already returned its
  // own error instead of falling back to an asset.
  if (std::optional<std::string> text = LoadText(name)) return text;
  error = "does not exist (as a file or an asset)";
  return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::string& error, std::uintmax_t maxBytes) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec) {
    error = ec == std::errc::no_such_file_or_directory ? "does not exist" : "cannot be read (" + ec.message() + ")";
    return std::nullopt;
  }
  // Checked before opening, because a pipe could block the open and a device might never end.
  if (!std::filesystem::is_regular_file(status)) {
    error = std::filesystem::is_directory(status) ? "is a folder, not a file" : "is not a regular file";
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot be opened";
    return std::nullopt;
  }
  // Read one byte past the cap, so a file that grows while it is read is still refused.
  std::string text;
  char buffer[1 << 16];
  // With the default cap, a file of exactly 4194304 bytes fills 64 chunks, goes round once more to
  // read nothing, and is accepted; one byte more makes 4194305 and is refused.
  while (file && text.size() <= maxBytes) {
    file.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
  }
  if (text.size() > maxBytes) {
    error = Concat("is larger than ", maxBytes, " bytes");
    return std::nullopt;
  }
  // The last short read sets the fail and end flags on every good file, so only bad() tells of a
  // real read error.
  if (file.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace kf

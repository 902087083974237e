#pragma once
// One running copy per save: a lock on "<save>.lock" held for as long as the game runs, so a
// second copy started on the same save is refused before play instead of playing a session
// that could never be saved. The lock goes with the process, even when it is killed.

#include <filesystem>
#include <optional>
#include <string>

namespace kf {

class SaveLock {
 public:
  /// Takes the lock of `saveFile`; none, with `error` said, when another process holds it or
  /// the lock file cannot be made.
  static std::optional<SaveLock> Take(const std::filesystem::path& saveFile, std::string& error);

  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  ~SaveLock();

 private:
  explicit SaveLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace kf

/*
 * Takes an exclusive flock on a file beside the save and ties it to an object's life: Take returns
 * the owner of the open descriptor, moves pass it on, and closing it gives up the lock.
 */
#include "engine/prefs/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace kf {

std::optional<SaveLock> SaveLock::Take(const std::filesystem::path& saveFile, std::string& error) {
  const std::filesystem::path lockFile = saveFile.string() + ".lock";
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "the lock file " + lockFile.string() + " cannot be made: " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close() may change errno, so the cause is kept for the message.
    const int reason = errno;
    ::close(fd);
    error = reason == EWOULDBLOCK ? "another Keepfall is already playing with the save " + saveFile.string() +
                                        "; close it first (or give this one its own --save-dir)"
                                  : "the save " + saveFile.string() + " cannot be locked: " + std::strerror(reason);
    return std::nullopt;
  }
  return SaveLock(fd);
}

// The source is left at -1, so its destructor does not close the descriptor now owned here.
SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kf

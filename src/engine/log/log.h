#pragma once
// The game's one log: info, error and "[DEBUG] - " trace lines to stderr and, once a data
// directory is known, to a log file there. Tests install a sink to read what was written.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace kf {

enum class LogLevel { Info, Error, Debug };

/// Concatenates any streamable values: Concat("level ", 3) == "level 3".
template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view line);
  static void Error(std::string_view line);
  /// Written with the "[DEBUG] - " prefix the game's traces carry.
  static void Debug(std::string_view line);
  /// An info line for the log file and the sink only: a library's own chatter, which would bury
  /// the game's lines on stderr.
  static void Quiet(std::string_view line);

  /// Appends every later line to `path` (created if needed); an empty path stops file logging.
  static void SetFile(const std::string& path);
  /// Mutes or restores the stderr copy (tools that print JSON keep stdout/stderr clean).
  static void SetStderrEnabled(bool enabled);
  static bool StderrEnabled();
  /// Installs an extra sink; returns the previous one so a scope can restore it.
  static Sink SetSink(Sink sink);

 private:
  static void Write(LogLevel level, std::string_view line, bool toStderr = true);
};

/// Keeps the stderr copy muted while it lives (a tool printing its report on stdout), then puts
/// back what it was.
class MutedStderr {
 public:
  MutedStderr() : was_(Log::StderrEnabled()) { Log::SetStderrEnabled(false); }
  ~MutedStderr() { Log::SetStderrEnabled(was_); }
  MutedStderr(const MutedStderr&) = delete;
  MutedStderr& operator=(const MutedStderr&) = delete;

 private:
  bool was_;
};

}  // namespace kf

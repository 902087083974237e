/*
 * Sends each line to stderr, a log file and a sink, as far as each is set up. The public calls all
 * end in Write or change the one shared LogState, which is read and changed under its mutex.
 */
#include "engine/log/log.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace kf {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool stderrEnabled = true;
  Log::Sink sink;
};

LogState& State() {
  // Built on first use, so other static objects can log while they are being constructed.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "[ERROR] ";
    case LogLevel::Debug: return "[DEBUG] - ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }
void Log::Debug(std::string_view line) { Write(LogLevel::Debug, line); }
void Log::Quiet(std::string_view line) { Write(LogLevel::Info, line, false); }

void Log::SetFile(const std::string& path) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // Closed first because opening a stream that already holds a file fails.
  state.file.close();
  if (!path.empty()) state.file.open(path, std::ios::app);
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

bool Log::StderrEnabled() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  return state.stderrEnabled;
}

Log::Sink Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::swap(state.sink, sink);
  return sink;
}

void Log::Write(LogLevel level, std::string_view line, bool toStderr) {
  LogState& state = State();
  Sink sink;
  {
    std::lock_guard lock(state.mutex);
    const char* prefix = Prefix(level);
    // The length is passed along because a string_view need not end in a NUL.
    if (toStderr && state.stderrEnabled) std::fprintf(stderr, "%s%.*s\n", prefix, int(line.size()), line.data());
    if (state.file.is_open()) {
      state.file << prefix << line << '\n';
      // Flushed per line so that a crash does not lose lines already logged.
      state.file.flush();
    }
    // Copied here and called after the lock is released, so a sink may itself log or replace the
    // sink without a deadlock.
    sink = state.sink;
  }
  if (sink) sink(level, line);
}

}  // namespace kf

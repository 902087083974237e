#pragma once
// Writes a play session as a journey while it is played: the setup first, then every pointer
// event the world's router is given and every back, pause and resume, each with the frame of
// the fixed clock it came at, and the game's state once a second. Every line is flushed as it
// is written, so a crash or a kill leaves a journey that replays up to its last event.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "journey/journey.h"

namespace kf {

class World;
struct AppEvents;

class JourneyRecorder {
 public:
  /// Frames between two state lines: one second.
  static constexpr int64_t kStateEveryFrames = 60;

  /// Starts `file` with `setup` and listens to `world` and `events` (both must outlive the
  /// recorder); null, with the reason in `error`, when the file cannot be written. `readState`
  /// is ReadGameState when empty.
  static std::unique_ptr<JourneyRecorder> Start(const std::filesystem::path& file, const JourneySetup& setup, World& world,
                                                AppEvents& events, std::string& error,
                                                std::function<GameStateSnapshot()> readState = {});
  ~JourneyRecorder();
  JourneyRecorder(const JourneyRecorder&) = delete;
  JourneyRecorder& operator=(const JourneyRecorder&) = delete;

  /// Called after every fixed step: writes the state line each second.
  void AfterFrame();
  /// Writes the closing quit and stops listening.
  void Finish();

 private:
  struct FileCloser { void operator()(std::FILE* file) const { std::fclose(file); } };
  JourneyRecorder(std::unique_ptr<std::FILE, FileCloser> file, World& world, std::function<GameStateSnapshot()> readState);
  void Listen(AppEvents& events);
  void Write(JourneyAction action, JourneyPoint point = {}, GameStateSnapshot state = {});
  void WriteText(const std::string& text);

  std::unique_ptr<std::FILE, FileCloser> file_;
  World& world_;
  std::function<GameStateSnapshot()> readState_;
  std::vector<Connection> connections_;
};

}  // namespace kf

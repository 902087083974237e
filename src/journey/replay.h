#pragma once
// Plays a journey's timeline into a running world, frame by frame: the loop calls RunDue before
// every fixed step (and once more after the last), and the replay queues pointer events, raises
// back, pause and resume, checks expectations and compares the recorded state lines. The first
// failed check ends it with the frame and the line.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "journey/journey.h"

namespace kf {

class World;
struct AppEvents;

struct ReplayHooks {
  /// The state compared with the recorded hash lines; ReadGameState when empty.
  std::function<GameStateSnapshot()> readState;
  /// Draws the world and writes a PNG; false with the reason when it cannot. Without it a
  /// screenshot line fails.
  std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;
};

struct ReplayFailure {
  int64_t frame = 0;
  int line = 0;
  std::string message;
};

class JourneyReplay {
 public:
  /// `journey`, `world` and `events` must outlive the replay. Log lines are watched from now on.
  JourneyReplay(const Journey& journey, World& world, AppEvents& events, ReplayHooks hooks = {});
  ~JourneyReplay();
  JourneyReplay(const JourneyReplay&) = delete;
  JourneyReplay& operator=(const JourneyReplay&) = delete;

  /// Runs every step due at the world's frame count; false once the journey is over (run to its
  /// end, quit, or failed), when the loop stops stepping.
  bool RunDue();

  const std::optional<ReplayFailure>& Failure() const { return failure_; }
  /// The number of state lines that matched.
  int StatesMatched() const { return statesMatched_; }
  /// "line 12, frame 340: the active scene is Home, not InGame".
  static std::string Describe(const ReplayFailure& failure);

 private:
  void Run(const JourneyStep& step);
  void Check(const JourneyStep& step, bool passed, std::string message);
  void CompareState(const JourneyStep& step);
  bool LogContains(const std::string& text);

  const Journey& journey_;
  World& world_;
  AppEvents& events_;
  ReplayHooks hooks_;
  size_t next_ = 0;
  bool over_ = false;
  int statesMatched_ = 0;
  std::optional<ReplayFailure> failure_;
  std::vector<std::string> logLines_;
  size_t logSearchFrom_ = 0;
  Log::Sink previousSink_;
};

}  // namespace kf

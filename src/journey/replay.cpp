/*
 * Runs the steps by a cursor that only moves forward: RunDue hands the due ones to Run, which
 * queues input, raises an app event or makes a check. A failed check and a quit set the same flag,
 * which stops the loop at once, so later steps stay unrun and the first failure is the one kept.
 * Log expectations search a copy of the log lines, gathered through a sink that the constructor
 * installs and the destructor takes out.
 */
#include "journey/replay.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/platform/app_events.h"
#include "journey/state_probe.h"

namespace kf {
namespace {

std::string StateText(const GameStateSnapshot& state) {
  return "scene " + state.scene + ", progress " + FormatHex(state.progress) + ", power " + (state.power ? std::to_string(*state.power) : "none") +
         ", random source " + FormatHex(state.random);
}

}  // namespace

JourneyReplay::JourneyReplay(const Journey& journey, World& world, AppEvents& events, ReplayHooks hooks)
    : journey_(journey), world_(world), events_(events), hooks_(std::move(hooks)) {
  if (!hooks_.readState) hooks_.readState = [this] { return ReadGameState(world_); };
  // Lines are passed on to the sink that was there before, so watching the log does not silence
  // it.
  previousSink_ = Log::SetSink([this](LogLevel level, std::string_view line) {
    logLines_.emplace_back(line);
    if (previousSink_) previousSink_(level, line);
  });
}

// Puts the earlier sink back over whatever is installed by now, so a sink set during the replay
// must be gone before this runs.
JourneyReplay::~JourneyReplay() { Log::SetSink(std::move(previousSink_)); }

bool JourneyReplay::RunDue() {
  // With steps at frames 10, 10 and 12, a call at count 10 runs the first two in file order and
  // leaves the cursor on the third. A step whose frame has already passed still runs.
  const int64_t frame = int64_t(world_.Time().frameCount);
  while (!over_ && next_ < journey_.steps.size() && journey_.steps[next_].frame <= frame) Run(journey_.steps[next_++]);
  if (next_ == journey_.steps.size()) over_ = true;
  return !over_;
}

void JourneyReplay::Run(const JourneyStep& step) {
  const Vec2 canvas = world_.SceneRoot().Transform().Size();
  using Kind = InputRouter::RawKind;
  switch (step.action) {
    case JourneyAction::Press: return world_.Input().Queue(Kind::Press, WorldPointOf(step.point, canvas));
    case JourneyAction::Move: return world_.Input().Queue(Kind::Move, WorldPointOf(step.point, canvas));
    case JourneyAction::Release: return world_.Input().Queue(Kind::Release, WorldPointOf(step.point, canvas));
    case JourneyAction::Back: return events_.onBack.Invoke();
    case JourneyAction::Pause: return events_.onPause.Invoke();
    case JourneyAction::Resume: return events_.onResume.Invoke();
    case JourneyAction::ExpectScene: {
      const std::string& active = world_.Scenes().ActiveName();
      return Check(step, active == step.text, "the active scene is " + active + ", not " + step.text);
    }
    case JourneyAction::ExpectLog:
      return Check(step, LogContains(step.text), "no log line since the last match contains '" + step.text + "'");
    case JourneyAction::Screenshot: {
      // This reason stands when no screenshot hook was given; a hook that fails can replace it
      // with its own.
      std::string error = "this replay cannot draw";
      const bool written = hooks_.screenshot && hooks_.screenshot(step.text, error);
      return Check(step, written, "the screenshot " + step.text + " was not written: " + error);
    }
    case JourneyAction::Hash: return CompareState(step);
    case JourneyAction::Quit:
      // As the window's close button: the app hears it is closing; the loop's owner then saves.
      events_.onQuit.Invoke();
      over_ = true;
      return;
  }
}

void JourneyReplay::Check(const JourneyStep& step, bool passed, std::string message) {
  if (passed) return;
  failure_ = ReplayFailure{int64_t(world_.Time().frameCount), step.line, std::move(message)};
  over_ = true;
}

void JourneyReplay::CompareState(const JourneyStep& step) {
  const GameStateSnapshot now = hooks_.readState();
  if (now == step.state) ++statesMatched_;
  Check(step, now == step.state,
        "the game parted from the recording within the last second: recorded " + StateText(step.state) + "; replayed " + StateText(now));
}

bool JourneyReplay::LogContains(const std::string& text) {
  for (size_t i = logSearchFrom_; i < logLines_.size(); ++i) {
    if (logLines_[i].find(text) == std::string::npos) continue;
    logSearchFrom_ = i + 1;
    return true;
  }
  return false;
}

std::string JourneyReplay::Describe(const ReplayFailure& failure) {
  return "line " + std::to_string(failure.line) + ", frame " + std::to_string(failure.frame) + ": " + failure.message;
}

}  // namespace kf

/*
 * Turns live input and app events into journey lines. The subscribed handlers build a step stamped
 * with the world's current frame count, format it and append it to the open file; state lines take
 * the same path when the loop calls AfterFrame. The file pointer also tells whether recording goes
 * on: once Finish has reset it, later writes do nothing. The handlers hold this object's address,
 * so it lives on the heap and cannot be copied.
 */
#include "journey/recorder.h"

#include <utility>

#include "core/utc_clock.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/platform/app_events.h"
#include "journey/state_probe.h"

namespace kf {

std::unique_ptr<JourneyRecorder> JourneyRecorder::Start(const std::filesystem::path& file, const JourneySetup& setup, World& world,
                                                        AppEvents& events, std::string& error,
                                                        std::function<GameStateSnapshot()> readState) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.string().c_str(), "wb"));
  if (!out) {
    error = "cannot write " + file.string();
    return nullptr;
  }
  if (!readState) readState = [&world] { return ReadGameState(world); };
  std::unique_ptr<JourneyRecorder> recorder(new JourneyRecorder(std::move(out), world, std::move(readState)));
  recorder->WriteText("# A play session recorded by keepfall play --record; replay it with keepfall replay.\n" + FormatSetup(setup));
  recorder->Listen(events);
  return recorder;
}

JourneyRecorder::JourneyRecorder(std::unique_ptr<std::FILE, FileCloser> file, World& world, std::function<GameStateSnapshot()> readState)
    : file_(std::move(file)), world_(world), readState_(std::move(readState)) {}

JourneyRecorder::~JourneyRecorder() = default;

void JourneyRecorder::Listen(AppEvents& events) {
  using Kind = InputRouter::RawKind;
  // The root's size is read at each event rather than kept from the start, so a canvas that
  // changes size in play does not skew later points.
  connections_.push_back(world_.Input().onQueued.Subscribe([this](Kind kind, Vec2 at) {
    const JourneyAction action = kind == Kind::Press ? JourneyAction::Press : kind == Kind::Move ? JourneyAction::Move : JourneyAction::Release;
    Write(action, JourneyPointOf(at, world_.SceneRoot().Transform().Size()));
  }));
  connections_.push_back(events.onBack.Subscribe([this] { Write(JourneyAction::Back); }));
  connections_.push_back(events.onPause.Subscribe([this] { Write(JourneyAction::Pause); }));
  connections_.push_back(events.onResume.Subscribe([this] { Write(JourneyAction::Resume); }));
}

void JourneyRecorder::AfterFrame() {
  const int64_t frame = int64_t(world_.Time().frameCount);
  // Counts 60, 120 and 180 give a state line, 61 to 119 none. The state is read only when a line
  // is due.
  if (file_ && frame % kStateEveryFrames == 0) Write(JourneyAction::Hash, {}, readState_());
}

void JourneyRecorder::Finish() {
  if (!file_) return;
  // The handlers go before the quit line is written, so no event can land after it.
  connections_.clear();
  Write(JourneyAction::Quit);
  file_.reset();
}

void JourneyRecorder::Write(JourneyAction action, JourneyPoint point, GameStateSnapshot state) {
  JourneyStep step;
  step.frame = int64_t(world_.Time().frameCount);
  step.action = action;
  step.point = point;
  step.state = std::move(state);
  WriteText(FormatStep(step));
}

void JourneyRecorder::WriteText(const std::string& text) {
  if (!file_) return;
  std::fwrite(text.data(), 1, text.size(), file_.get());
  std::fflush(file_.get());
}

}  // namespace kf

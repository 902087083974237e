/*
 * Drives the world in fixed frames and turns finger gestures into queued input events, each
 * followed by a frame that routes it, so a tap takes two frames. LogCapture swaps the log's sink
 * for its own lifetime, and ButtonsInBottomStrip compares world rectangles without stepping
 * anything.
 */
#include "support/test_world.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_placement.h"

namespace kf::test {

TestWorld::TestWorld() : world_(platform_.services) {}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(Clock::kFixedStep);
}

void TestWorld::StepSeconds(float seconds) {
  // The small allowance absorbs float rounding: a quotient a hair above 30 still gives 30 frames,
  // not 31.
  Step(int(std::ceil(seconds / Clock::kFixedStep - 1e-4f)));
}

void TestWorld::Press(Vec2 at) {
  world_.Input().Queue(InputRouter::RawKind::Press, at);
  Step();
}

void TestWorld::MoveTo(Vec2 at) {
  world_.Input().Queue(InputRouter::RawKind::Move, at);
  Step();
}

void TestWorld::Release(Vec2 at) {
  world_.Input().Queue(InputRouter::RawKind::Release, at);
  Step();
}

void TestWorld::Tap(Vec2 at) {
  Press(at);
  Release(at);
}

void TestWorld::Drag(Vec2 from, Vec2 to, int steps) {
  Press(from);
  for (int i = 1; i <= steps; ++i) MoveTo(Vec2::Lerp(from, to, float(i) / float(steps)));
  Release(to);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor must put the previous sink back.
  previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
  Log::SetSink(previous_);
  Log::SetStderrEnabled(true);
}

std::vector<std::string> ButtonsInBottomStrip(const Object& screen, float height, const Object* skip) {
  const Rect whole = WorldBounds(screen);
  std::vector<std::string> inside;
  for (const Button* button : screen.GetComponentsInChildren<Button>(true)) {
    const Object& object = button->GetObject();
    bool skipped = false;
    // The walk starts at the button itself, so a button that is `skip` is left out as well as
    // those below it.
    for (const Object* up = &object; up && !skipped; up = up->Parent()) skipped = up == skip;
    const Rect bounds = WorldBounds(object);
    // Both sides must reach the screen's size: a full-width bar of lesser height still counts.
    if (skipped || (bounds.size.x >= whole.size.x && bounds.size.y >= whole.size.y)) continue;
    if (bounds.min.y < whole.min.y + height) inside.push_back(object.Name());
  }
  return inside;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const std::string& line : lines_) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace kf::test

#include "support/test_world.h"

#include <cmath>

namespace kf::test {

TestWorld::TestWorld() : world_(platform_.services) {}

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(Clock::kFixedStep);
}

void TestWorld::StepSeconds(float seconds) {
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
  previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  Log::SetStderrEnabled(false);
}

LogCapture::~LogCapture() {
  Log::SetSink(previous_);
  Log::SetStderrEnabled(true);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const std::string& line : lines_) n += line.find(text) != std::string::npos;
  return n;
}

}  // namespace kf::test

/*
 * Turns elapsed steady-clock time into whole world steps, wraps each step in the caller's hooks,
 * then draws once for the batch. Between passes it carries the number of steps taken and `start`,
 * which moves later when the loop falls behind.
 */
#include "app/window_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/core/world.h"
#include "platform/sdl/sdl_platform.h"

namespace kf {

bool RunWindowLoop(SdlPlatform& platform, World& world, const WindowLoop& loop) {
  using SteadyClock = std::chrono::steady_clock;
  const double framesPerSecond = 60.0 * loop.speed;
  // Speed 1 allows 4 steps per draw, speed 2.5 allows 10.
  const int64_t mostPerDraw = std::max<int64_t>(4, int64_t(std::ceil(loop.speed * 4.0)));
  auto start = SteadyClock::now();
  int64_t stepped = 0;
  for (;;) {
    if (!platform.PumpEvents(world)) return true;
    const double elapsed = std::chrono::duration<double>(SteadyClock::now() - start).count();
    // Measured from the running total, so fractions of a frame carry over to the next pass.
    int64_t due = int64_t(elapsed * framesPerSecond) - stepped;
    // With 10 steps due at speed 1, `start` moves 6/60 s later and 4 steps run.
    if (due > mostPerDraw) {
      // Too far behind: drop the debt, keep the pace from here.
      start += std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(double(due - mostPerDraw) / framesPerSecond));
      due = mostPerDraw;
    }
    for (int64_t i = 0; i < due; ++i) {
      if (loop.beforeStep && !loop.beforeStep()) return false;
      world.Step(Clock::kFixedStep);
      ++stepped;
      if (loop.afterStep) loop.afterStep();
      if (loop.frames && int64_t(world.Time().frameCount) >= *loop.frames) return false;
    }
    if (due > 0) {
      platform.Render(world);
      platform.Present();
    } else {
      // A quarter of a frame, about 4 ms at speed 1, so waiting does not keep a core busy.
      std::this_thread::sleep_for(std::chrono::duration<double>(0.25 / framesPerSecond));
    }
  }
}

}  // namespace kf

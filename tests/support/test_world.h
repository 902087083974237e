#pragma once
// The headless test world: a World on null platform services and the fixed 1/60 s clock, with
// helpers to step frames, inject a finger, and find objects for assertions.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "platform/null/null_platform.h"

namespace kf::test {

class TestWorld {
 public:
  TestWorld();

  World& world() { return world_; }
  NullPlatform& platform() { return platform_; }
  Object& root() { return world_.SceneRoot(); }

  /// Runs `frames` fixed frames.
  void Step(int frames = 1);
  /// Runs whole fixed frames until at least `seconds` of real time have passed.
  void StepSeconds(float seconds);

  // A finger, in world units. Each call queues the event and runs one frame to route it.
  void Press(Vec2 at);
  void MoveTo(Vec2 at);
  void Release(Vec2 at);
  /// Press and release on the same point.
  void Tap(Vec2 at);
  /// Press at `from`, move to `to` in `steps` frames, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 8);

  Object* Find(std::string_view name) { return world_.FindObject(name, true); }
  Object* FindWithTag(std::string_view tag) { return world_.FindWithTag(tag); }

 private:
  NullPlatform platform_;
  World world_;
};

/// The buttons under `screen` (hidden ones too) reaching into the strip of `height` along the
/// bottom of its rectangle, by name, leaving out those under `skip` (its popups, say). A tap
/// catcher as big as the screen is no button a player aims at, and is left out too.
std::vector<std::string> ButtonsInBottomStrip(const Object& screen, float height, const Object* skip = nullptr);

/// Captures every log line written while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  /// True when some line contains `text`.
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace kf::test

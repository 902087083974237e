#pragma once
// What the game asks of the device beyond drawing and sound: network reachability, vibration,
// opening a link, the screen, sound output, and whether it runs in a development build. The SDL platform and
// the headless stand-ins in platform/null implement these.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/math/vec2.h"

namespace kf {

class Network {
 public:
  virtual ~Network() = default;
  virtual bool IsReachable() const = 0;
};

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  /// A pulse of `milliseconds`.
  virtual void Vibrate(int64_t milliseconds) = 0;
  /// The device's default pulse.
  virtual void VibrateDefault() = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

class Screen {
 public:
  virtual ~Screen() = default;
  /// Drawable size in pixels.
  virtual Vec2 SizePixels() const = 0;
  virtual void SetSleepAllowed(bool allowed) = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  virtual int TargetFrameRate() const = 0;
};

/// The device services of one run. Every member is set; `isEditor` is true only in --dev runs,
/// where rewarded offers are granted without an advert.
struct PlatformServices {
  std::unique_ptr<Network> network;
  std::unique_ptr<Vibrator> vibrator;
  std::unique_ptr<UrlOpener> urlOpener;
  std::unique_ptr<Screen> screen;
  std::unique_ptr<AudioBackend> audio;
  bool isEditor = false;
};

}  // namespace kf

#pragma once
// Headless stand-ins for the device services: scriptable in tests, quiet in tools and the
// simulator. Each records what the game asked of it.

#include <string>
#include <vector>

#include "engine/platform/platform_services.h"
#include "platform/null/null_audio.h"

namespace kf {

class NullNetwork final : public Network {
 public:
  bool IsReachable() const override { return reachable; }
  bool reachable = true;
};

class NullVibrator final : public Vibrator {
 public:
  void Vibrate(int64_t milliseconds) override { pulses.push_back(milliseconds); }
  void VibrateDefault() override { pulses.push_back(-1); }
  /// Every pulse asked for; -1 stands for the default pulse.
  std::vector<int64_t> pulses;
};

class NullUrlOpener final : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class NullScreen final : public Screen {
 public:
  Vec2 SizePixels() const override { return size; }
  void SetSleepAllowed(bool allowed) override { sleepAllowed = allowed; }
  void SetTargetFrameRate(int fps) override { targetFrameRate = fps; }
  int TargetFrameRate() const override { return targetFrameRate; }
  Vec2 size{1080.0f, 1920.0f};
  bool sleepAllowed = true;
  int targetFrameRate = 30;
};

/// A full set of null services, with typed access for tests.
struct NullPlatform {
  NullPlatform();
  PlatformServices services;
  NullNetwork& network;
  NullVibrator& vibrator;
  NullUrlOpener& urlOpener;
  NullScreen& screen;
  NullAudio& audio;
};

}  // namespace kf

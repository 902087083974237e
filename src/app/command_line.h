#pragma once
// The desktop program's command line: a command word, then that command's options. Each
// command reads its options from one table in command_line.cpp (shared options first), so a
// new option is one line there; a word no table knows is an error, never ignored.
//   keepfall [play] [--headless] [--frames N] [--size WxH] [--save-dir DIR] [--seed N] [--dev]
//   keepfall screenshot --out FILE.png [--scene NAME] [--frames N] [--size WxH]
//   keepfall play --record FILE.journey | keepfall replay FILE.journey [--headless] [--speed X]
// "--tuning KEY=VALUE" is taken out of every command's words before this (ApplyTuningOverrides).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kf {

struct WindowSize {
  int width = 0;
  int height = 0;
};

/// The largest window or screenshot side the renderer draws, in points.
inline constexpr int kMaxWindowSide = 4096;

struct CommandLine {
  std::string command = "play";
  std::vector<std::string> arguments;  ///< The files of a command that takes them (replay).
  bool headless = false;
  bool dev = false;
  bool ads = false;    ///< --ads: serve house adverts even without a window.
  bool noAds = false;  ///< --no-ads: the player's switch: no adverts at all.
  bool help = false;
  std::optional<int64_t> frames;
  std::optional<uint64_t> seed;
  std::optional<WindowSize> size;  ///< Window size in points (pixels of a screenshot).
  std::string scene;               ///< Scene to open instead of the first one.
  std::string out;                 ///< Where a screenshot is written.
  std::optional<std::string> saveDir;  ///< --save-dir as given; none when not given.
  std::string remoteConfig;            ///< --remote-config: where remote tuning is fetched from
  std::string record;                  ///< Where play writes the session as a journey.
  double speed = 1.0;                  ///< Game seconds per real second of a replay in the window.
  std::string error;  ///< Non-empty when the line could not be read.
};

CommandLine ParseCommandLine(const std::vector<std::string>& words);
std::string UsageText();
/// Takes every "--tuning KEY=VALUE" out of `words` and installs them for the run; false, with
/// the reason on stderr, at the first bad one.
bool ApplyTuningOverrides(std::vector<std::string>& words);

}  // namespace kf

#pragma once
// The desktop program's command line: a command word, then options.
//   keepfall [play] [--headless] [--frames N] [--size WxH] [--save-dir DIR] [--seed N] [--dev]
//   keepfall screenshot --out FILE.png [--scene NAME] [--frames N] [--size WxH]
//   (and for a window: [--renderer software|accelerated])

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kf {

struct WindowSize {
  int width = 0;
  int height = 0;
};

struct CommandLine {
  std::string command = "play";
  std::vector<std::string> arguments;  ///< Words after the command that are not options.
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
  std::string saveDir;
  std::string renderer;  ///< --renderer software|accelerated; empty picks the GPU's where there is one.
  std::string error;  ///< Non-empty when the line could not be read.
};

CommandLine ParseCommandLine(const std::vector<std::string>& words);
std::string UsageText();

}  // namespace kf

#include "app/command_line.h"

#include <charconv>

namespace kf {
namespace {

template <class Int>
bool ParseNumber(const std::string& text, Int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

/// "540x960": two whole numbers from 1 to 16384.
std::optional<WindowSize> ParseSize(const std::string& text) {
  const size_t cross = text.find('x');
  if (cross == std::string::npos) return std::nullopt;
  WindowSize size;
  if (!ParseNumber(text.substr(0, cross), size.width) || !ParseNumber(text.substr(cross + 1), size.height)) return std::nullopt;
  if (size.width < 1 || size.height < 1 || size.width > 16384 || size.height > 16384) return std::nullopt;
  return size;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  CommandLine line;
  bool commandSeen = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    auto value = [&](const char* option) -> const std::string* {
      if (i + 1 < words.size()) return &words[++i];
      line.error = std::string(option) + " needs a value";
      return nullptr;
    };
    if (word == "--help" || word == "-h") {
      line.help = true;
    } else if (word == "--headless") {
      line.headless = true;
    } else if (word == "--dev") {
      line.dev = true;
    } else if (word == "--ads") {
      line.ads = true;
    } else if (word == "--no-ads") {
      line.noAds = true;
    } else if (word == "--frames") {
      int64_t frames = 0;
      if (const std::string* v = value("--frames")) {
        if (ParseNumber(*v, frames) && frames >= 0) line.frames = frames;
        else line.error = "--frames takes a whole number of frames";
      }
    } else if (word == "--seed") {
      uint64_t seed = 0;
      if (const std::string* v = value("--seed")) {
        if (ParseNumber(*v, seed)) line.seed = seed;
        else line.error = "--seed takes a whole number";
      }
    } else if (word == "--size") {
      if (const std::string* v = value("--size")) {
        line.size = ParseSize(*v);
        if (!line.size) line.error = "--size takes WIDTHxHEIGHT, as 540x960";
      }
    } else if (word == "--scene") {
      if (const std::string* v = value("--scene")) line.scene = *v;
    } else if (word == "--out") {
      if (const std::string* v = value("--out")) line.out = *v;
    } else if (word == "--renderer") {
      if (const std::string* v = value("--renderer")) {
        line.renderer = *v;
        if (*v != "software" && *v != "accelerated") line.error = "--renderer takes software or accelerated";
      }
    } else if (word == "--save-dir") {
      if (const std::string* v = value("--save-dir")) line.saveDir = *v;
    } else if (!commandSeen && !word.starts_with("-")) {
      line.command = word;
      commandSeen = true;
    } else {
      line.arguments.push_back(word);
    }
    if (!line.error.empty()) break;
  }
  return line;
}

std::string UsageText() {
  return "Keepfall - a casual puzzle-battle game\n"
         "\n"
         "usage: keepfall [play] [options]\n"
         "       keepfall screenshot --out FILE.png [--scene NAME] [--frames N] [--size WxH]\n"
         "       keepfall levels check [--all | FILE...] [--assets DIR]\n"
         "       keepfall levels generate --seed N [--assets DIR]\n"
         "\n"
         "commands:\n"
         "  play             open the game's window (the default)\n"
         "  screenshot       draw N frames with no display and write the last one as a PNG\n"
         "  levels           prove the shipped levels winnable and list content faults, or\n"
         "                   rewrite the content from a seed\n"
         "\n"
         "options:\n"
         "  --headless       run without a window on the fixed 1/60 s clock\n"
         "  --frames N       quit after N frames, as closing the window does\n"
         "  --size WxH       window size (540x960 unless given)\n"
         "  --scene NAME     open this scene instead of the first one (screenshot)\n"
         "  --out FILE.png   where the screenshot goes\n"
         "  --save-dir DIR   keep saves and the log in DIR (else KEEPFALL_DATA_DIR, else the\n"
         "                   XDG data directory)\n"
         "  --renderer R     draw with SDL's software or accelerated renderer (the GPU's\n"
         "                   where the driver offers one, else software, unless given)\n"
         "  --seed N         seed the random source\n"
         "  --dev            development build switches (rewards without adverts)\n"
         "  --ads            serve the house adverts in headless runs too\n"
         "  --no-ads         serve no adverts at all\n"
         "  --help           this text\n"
         "\n"
         "keys in the window: F11 fullscreen, Escape back\n";
}

}  // namespace kf

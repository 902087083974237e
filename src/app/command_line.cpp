/*
 * Turns the program's words into a CommandLine and writes the help text, both from the same option
 * tables. Each table row pairs a flag and its help with a handler that stores the value and
 * returns an empty string, or returns a description of what it expected. ParseCommandLine picks
 * the command, then reads the remaining words against the shared table and that command's own.
 * ApplyTuningOverrides deals with --tuning, which no table holds, so it has to see the words
 * first. UsageText prints the tables, so a new row shows up in the help by itself.
 */
#include "app/command_line.h"

#include <cstdio>
#include <span>
#include <string_view>

#include "core/main_model.h"
#include "core/tuning_overrides.h"
#include "engine/cli/options.h"
#include "engine/log/log.h"

namespace kf {
namespace {

using Option = cli::Option<CommandLine>;

/// Frames of one run: at most a day at 60 frames a second.
constexpr int64_t kMaxFrames = 24 * 60 * 60 * 60;

/// "540x960": two whole numbers from 1 to kMaxWindowSide.
std::optional<WindowSize> ParseSize(std::string_view text) {
  // Splits at the first 'x': in "540x960" it is at 3, so the width is read from "540" and the
  // height from "960", which starts at 4.
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const auto width = cli::ParseWhole(text.substr(0, cross), 1, kMaxWindowSide);
  const auto height = cli::ParseWhole(text.substr(cross + 1), 1, kMaxWindowSide);
  if (!width || !height) return std::nullopt;
  // Narrowing to int loses nothing, since both sides were held to at most kMaxWindowSide.
  return WindowSize{int(*width), int(*height)};
}

std::string Set(bool& flag) {
  flag = true;
  return {};
}

// `what` names the expected value and comes back only when `value` is empty; the field then keeps
// what it had.
std::string SetText(std::string& field, std::string_view value, std::string_view what) {
  if (value.empty()) return std::string(what);
  field = std::string(value);
  return {};
}

// The bound works out at 5,184,000 frames, and 0 is accepted too.
constexpr Option kFrames{"--frames", "N", "quit after N frames, as closing the window does",
                         [](CommandLine& l, std::string_view v) { return cli::ReadWhole(v, 0, kMaxFrames, l.frames); }};
// A bad value leaves the size empty, just as if none was given, so only the returned text tells
// the two apart. The 4096 in that text is written by hand and has to follow kMaxWindowSide.
constexpr Option kSize{"--size", "WxH", "window size (540x960 unless given)", [](CommandLine& l, std::string_view v) {
                         l.size = ParseSize(v);
                         return l.size ? std::string() : "WIDTHxHEIGHT, each from 1 to 4096 (the largest the renderer draws)";
                       }};

// play and screenshot take these (and every command that joins kCommands).
constexpr Option kSharedOptions[] = {
    {"--help", "", "this text", [](CommandLine& l, std::string_view) { return Set(l.help); }},
    {"-h", "", "this text", [](CommandLine& l, std::string_view) { return Set(l.help); }},
    {"--save-dir", "DIR", "keep saves and the log in DIR (else KEEPFALL_DATA_DIR, else the XDG data directory)",
     [](CommandLine& l, std::string_view v) {
       if (v.empty()) return std::string("a folder (an empty one is no folder)");
       l.saveDir = std::string(v);
       return std::string();
     }},
    {"--seed", "N", "seed the random source", [](CommandLine& l, std::string_view v) {
       // The test is for whether a number was read, not for its value, so a seed of 0 counts as
       // given. The upper limit is 2^64 - 1.
       l.seed = cli::ParseUnsigned(v);
       return l.seed ? std::string() : "a whole number from 0 to 18446744073709551615";
     }},
    {"--dev", "", "development build switches (rewards without adverts)",
     [](CommandLine& l, std::string_view) { return Set(l.dev); }},
    {"--ads", "", "serve the house adverts in headless runs too",
     [](CommandLine& l, std::string_view) { return Set(l.ads); }},
    {"--no-ads", "", "serve no adverts at all",
     [](CommandLine& l, std::string_view) { return Set(l.noAds); }},
    {"--remote-config", "URL",
     "fetch remote tuning from URL (http, https, file:// or a path; else KEEPFALL_REMOTE_CONFIG, else "
     "\"remote-config\" in settings.json of the data directory)",
     [](CommandLine& l, std::string_view v) { return SetText(l.remoteConfig, v, "an address or a path"); }},
};

constexpr Option kRecord{"--record", "FILE", "write the session to FILE as a journey",
                         [](CommandLine& l, std::string_view v) { return SetText(l.record, v, "a file name"); }};
constexpr Option kRenderer{"--renderer", "R",
                           "draw with SDL's software or accelerated renderer (the GPU's where the driver offers one, "
                           "else software, unless given)",
                           [](CommandLine& l, std::string_view v) {
                             // The match is exact, so "Software" is refused and the field keeps
                             // its earlier value.
                             if (v != "software" && v != "accelerated") return std::string("software or accelerated");
                             l.renderer = std::string(v);
                             return std::string();
                           }};
constexpr Option kHeadless{"--headless", "", "run without a window on the fixed 1/60 s clock",
                           [](CommandLine& l, std::string_view) { return Set(l.headless); }};

constexpr Option kPlayOptions[] = {kHeadless, kFrames, kSize, kRecord, kRenderer};

// Replay has neither --frames nor --size, unlike play. The lower bound of --speed keeps out zero
// and negative speeds.
constexpr Option kReplayOptions[] = {
    kHeadless,
    kRecord,
    kRenderer,
    {"--speed", "X", "replay X times faster than real time in the window",
     [](CommandLine& l, std::string_view v) { return cli::ReadFinite(v, 0.01, 1000.0, l.speed); }},
};

// Scene and popup names are checked here only for being non-empty; whether such a scene or popup
// exists is not decided at this stage.
constexpr Option kScreenshotOptions[] = {
    {"--out", "FILE.png", "where the screenshot goes",
     [](CommandLine& l, std::string_view v) { return SetText(l.out, v, "a file name"); }},
    {"--scene", "NAME", "open this scene instead of the first one",
     [](CommandLine& l, std::string_view v) { return SetText(l.scene, v, "a scene name"); }},
    {"--popup", "TYPE", "open that popup (Skin, Setting, FreeSkinMeme...) once the scene has started",
     [](CommandLine& l, std::string_view v) { return SetText(l.popup, v, "a popup type"); }},
    kFrames,
    kSize,
};

// The span only views its option table, which must outlive the command; the tables here are
// namespace constants, so they do.
struct Command {
  std::string_view name;
  std::span<const Option> options;
  bool takesFiles = false;  ///< words without a dash are the command's files
};

// "levels" and "simulate" read their own options (main.cpp hands them the words).
constexpr Command kCommands[] = {
    {"play", kPlayOptions},
    {"screenshot", kScreenshotOptions},
    {"replay", kReplayOptions, true},
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& words) {
  CommandLine line;
  std::span<const std::string> rest(words);
  // A first word without a dash is the command. With "--frames 10" the default command stays and
  // both words are left for the options. An empty first word has no dash either, so it is taken as
  // a command name and ends in the error below.
  if (!rest.empty() && !rest.front().starts_with("-")) {
    line.command = rest.front();
    rest = rest.subspan(1);
  }
  // Stays null for a name outside kCommands. That includes "levels" and "simulate", so the caller
  // has to branch off to them before calling this.
  const Command* command = nullptr;
  for (const Command& known : kCommands)
    if (known.name == line.command) command = &known;
  if (!command) {
    line.error = "there is no command '" + line.command + "' (commands: play, screenshot, replay, levels, simulate)";
    return line;
  }
  // A null file list marks a command that takes no files. The result goes into line.error, and
  // options read before a failure may already be stored, so callers must check the error before
  // using other fields.
  line.error = cli::ParseOptions<CommandLine>(rest, {kSharedOptions, command->options}, line,
                                              command->takesFiles ? &line.arguments : nullptr,
                                              "keepfall " + line.command);
  return line;
}

// Returns false after printing the reason, in which case nothing has been installed or applied.
bool ApplyTuningOverrides(std::vector<std::string>& words) {
  std::vector<TuningOverride> overrides;
  std::string error;
  if (!TuningOverrides::Extract(words, overrides, error)) {
    std::fprintf(stderr, "keepfall: %s\n", error.c_str());
    return false;
  }
  // Install comes first because ApplyTo is handed only the tuning to change, not the overrides,
  // and so relies on the installed list.
  TuningOverrides::Install(overrides);
  TuningOverrides::ApplyTo(MainModel::tuning);
  for (const TuningOverride& entry : TuningOverrides::Installed())
    Log::Debug(Concat("Tuning ", entry.key, " = ", entry.value, " from the command line"));
  return true;
}

std::string UsageText() {
  std::string text =
      "Keepfall - a casual puzzle-battle game\n"
      "\n"
      "usage: keepfall [play] [options]\n"
      "       keepfall screenshot --out FILE.png [--scene NAME] [--popup TYPE] [--frames N] [--size WxH]\n"
      "       keepfall levels check [--all | FILE...] [--assets DIR]\n"
      "       keepfall levels generate --seed N [--assets DIR]\n"
      "       keepfall replay FILE.journey [--headless] [--save-dir DIR] [--speed X] [--record FILE]\n"
      "       keepfall simulate --level FILE --drops C:F,... (keepfall simulate --help)\n"
      "       keepfall simulate --mode arena|link|merge|halloween ... (each mode's own options)\n"
      "\n"
      "commands:\n"
      "  play             open the game's window (the default)\n"
      "  screenshot       draw N frames with no display and write the last one as a PNG\n"
      "  levels           prove the shipped levels winnable and list content faults, or\n"
      "                   rewrite the content from a seed\n"
      "  replay           play a journey (a recorded session or a script) on the fixed\n"
      "                   clock, in the window or --headless; fails on its first failed\n"
      "                   expectation or where it parts from the recording\n"
      "  simulate         play one level record headless and report each drop\n";
  // Only these option sections follow the tables. The usage lines and command summaries above are
  // plain text, so a new command or a changed option needs them edited as well.
  for (const Command& command : kCommands)
    text += "\n" + std::string(command.name) + " options:\n" + cli::OptionHelp<CommandLine>({command.options});
  text += "\noptions of play and screenshot:\n" + cli::OptionHelp<CommandLine>({kSharedOptions});
  // Written out by hand because --tuning has no row in an option table.
  text += "\nevery command also takes:\n"
          "  --tuning KEY=VALUE  fix one tuning value for the run, over the remote one (repeatable)\n";
  text += "\nkeys in the window: F11 fullscreen, Escape back\n";
  return text + "\ntuning keys, with their type and the default remote tuning registers:\n" + TuningOverrides::KeysHelp();
}

}  // namespace kf

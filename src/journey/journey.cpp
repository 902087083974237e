/*
 * Turns a written journey into setup values and a list of steps, each tied to a frame, and writes
 * both back as text. The parser takes one line at a time: setup commands fill JourneySetup and are
 * refused once the timeline has begun, while timeline commands append steps through Add, which
 * moves the running frame on. A bad line is recorded with its number and reading continues, so one
 * pass collects the errors of the whole text. The Format functions use the parser's own commands.
 */
#include "journey/journey.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/utc_clock.h"

namespace kf {
namespace {

/// Frames of `seconds` on the fixed clock, rounded to the nearest.
int64_t FramesOf(double seconds) { return std::llround(seconds * 60.0); }

// Carriage returns count as blanks, so files with Windows line ends read the same. Text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// Splits at the first blank: the word and what follows it, trimmed.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view text) {
  const size_t blank = text.find_first_of(" \t");
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), Trim(text.substr(blank))};
}

// FirstWord trims what follows each word, so several blanks in a row produce no empty words. The
// views point into the caller's text and must not outlive it.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (!text.empty()) {
    auto [word, rest] = FirstWord(text);
    words.push_back(word);
    text = rest;
  }
  return words;
}

// Accepts a number only if it uses up the whole text: "12x", "+5" and an empty text fail, and so
// does a value too large for the type.
template <class Number>
bool ReadWhole(std::string_view text, Number& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool ReadDecimal(std::string_view text, double& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also reads "inf" and "nan", which would make no sense as a point or a duration,
  // hence the last test.
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

std::optional<int64_t> ReadUtc(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char tail = 0;
  // sscanf needs a terminated string, which a view does not promise.
  const std::string copy(text);
  // The extra %c is there to fail: if anything follows the Z, seven fields are read instead of
  // six.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%c", &year, &month, &day, &hour, &minute, &second, &tail) != 6) return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return UtcClock::TicksOf(year, month, day, hour, minute, second);
}

// Gives the command word for each action. There is none for tap, hold or drag, as the parser
// breaks these into press, move and release.
const char* ActionWord(JourneyAction action) {
  switch (action) {
    case JourneyAction::Press: return "press";
    case JourneyAction::Move: return "move";
    case JourneyAction::Release: return "release";
    case JourneyAction::Back: return "back";
    case JourneyAction::Pause: return "pause";
    case JourneyAction::Resume: return "resume";
    case JourneyAction::ExpectScene: return "expect-scene";
    case JourneyAction::ExpectLog: return "expect-log";
    case JourneyAction::Screenshot: return "screenshot";
    case JourneyAction::Hash: return "hash";
    case JourneyAction::Quit: return "quit";
  }
  return "";
}

/// Reads a journey line by line, keeping the timeline's frame as it goes.
class Parser {
 public:
  ParsedJourney Run(std::string_view text) {
    // Running up to and including the text's size reads a last line without a line break. After a
    // final line break it reads one more, empty line, which adds nothing.
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find('\n', start), text.size());
      ++line_;
      ReadLine(text.substr(start, end - start));
      start = end + 1;
    }
    return std::move(result_);
  }

 private:
  void ReadLine(std::string_view raw) {
    std::string_view text = raw;
    // A '#' starts a comment except on a save-text line, where it may belong to the quoted value.
    if (!Trim(text).starts_with("save-text")) text = text.substr(0, text.find('#'));
    text = Trim(text);
    if (text.empty()) return;
    std::optional<int64_t> at;
    if (text.starts_with('@')) {
      auto [word, rest] = FirstWord(text);
      int64_t frame = 0;
      if (!ReadWhole(word.substr(1), frame) || frame < 0) return Fail("'" + std::string(word) + "' is not a frame: write @ and a whole number, as @120");
      // Compared with the last step, not with the running frame, so a mark may go back into a
      // wait. After a press at frame 10 and "wait 1" the running frame is 71, yet @20 is accepted.
      if (frame < lastFrame_) return Fail("frame " + std::to_string(frame) + " comes before frame " + std::to_string(lastFrame_) + " of an earlier line");
      at = frame;
      text = rest;
    }
    auto [command, rest] = FirstWord(text);
    if (IsSetupCommand(command)) return ReadSetup(command, rest, at.has_value());
    // A mark moves the running frame itself, so the unmarked lines after it count on from there.
    if (at) next_ = *at;
    ReadTimeline(command, rest);
  }

  static bool IsSetupCommand(std::string_view command) {
    static constexpr std::string_view kSetup[] = {"seed", "tuning", "utc", "ads", "fresh-save", "save-int", "save-text"};
    return std::find(std::begin(kSetup), std::end(kSetup), command) != std::end(kSetup);
  }

  void ReadSetup(std::string_view command, std::string_view rest, bool atFrame) {
    // Setup describes the state before frame 0, so neither a frame mark nor an earlier timeline
    // command may come before it.
    if (atFrame || timelineStarted_) return Fail(std::string(command) + " sets how the game starts: put it before the first line that runs frames");
    JourneySetup& setup = result_.journey.setup;
    const std::vector<std::string_view> words = Words(rest);
    if (command == "seed") {
      uint64_t seed = 0;
      if (words.size() != 1 || !ReadWhole(words[0], seed)) return Fail("seed takes one whole number");
      setup.seed = seed;
    } else if (command == "tuning") {
      // Splits at the first '=', so A=b=c has the value "b=c". The value may be empty, the key may
      // not.
      const size_t equals = rest.find('=');
      if (words.size() != 1 || equals == std::string_view::npos || equals == 0) return Fail("tuning takes KEY=VALUE, as LEVEL_SHOW_PIGGY_BANK=1");
      setup.tuning.push_back({line_, std::string(rest.substr(0, equals)), std::string(rest.substr(equals + 1))});
    } else if (command == "utc") {
      const std::optional<int64_t> ticks = words.size() == 1 ? ReadUtc(words[0]) : std::nullopt;
      if (!ticks) return Fail("utc takes a UTC time as 2026-01-05T10:00:00Z");
      setup.utcTicks = ticks;
    } else if (command == "ads") {
      if (words.size() != 1 || (words[0] != "on" && words[0] != "off")) return Fail("ads takes on or off");
      setup.ads = words[0] == "on";
    } else if (command == "fresh-save") {
      if (!words.empty()) return Fail("fresh-save takes nothing after it");
      setup.freshSave = true;
    } else if (command == "save-int") {
      int32_t number = 0;
      if (words.size() != 2 || !ReadWhole(words[1], number)) return Fail("save-int takes a key and a whole number");
      setup.save.push_back({std::string(words[0]), number, {}});
      // A stored value implies a fresh save, so a journey need not ask for both.
      setup.freshSave = true;
    } else {
      auto [key, value] = FirstWord(rest);
      // With exceptions turned off, malformed JSON gives a discarded value. That is not a string,
      // so it ends in the same error as a number would.
      const nlohmann::json text = nlohmann::json::parse(value, nullptr, false);
      if (key.empty() || !text.is_string()) return Fail("save-text takes a key and a quoted text, as save-text skin \"3\"");
      setup.save.push_back({std::string(key), std::nullopt, text.get<std::string>()});
      setup.freshSave = true;
    }
  }

  // Each command checks its arguments before the first Add, so a line that fails leaves no partial
  // steps. It still counts as the start of the timeline.
  void ReadTimeline(std::string_view command, std::string_view rest) {
    timelineStarted_ = true;
    const std::vector<std::string_view> words = Words(rest);
    std::vector<double> numbers;
    // Reads every word as a number before comparing the count. point and the indexes into numbers
    // are valid only after this has returned true.
    const auto readNumbers = [&](size_t count) {
      numbers.assign(words.size(), 0.0);
      for (size_t i = 0; i < words.size(); ++i)
        if (!ReadDecimal(words[i], numbers[i])) return false;
      return words.size() == count;
    };
    const auto point = [&](size_t i) { return JourneyPoint{numbers[i], numbers[i + 1]}; };
    const auto seconds = [&](double s) { return s >= 0.0; };
    using A = JourneyAction;
    if (command == "wait") {
      if (!readNumbers(1) || !seconds(numbers[0])) return Fail("wait takes seconds, as wait 1.5");
      // A wait adds no step, it only moves the running frame: "wait 1.5" adds 90.
      next_ += FramesOf(numbers[0]);
    } else if (command == "wait-frames") {
      int64_t frames = 0;
      if (words.size() != 1 || !ReadWhole(words[0], frames) || frames < 0) return Fail("wait-frames takes a whole number of frames");
      next_ += frames;
    } else if (command == "press" || command == "move" || command == "release") {
      if (!readNumbers(2)) return Fail(std::string(command) + " takes a point: X Y");
      Add(command == "press" ? A::Press : command == "move" ? A::Move : A::Release, 1, point(0));
    } else if (command == "tap") {
      if (!readNumbers(2)) return Fail("tap takes a point: X Y");
      // A tap at frame N presses at N and releases at N + 1; the next unmarked command runs at N +
      // 2.
      Add(A::Press, 1, point(0));
      Add(A::Release, 1, point(0));
    } else if (command == "hold") {
      if (!readNumbers(3) || !seconds(numbers[2])) return Fail("hold takes a point and seconds: X Y SECONDS");
      // At least one frame, so that even "hold X Y 0" releases after the press and not in the same
      // frame. Half a second puts the release 30 frames after the press.
      Add(A::Press, std::max<int64_t>(1, FramesOf(numbers[2])), point(0));
      Add(A::Release, 1, point(0));
    } else if (command == "drag") {
      if (!readNumbers(5) || !seconds(numbers[4])) return Fail("drag takes two points and seconds: X1 Y1 X2 Y2 SECONDS");
      const JourneyPoint from = point(0), to = point(2);
      const int64_t frames = std::max<int64_t>(1, FramesOf(numbers[4]));
      Add(A::Press, 1, from);
      // One move for each frame, starting after the press. A drag of 0.05 seconds has three
      // frames: press at N, moves at N + 1 to N + 3 covering one, two and three thirds of the way,
      // release at N + 4.
      for (int64_t i = 1; i <= frames; ++i) {
        const double t = double(i) / double(frames);
        Add(A::Move, 1, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
      Add(A::Release, 1, to);
    } else if (command == "back" || command == "pause" || command == "resume" || command == "quit") {
      if (!words.empty()) return Fail(std::string(command) + " takes nothing after it");
      Add(command == "back" ? A::Back : command == "pause" ? A::Pause : command == "resume" ? A::Resume : A::Quit, 1);
    } else if (command == "expect-scene") {
      if (words.size() != 1) return Fail("expect-scene takes one scene name");
      // Checks advance by 0 frames, so the next unmarked command shares their frame.
      Add(A::ExpectScene, 0, {}, std::string(words[0]));
    } else if (command == "expect-log" || command == "screenshot") {
      if (rest.empty()) return Fail(std::string(command) + (command == "screenshot" ? " takes a file: FILE.png" : " takes the text to find"));
      Add(command == "screenshot" ? A::Screenshot : A::ExpectLog, 0, {}, std::string(rest));
    } else if (command == "hash") {
      GameStateSnapshot state;
      int32_t power = 0;
      // The word count is tested first, which keeps the indexes after it in range. A "-" leaves
      // power unset, which is different from a power of 0.
      const bool read = words.size() == 4 && ReadHex(words[1], state.progress) && (words[2] == "-" || ReadWhole(words[2], power)) &&
                        ReadHex(words[3], state.random);
      if (!read) return Fail("hash takes the scene, the progress in hex, the hero's power (or -) and the random source in hex");
      state.scene = words[0];
      if (words[2] != "-") state.power = power;
      Add(A::Hash, 0, {}, {}, std::move(state));
    } else {
      Fail("'" + std::string(command) + "' is not a journey command");
    }
  }

  // Takes bare digits: "0x1f" fails because reading stops at the x.
  static bool ReadHex(std::string_view text, uint64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
  }

  // The one place where steps are added. lastFrame_ follows steps and not waits, and since
  // advances are not negative and earlier marks are refused, the steps stay in frame order.
  void Add(JourneyAction action, int64_t advance, JourneyPoint point = {}, std::string text = {}, GameStateSnapshot state = {}) {
    result_.journey.steps.push_back({next_, line_, action, point, std::move(text), std::move(state)});
    lastFrame_ = next_;
    next_ += advance;
  }

  void Fail(std::string message) { result_.errors.push_back({line_, std::move(message)}); }

  ParsedJourney result_;
  int line_ = 0;
  int64_t next_ = 0;       ///< the frame an unmarked command runs at
  int64_t lastFrame_ = 0;  ///< the frame of the last step added
  bool timelineStarted_ = false;
};

}  // namespace

ParsedJourney ParseJourney(std::string_view text) { return Parser().Run(text); }

ParsedJourney LoadJourney(const std::filesystem::path& file) {
  // Binary mode leaves the line ends as they are in the file; Trim removes the carriage returns
  // later.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ParsedJourney failed;
    failed.errors.push_back({0, "cannot read the file"});
    return failed;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The parser's views point into this temporary string, which lives until the call returns; the
  // steps and settings keep copies.
  return ParseJourney(text.str());
}

std::string FormatErrors(const std::filesystem::path& file, const std::vector<JourneyError>& errors) {
  std::string out;
  for (const JourneyError& error : errors) out += file.string() + ":" + std::to_string(error.line) + ": " + error.message + "\n";
  return out;
}

// Journey points count from the canvas's top left corner with y going down, world points from its
// centre with y going up. On a canvas of 1080 by 1920, world (0, 0) becomes (540, 960) and world
// (-540, 960) becomes (0, 0).
JourneyPoint JourneyPointOf(Vec2 world, Vec2 canvasSize) {
  return {double(world.x) + double(canvasSize.x) * 0.5, double(canvasSize.y) * 0.5 - double(world.y)};
}

Vec2 WorldPointOf(JourneyPoint point, Vec2 canvasSize) {
  // In float, as the letterbox maps the window: a point the window made comes back exactly.
  const Vec2 half = canvasSize * 0.5f;
  return {float(point.x) - half.x, half.y - float(point.y)};
}

std::string FormatNumber(double value) {
  char buffer[32];
  // Without a precision, to_chars writes the shortest text that reads back as the same double, so
  // a point survives being written and parsed.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : "0";
}

std::string FormatHex(uint64_t value) {
  // Sixteen digits, padded with zeros, and the terminator: 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::string FormatUtc(int64_t ticks) {
  using namespace std::chrono;
  // The division drops any part of a second, as the written form has no place for it.
  const sys_seconds instant{seconds{(ticks - UtcClock::kUnixEpochTicks) / UtcClock::kTicksPerSecond}};
  // Rounding down to the day gives the date; what remains of the instant is the time of day.
  const sys_days day = floor<days>(instant);
  const year_month_day date{day};
  const hh_mm_ss time{instant - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()), unsigned(date.month()), unsigned(date.day()),
                int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()));
  return text;
}

std::string FormatSetup(const JourneySetup& setup) {
  std::string out;
  if (setup.seed) out += "seed " + std::to_string(*setup.seed) + "\n";
  for (const JourneySetting& tuning : setup.tuning) out += "tuning " + tuning.key + "=" + tuning.value + "\n";
  if (setup.utcTicks) out += "utc " + FormatUtc(*setup.utcTicks) + "\n";
  // Written in either case, so the text does not depend on the default.
  out += setup.ads ? "ads on\n" : "ads off\n";
  if (setup.freshSave) out += "fresh-save\n";
  for (const SavedValue& value : setup.save) {
    if (value.number) out += "save-int " + value.key + " " + std::to_string(*value.number) + "\n";
    else out += "save-text " + value.key + " " + nlohmann::json(value.text).dump() + "\n";
  }
  return out;
}

// Each step carries its own frame mark, as in "@120 press 540 960", so no waits have to be written
// between them.
std::string FormatStep(const JourneyStep& step) {
  std::string out = "@" + std::to_string(step.frame) + " " + ActionWord(step.action);
  switch (step.action) {
    case JourneyAction::Press:
    case JourneyAction::Move:
    case JourneyAction::Release:
      out += " " + FormatNumber(step.point.x) + " " + FormatNumber(step.point.y);
      break;
    case JourneyAction::ExpectScene:
    case JourneyAction::ExpectLog:
    case JourneyAction::Screenshot:
      out += " " + step.text;
      break;
    case JourneyAction::Hash:
      // Follows the order the hash command reads: scene, progress, power or "-", random source.
      out += " " + step.state.scene + " " + FormatHex(step.state.progress) + " " + (step.state.power ? std::to_string(*step.state.power) : "-") + " " +
             FormatHex(step.state.random);
      break;
    // Back, pause, resume and quit have nothing after the word.
    default:
      break;
  }
  return out + "\n";
}

}  // namespace kf

#pragma once
// A journey: a play session as plain text, one command a line, "#" starting a comment. The
// setup lines (seed, tuning, utc, ads, fresh-save, save-int, save-text) say how the game starts
// and come before anything that runs frames; the rest is a timeline on the fixed 1/60 s clock.
//
//   seed 42                      the random source's seed
//   tuning KEY=VALUE             a tuning value, by its remote key
//   utc 2026-01-05T10:00:00Z     the calendar's start; it then runs with the game's clock
//   ads on | off                 house adverts are served (off unless said)
//   fresh-save                   the game starts from an empty save, not the save folder's
//   save-int KEY N               ... holding these values (a recording writes its whole save)
//   save-text KEY "TEXT"
//   wait SECONDS | wait-frames N
//   press X Y | move X Y | release X Y | tap X Y | hold X Y SECONDS | drag X1 Y1 X2 Y2 SECONDS
//   back | pause | resume        the back key; the app going to the background and back
//   expect-scene NAME            the active scene is NAME
//   expect-log TEXT              a log line since the last one matched contains TEXT
//   screenshot FILE.png
//   hash SCENE PROGRESS POWER RANDOM   the game's state as the recording saw it (state_probe.h)
//   quit                         closes the app as the window's close button does
//
// Any command of the timeline may start with "@N": it runs once N frames have run (a recording
// writes every line this way). Points are canvas units of the 1080 x 1920 reference, from its
// top-left corner, y down. The whole file is read, and every fault reported with its line,
// before any of it runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec2.h"

namespace kf {

struct JourneySetting {
  int line = 0;
  std::string key;
  std::string value;
};

struct SavedValue {
  std::string key;
  std::optional<int32_t> number;  ///< save-int; save-text when empty
  std::string text;
};

/// How the game starts.
struct JourneySetup {
  std::optional<uint64_t> seed;
  std::vector<JourneySetting> tuning;
  std::optional<int64_t> utcTicks;  ///< UtcClock ticks
  bool ads = false;
  /// The game starts from `save` alone instead of the save folder's own progress.
  bool freshSave = false;
  std::vector<SavedValue> save;
};

/// What one moment of the timeline does.
enum class JourneyAction { Press, Move, Release, Back, Pause, Resume, ExpectScene, ExpectLog, Screenshot, Hash, Quit };

/// The game's state as a recording saw it, or a replay sees it.
struct GameStateSnapshot {
  std::string scene;
  uint64_t progress = 0;
  std::optional<int32_t> power;  ///< the hero's, in a level
  uint64_t random = 0;           ///< where the random source stands
  friend bool operator==(const GameStateSnapshot&, const GameStateSnapshot&) = default;
};

/// A point in journey units: canvas units of the 1080 x 1920 reference from its top-left corner.
struct JourneyPoint {
  double x = 0.0;
  double y = 0.0;
};

struct JourneyStep {
  int64_t frame = 0;  ///< runs once this many frames have run
  int line = 0;       ///< the line of the file it comes from
  JourneyAction action = JourneyAction::Quit;
  JourneyPoint point;  ///< pointer actions
  std::string text;   ///< scene, log text or file
  GameStateSnapshot state;
};

struct Journey {
  JourneySetup setup;
  std::vector<JourneyStep> steps;  ///< in the order they run; frames never go back
};

struct JourneyError {
  int line = 0;
  std::string message;
};

struct ParsedJourney {
  Journey journey;
  std::vector<JourneyError> errors;  ///< every fault found, in line order
  bool Ok() const { return errors.empty(); }
};

ParsedJourney ParseJourney(std::string_view text);
/// ParseJourney on a file's text; a file that cannot be read is one error on line 0.
ParsedJourney LoadJourney(const std::filesystem::path& file);
/// "file:12: what is wrong", one a line.
std::string FormatErrors(const std::filesystem::path& file, const std::vector<JourneyError>& errors);

/// Journey points and the world's canvas (centred, y up) of a root `canvasSize`. A world point
/// made from a corner point as the letterbox makes it (corner minus half the canvas, in float)
/// goes to a journey point and back as exactly the float the game saw.
JourneyPoint JourneyPointOf(Vec2 world, Vec2 canvasSize);
Vec2 WorldPointOf(JourneyPoint point, Vec2 canvasSize);

// ---- Writing, as the recorder does ----------------------------------------------------------------
/// The shortest text that reads back as exactly `value`.
std::string FormatNumber(double value);
/// 16 hex digits.
std::string FormatHex(uint64_t value);
/// "2026-01-05T10:00:00Z" from UtcClock ticks (whole seconds).
std::string FormatUtc(int64_t ticks);
/// The setup lines of `setup`, each ending in a newline.
std::string FormatSetup(const JourneySetup& setup);
/// One timeline line with its "@frame", ending in a newline.
std::string FormatStep(const JourneyStep& step);

}  // namespace kf

#include "app/journey_commands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "app/command_line.h"
#include "app/commands.h"
#include "app/scenes.h"
#include "app/window_loop.h"
#include "core/game.h"
#include "core/tuning_overrides.h"
#include "core/utc_clock.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/ui/canvas_scaler.h"
#include "journey/journey.h"
#include "journey/recorder.h"
#include "journey/replay.h"
#include "journey/session.h"
#include "platform/null/null_platform.h"
#include "platform/sdl/sdl_platform.h"

namespace kf {
namespace {

/// A save folder of its own for a replay given none, so a replay never touches the player's
/// progress; removed with everything in it.
class ScratchSaveFolder {
 public:
  ScratchSaveFolder() {
    std::random_device entropy;
    path_ = std::filesystem::temp_directory_path() / ("keepfall-replay-" + std::to_string(entropy()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchSaveFolder() {
    Log::SetFile("");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchSaveFolder(const ScratchSaveFolder&) = delete;
  ScratchSaveFolder& operator=(const ScratchSaveFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::filesystem::path SaveFileIn(const std::filesystem::path& folder) { return folder / kSaveFileName; }

/// The folder a replay's saves go to, as the game resolves it.
std::filesystem::path SaveFolder(const std::string& folder) {
  std::string error;
  return ResolveDataDirectory(folder, error).value_or(std::filesystem::path(folder));
}

/// The setup of a session about to be recorded: its seed, its start on the calendar, its
/// adverts and the save it starts from.
JourneySetup RecordingSetup(const CommandLine& line, const PreferenceStore& store) {
  JourneySetup setup;
  setup.seed = line.seed ? *line.seed : uint64_t(std::random_device{}());
  const int64_t now = UtcClock::NowTicks();
  setup.utcTicks = now - now % UtcClock::kTicksPerSecond;
  setup.ads = !line.noAds;
  for (const TuningOverride& tuning : TuningOverrides::Installed()) setup.tuning.push_back({0, tuning.key, tuning.value});
  setup.freshSave = true;
  setup.save = SnapshotSave(store);
  return setup;
}

/// The setup a replay runs with, written out whole: its seed and calendar start stated even
/// where the journey left them to their defaults, and the save it starts from.
JourneySetup SetupAsPlayed(JourneySetup setup, const std::string& saveFolder) {
  if (!setup.seed) setup.seed = Random::kDefaultSeed;
  if (!setup.utcTicks) setup.utcTicks = kDefaultJourneyUtcTicks;
  setup.freshSave = true;
  setup.save = SnapshotSave(PreferenceStore(SaveFileIn(SaveFolder(saveFolder))));
  return setup;
}

/// Draws a world offscreen for the screenshots of a headless replay, opened at the first one.
class OffscreenDrawer {
 public:
  bool Shoot(World& world, const std::filesystem::path& file, std::string& error) {
    if (!platform_) {
      SdlPlatformOptions options;
      options.offscreen = true;
      options.vsync = false;
      options.sound = false;
      platform_ = SdlPlatform::Open(options, error);
      if (!platform_) return false;
    }
    platform_->Render(world);
    error = "see the log";
    return platform_->SavePng(file);
  }

 private:
  std::unique_ptr<SdlPlatform> platform_;
};

/// The journey in `file`, or none when it does not read (every fault listed on stderr).
std::optional<Journey> ReadJourney(const std::string& file) {
  ParsedJourney parsed = LoadJourney(file);
  for (JourneyError& error : CheckTuning(parsed.journey.setup)) parsed.errors.push_back(std::move(error));
  std::stable_sort(parsed.errors.begin(), parsed.errors.end(), [](const JourneyError& a, const JourneyError& b) { return a.line < b.line; });
  if (parsed.Ok()) return std::move(parsed.journey);
  std::fprintf(stderr, "%s", FormatErrors(file, parsed.errors).c_str());
  return std::nullopt;
}

/// Sets up what the game starts from for a replay of `setup` (the save in `saveFolder`, the
/// seed) and returns the command line the game is registered with: that folder, the journey's
/// adverts.
CommandLine StartingConditions(const CommandLine& line, const JourneySetup& setup, const std::string& saveFolder) {
  CommandLine game = line;
  game.saveDir = saveFolder;
  game.ads = setup.ads;
  game.noAds = !setup.ads;
  if (setup.freshSave) {
    PreferenceStore store(SaveFileIn(SaveFolder(saveFolder)));
    RestoreSave(store, setup.save);
  }
  if (setup.seed) Rng().Seed(*setup.seed);
  return game;
}

/// Steps `world` through the replay: in `window` at its pace, or headless as fast as it runs.
/// True when the window was closed first.
bool StepThrough(JourneyReplay& replay, World& world, SdlPlatform* window, double speed, JourneyRecorder* recorder) {
  const auto afterStep = [recorder] {
    if (recorder) recorder->AfterFrame();
  };
  if (!window) {
    while (replay.RunDue()) {
      world.Step(Clock::kFixedStep);
      afterStep();
    }
    return false;
  }
  WindowLoop loop;
  loop.speed = speed;
  loop.beforeStep = [&] { return replay.RunDue(); };
  loop.afterStep = afterStep;
  return RunWindowLoop(*window, world, loop);
}

int ReportReplay(const std::string& file, const JourneyReplay& replay, World& world, bool windowClosed) {
  if (const auto& failure = replay.Failure()) {
    std::fprintf(stderr, "keepfall replay: %s: %s\n", file.c_str(), JourneyReplay::Describe(*failure).c_str());
    return 1;
  }
  if (windowClosed) {
    std::fprintf(stderr, "keepfall replay: %s: the window was closed at frame %llu, before the journey's end\n", file.c_str(),
                 static_cast<unsigned long long>(world.Time().frameCount));
    return 1;
  }
  std::printf("%s: replayed to its end at frame %llu, %d state lines matched; the active scene is %s\n", file.c_str(),
              static_cast<unsigned long long>(world.Time().frameCount), replay.StatesMatched(), world.Scenes().ActiveName().c_str());
  return 0;
}

}  // namespace

int RunRecordedPlay(const CommandLine& line) {
  if (line.headless) {
    std::fprintf(stderr, "keepfall: --record records a session played in the window; it cannot be headless\n");
    return 2;
  }
  std::string error;
  const std::optional<Saves> saves = OpenSaves(line, error);
  if (!saves) {
    std::fprintf(stderr, "keepfall: %s\n", error.c_str());
    return 1;
  }
  const JourneySetup setup = RecordingSetup(line, *saves->store);
  Rng().Seed(*setup.seed);
  std::unique_ptr<SdlPlatform> platform = OpenGameWindow(line);
  if (!platform) return 1;
  // Journeys play on the phone's canvas; a tablet-shaped window would switch the game's tablet
  // layout on, which a replay elsewhere could not follow.
  const Vec2 pixels = platform->OutputPixels();
  if (pixels.y <= 0.0f || pixels.x / pixels.y >= kTabletAspect) {
    std::fprintf(stderr, "keepfall: --record needs a portrait window (narrower than 3:4), as the default 540x960\n");
    return 2;
  }
  World world(platform->Services());
  const GameClockCalendar calendar(world, *setup.utcTicks);
  RegisterScenes(world, line, *saves);
  std::unique_ptr<JourneyRecorder> recorder = JourneyRecorder::Start(line.record, setup, world, AppEvents::Global(), error);
  if (!recorder) {
    std::fprintf(stderr, "keepfall: %s\n", error.c_str());
    return 1;
  }
  WindowLoop loop;
  loop.frames = line.frames;
  loop.afterStep = [&] { recorder->AfterFrame(); };
  RunWindowLoop(*platform, world, loop);
  recorder->Finish();
  QuitGame();
  std::printf("the session is in %s\n", line.record.c_str());
  return 0;
}

int RunReplay(const CommandLine& line) {
  if (line.arguments.size() != 1) {
    std::fprintf(stderr, "keepfall: replay takes one journey file\n\n%s", UsageText().c_str());
    return 2;
  }
  const std::string& file = line.arguments[0];
  const std::optional<Journey> read = ReadJourney(file);
  if (!read) return 2;
  const Journey& journey = *read;

  std::unique_ptr<ScratchSaveFolder> scratch = line.saveDir ? nullptr : std::make_unique<ScratchSaveFolder>();
  const CommandLine game = StartingConditions(line, journey.setup, scratch ? scratch->Path().string() : *line.saveDir);
  std::string error;
  const std::optional<Saves> saves = OpenSaves(game, error);
  if (!saves) {
    std::fprintf(stderr, "keepfall: %s\n", error.c_str());
    return 1;
  }

  // A replay in the window keeps the window's own pause, back and pointer away from the game.
  AppEvents windowEvents;
  NullPlatform headless;
  std::unique_ptr<SdlPlatform> window;
  if (!line.headless) {
    SdlPlatformOptions options;
    options.pointerInput = false;
    options.events = &windowEvents;
    window = OpenGameWindow(line, options);
    if (!window) return 1;
  }
  headless.services.isEditor = line.dev;
  OffscreenDrawer drawer;
  World world(window ? window->Services() : headless.services);
  const GameClockCalendar calendar(world, journey.setup.utcTicks.value_or(kDefaultJourneyUtcTicks));
  const JourneySetup played = line.record.empty() ? JourneySetup{} : SetupAsPlayed(journey.setup, *game.saveDir);
  RegisterScenes(world, game, *saves);
  ApplyTuning(journey.setup);

  ReplayHooks hooks;
  hooks.screenshot = [&](const std::filesystem::path& png, std::string& error) {
    if (!window) return drawer.Shoot(world, png, error);
    window->Render(world);
    error = "see the log";
    return window->SavePng(png);
  };
  JourneyReplay replay(journey, world, AppEvents::Global(), hooks);
  // Recording a replay turns a script into a recording: every event on its frame, the state
  // once a second.
  std::unique_ptr<JourneyRecorder> recorder;
  if (!line.record.empty()) {
    std::string error;
    recorder = JourneyRecorder::Start(line.record, played, world, AppEvents::Global(), error);
    if (!recorder) {
      std::fprintf(stderr, "keepfall: %s\n", error.c_str());
      return 1;
    }
  }
  const bool windowClosed = StepThrough(replay, world, window.get(), line.speed, recorder.get());
  if (recorder) recorder->Finish();
  QuitGame();
  return ReportReplay(file, replay, world, windowClosed);
}

}  // namespace kf

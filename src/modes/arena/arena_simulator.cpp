/*
 * Plays an arena level on a null platform by stepping a world in fixed frames and queueing presses
 * and releases over the buttons, then writes the result as lines of JSON. RunArenaSimulate checks
 * the arguments and SimulateArena prepares the saved state, loads the scene and drives it through
 * ArenaPlayer, while onRoundDecided fills in the rounds. MainModel, the controller's events and
 * the random generator are shared by the whole process, so simulations have to run one after
 * another.
 */
#include "modes/arena/arena_simulator.h"

#include <charconv>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_placement.h"
#include "modes/arena/arena_controller.h"
#include "modes/arena/arena_scene_builder.h"
#include "platform/null/null_platform.h"

namespace kf {
namespace {

namespace gc = GameConstant;

constexpr float kDecideLimitSeconds = 90.0f;
constexpr const char* kUsage = "usage: keepfall simulate --mode arena --level N --upgrades K [--save-dir DIR]\n";

const char* OutcomeName(ArenaOutcome outcome) {
  switch (outcome) {
    case ArenaOutcome::Won:
      return "win";
    case ArenaOutcome::Lost:
      return "lose";
    case ArenaOutcome::Undecided:
      break;
  }
  return "undecided";
}

std::shared_ptr<PreferenceStore> StoreFor(const std::string& saveDir) {
  // Without a folder the store gets no file path. A folder that cannot be resolved gives an empty
  // path here and its error is dropped, which is why RunArenaSimulate checks the folder first.
  if (saveDir.empty()) return std::make_shared<PreferenceStore>();
  std::string error;
  const std::optional<std::filesystem::path> folder = ResolveDataDirectory(saveDir, error);
  return std::make_shared<PreferenceStore>(folder ? *folder / kSaveFileName : std::filesystem::path());
}

// The whole text has to be a number from 0 up: "12x" stops early, an empty text and one too large
// for int32_t give an error, and "-3" is parsed but refused. In that last case value has already
// been overwritten.
bool ParseWhole(const std::string& text, int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool Shown(const Object* object) { return object && object->ActiveInHierarchy(); }

}  // namespace

// ---- The finger -------------------------------------------------------------------------------------

ArenaPlayer::ArenaPlayer(World& world) : world_(world) {}

ArenaScene* ArenaPlayer::Scene() const {
  // Looked up on first use and kept; while nothing is found, the next call tries again.
  if (!scene_) scene_ = Ref<ArenaScene>(world_.FindComponent<ArenaScene>(true));
  return scene_.Get();
}

void ArenaPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(Clock::kFixedStep);
}

void ArenaPlayer::StepSeconds(float seconds) {
  // The small tolerance in the loop keeps rounding in the summed frame times from adding one frame
  // too many.
  const double until = world_.Time().time + double(seconds);
  while (world_.Time().time + 1e-6 < until) Step();
}

bool ArenaPlayer::Tap(std::string_view name) {
  const Object* target = world_.FindObject(name, false);
  if (!Shown(target)) return false;
  // The spot is measured once and used for both events, each followed by its own frame. True means
  // the object was shown and tapped, not that it reacted.
  const Vec2 at = WorldBounds(*target).Center();
  world_.Input().Queue(InputRouter::RawKind::Press, at);
  Step();
  world_.Input().Queue(InputRouter::RawKind::Release, at);
  Step();
  return true;
}

// Stops at the first purchase that cannot be made or does not change the point, and returns those
// that worked: asked for 5 with gold for 3, it returns 3. The purchase has to take effect within
// the two frames of a Tap.
int ArenaPlayer::BuyUpgrades(int times) {
  int bought = 0;
  for (; bought < times; ++bought) {
    const Object* buy = world_.FindObject("btn-buy", false);
    const Button* button = buy ? buy->GetComponent<Button>() : nullptr;
    if (!button || !button->IsInteractable()) break;
    const int32_t before = MainModel::arenaPoint;
    Tap("btn-buy");
    if (MainModel::arenaPoint == before) break;
  }
  return bought;
}

bool ArenaPlayer::PlayUntilEndScreen(float limitSeconds) {
  const double until = world_.Time().time + double(limitSeconds);
  const auto ended = [this] {
    return Shown(world_.FindObject("screen-win", false)) || Shown(world_.FindObject("screen-lose", false));
  };
  while (!ended() && world_.Time().time < until) Step();
  if (!ended()) return false;
  Step();  // the end screen's first frame commits its payout
  return true;
}

// ---- The simulation -------------------------------------------------------------------------------

ArenaSimulationReport SimulateArena(const ArenaSimulationOptions& options) {
  // The store comes before loading, and the chosen level after it, or the saved level would
  // replace it. The fixed seed makes runs with equal options and an equal save repeatable.
  MainModel::SetStore(StoreFor(options.saveDir));
  MainModel::LoadGame();
  MainModel::tuning = TuningValues{};
  MainModel::arenaLevel = options.level;
  Rng().Seed(1);
  ArenaSimulationReport report;
  {
    // The platform is declared before the world that uses its services, so it is destroyed after
    // it.
    NullPlatform platform;
    World world(platform.services);
    // The scene plays sounds from its start, so the audio manager has to exist before the scene
    // loads.
    world.PersistentRoot()
        .CreateChild("AudioManager")
        .AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    world.Scenes().Register(std::string(gc::SCENE_ARENA), BuildArenaScene);
    world.Scenes().Load(std::string(gc::SCENE_ARENA));
    world.Time().timeScale = options.timeScale;
    ArenaPlayer player(world);
    player.Step(2);  // the switch at the end of the first frame, the scene's start in the second
    const Connection rounds =
        ArenaController::onRoundDecided.Subscribe([&report](int round, int32_t mine, int32_t enemy) {
          report.rounds.push_back({round, mine, enemy});
        });
    // Upgrades come before the tap on Fight, because the scene refuses them once the fight has
    // started.
    report.upgradesBought = player.BuyUpgrades(options.upgrades);
    player.Tap("btn-fight");
    // A timeout is not treated as an error: the outcome read next is still undecided if no round
    // settled it.
    player.PlayUntilEndScreen(kDecideLimitSeconds);
    if (const ArenaScene* scene = player.Scene()) report.outcome = scene->Outcome();
  }
  // These values are static and outlast the world; the outcome belonged to the scene and had to be
  // read inside the block.
  report.arenaPoint = MainModel::arenaPoint;
  report.gold = MainModel::totalGold;
  return report;
}

void WriteArenaReport(const ArenaSimulationReport& report, std::ostream& out) {
  for (const ArenaRoundReport& round : report.rounds) {
    nlohmann::ordered_json line;
    line["round"] = round.round;
    line["arenaPoint"] = round.arenaPoint;
    line["enemyPoint"] = round.enemyPoint;
    out << line.dump() << '\n';
  }
  nlohmann::ordered_json last;
  last["outcome"] = OutcomeName(report.outcome);
  last["arenaPoint"] = report.arenaPoint;
  last["gold"] = report.gold;
  out << last.dump() << '\n';
}

int RunArenaSimulate(const std::vector<std::string>& args, std::ostream& out) {
  ArenaSimulationOptions options;
  bool levelGiven = false;
  // Arguments are read in pairs, so a word without a value, such as a final "--level", falls
  // through to the usage error. Bad usage returns 2, an unusable folder 1.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& word = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    int32_t number = 0;
    if (word == "--level" && hasValue && ParseWhole(value, number)) {
      options.level = number;
      levelGiven = true;
    } else if (word == "--upgrades" && hasValue && ParseWhole(value, number)) {
      options.upgrades = number;
    } else if (word == "--save-dir" && hasValue && !value.empty()) {
      options.saveDir = value;
    } else {
      std::cerr << "keepfall simulate: cannot use '" << word << (hasValue ? " " + value : std::string()) << "'\n"
                << kUsage;
      return 2;
    }
  }
  if (!levelGiven) {
    std::cerr << "keepfall simulate: --level is required\n" << kUsage;
    return 2;
  }
  if (!options.saveDir.empty()) {
    std::string error;
    if (!ResolveDataDirectory(options.saveDir, error)) {
      std::cerr << "keepfall simulate: " << error << "\n";
      return 1;
    }
  }
  // The game's log would mix with the report.
  const ArenaSimulationReport report = [&] {
    // The muting ends with the lambda, so it does not reach the writing of the report.
    const MutedStderr muted;
    return SimulateArena(options);
  }();
  WriteArenaReport(report, out);
  return 0;
}

}  // namespace kf

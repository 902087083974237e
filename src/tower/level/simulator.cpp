/*
 * Plays one level with a scripted finger on a fixed clock and reports how it went. RunSimulate
 * reads the command line and the level file; Simulate resets the saved progress, builds a world on
 * the null platform and loads the scene; LevelPlayer then queues presses, moves and releases and
 * steps the world so the game reacts to them. A race is played by its lights, other levels by the
 * listed drops. Progress and win or lose signals live in statics, so progress must be prepared
 * before the scene loads, and two simulations cannot share a process at the same time.
 */
#include "tower/level/simulator.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/tuning_overrides.h"
#include "engine/assets/assets.h"
#include "engine/cli/options.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "platform/null/null_platform.h"
#include "tower/castle_run.h"
#include "tower/blue_player.h"
#include "tower/boss/minigame_boss.h"
#include "tower/boss/squid_boss.h"
#include "tower/cut_scene_controller.h"
#include "tower/data/solver.h"
#include "tower/floor_node.h"
#include "tower/level/game_play_scene.h"
#include "tower/level/in_game_scene.h"
#include "tower/tap_battle/action_tap_battle.h"
#include "tower/tap_battle_controller.h"

namespace kf {
namespace {

namespace gc = GameConstant;

/// Where a drop lands when its floor has gone: bare ground by the screen's bottom-left corner.
constexpr Vec2 kEmptyGroundFromCorner{40.0f, 40.0f};
/// Where the finger holds during a race: open ground below the runners, clear of every button.
constexpr Vec2 kRaceFinger{0.0f, -700.0f};
/// A race runs at most its clock, plus the opening, the count-down and the last shots.
constexpr float kRaceSpareSeconds = 20.0f;
/// Where the finger taps a duel: the middle of the screen, on its full-screen catchers.
constexpr Vec2 kDuelFinger{0.0f, -200.0f};
/// Longest wait for the hero before a drop (or for a drop's action to settle).
constexpr float kReadyLimitSeconds = 30.0f;

// Without a default case, a compiler can warn when an outcome is added that has no name here.
const char* OutcomeName(SimulationOutcome outcome) {
  switch (outcome) {
    case SimulationOutcome::Win: return "win";
    case SimulationOutcome::Lose: return "lose";
    case SimulationOutcome::Undecided: break;
  }
  return "undecided";
}

/// A tower player standing at `index`, who has paid for that level.
void PlaceTowerLevel(const SimulationOptions& options) {
  CastleLevel catalogue = options.catalogue ? *options.catalogue : CastleLevel{};
  const size_t index = size_t(std::max(options.index, 0));
  // Grows the catalogue so the index exists: index 10 in an empty catalogue gives 11 entries, with
  // 0 to 9 left at their defaults.
  if (catalogue.levels.size() <= index) catalogue.levels.resize(index + 1);
  catalogue.levels[index] = options.level;
  MainModel::levelConfig = std::move(catalogue);
  MainModel::level = int32_t(index);
  MainModel::SetLevelPlaying(int32_t(index));
  MainModel::PayLevelChallenge(int32_t(index));
}

const SimulatedScene kTowerScene{.name = gc::SCENE_GAME, .build = BuildInGameScene, .placeLevel = PlaceTowerLevel};

/// Fresh saved progress with the level placed by the scene, and the statics of a new run.
void PrepareProgress(const SimulationOptions& options, const SimulatedScene& scene) {
  // The store is replaced before LoadGame, so loading reads the new store and not progress from an
  // earlier run in this process.
  MainModel::SetStore(std::make_shared<PreferenceStore>());
  MainModel::LoadGame();
  // Tuning returns to its defaults first, so overrides do not pile up on values from the previous
  // run.
  MainModel::tuning = TuningValues{};
  TuningOverrides::ApplyTo(MainModel::tuning);
  MainModel::isLockInput = false;
  // Placed after loading, so that the loaded progress does not replace the level chosen here.
  if (scene.placeLevel) scene.placeLevel(options);
  GameController::s_goldEarned = 0;
  GameController::isPlayChallenge = false;
  GameController::challengeResult = ChallengeResult::Lose;
  CutSceneController::isAttackLevelCutScene = false;
  TapBattleController::completeActionBattle = false;
  // Seeded last, so random numbers drawn during the preparation do not shift the sequence the
  // level sees.
  Rng().Seed(options.seed);
}

}  // namespace

void PrepareSimulatedProgress(const SimulationOptions& options) {
  PrepareProgress(options, options.scene ? *options.scene : kTowerScene);
}

namespace {

/// The command line of one simulation.
struct SimulateLine {
  SimulationOptions options;
  std::string levelFile;
  bool help = false;
};

using SimulateOption = cli::Option<SimulateLine>;

// Each simulator option in one line; a mode's simulator keeps a table like it.
constexpr SimulateOption kSimulateOptions[] = {
    {"--level", "FILE", "the level record to play (a file, or a shipped level's asset name)",
     [](SimulateLine& l, std::string_view v) {
       l.levelFile = std::string(v);
       // A reader returns an empty string when it accepts the value, and otherwise a description
       // of what it expected.
       return v.empty() ? std::string("a file name") : std::string();
     }},
    {"--index", "N", "the catalogue entry it is played as (10 unless given)",
     [](SimulateLine& l, std::string_view v) { return cli::ReadWhole(v, 0, kMaxSimulationIndex, l.options.index); }},
    {"--drops", "C:F,...", "drop the hero on floor F of castle C, in order",
     [](SimulateLine& l, std::string_view v) {
       // The list is taken whole or not at all: "0:1,0:0" gives floor 1 and then floor 0 of castle
       // 0, while text that does not parse leaves the options as they were.
       const std::optional<std::vector<DropPlace>> drops = ParseDrops(v);
       if (drops) l.options.drops = *drops;
       return drops ? std::string() : std::string("castle:floor pairs joined by commas, as 0:1,0:0");
     }},
    {"--settle", "S", "seconds to wait before each drop once the hero is ready (2 unless given)",
     [](SimulateLine& l, std::string_view v) { return cli::ReadFinite(v, 0.0, kMaxSettleSeconds, l.options.settleSeconds); }},
    {"--seed", "N", "seed the random source (1 unless given)",
     [](SimulateLine& l, std::string_view v) {
       const std::optional<std::uint64_t> seed = cli::ParseUnsigned(v);
       if (seed) l.options.seed = *seed;
       return seed ? std::string() : std::string("a whole number from 0 to 18446744073709551615");
     }},
    {"--time-scale", "X", "game seconds per second of the fixed clock (2 unless given)",
     [](SimulateLine& l, std::string_view v) {
       return cli::ReadFinite(v, kMinSimulationTimeScale, kMaxSimulationTimeScale, l.options.timeScale);
     }},
    {"--taps-per-second", "T", "taps the tap duel T times a second once it takes taps (0 unless given)",
     [](SimulateLine& l, std::string_view v) { return cli::ReadFinite(v, 0.0, 60.0, l.options.tapsPerSecond); }},
    {"--help", "", "this text", [](SimulateLine& l, std::string_view) {
       l.help = true;
       return std::string();
     }},
};

// The synopsis is written by hand and the option list comes from the table, so a new option has to
// be added in both.
std::string Usage() {
  return "usage: keepfall simulate --level FILE [--index N] --drops C:F,C:F,... [--settle S] [--seed N] [--time-scale X]\n"
         "                         [--taps-per-second T]\n" +
         cli::OptionHelp<SimulateLine>({kSimulateOptions});
}

}  // namespace

const SimulatedScene& TowerSimulatedScene() { return kTowerScene; }

// ---- The finger -------------------------------------------------------------------------------------

LevelPlayer::LevelPlayer(World& world) : world_(world) {
  // The first signal decides the outcome and later ones are ignored. The handlers capture this
  // object, so the connections must not outlive it.
  connections_ += GameController::onWinGame.Subscribe([this] {
    if (!Decided()) outcome_ = SimulationOutcome::Win;
  });
  connections_ += GameController::onLoseGame.Subscribe([this] {
    if (!Decided()) outcome_ = SimulationOutcome::Lose;
  });
}

GamePlayScene* LevelPlayer::Scene() const {
  if (!scene_) scene_ = Ref<GamePlayScene>(world_.FindComponent<GamePlayScene>(true));
  return scene_.Get();
}

// PlayedLevel is not itself a component type, so the object found is kept as a Component reference
// and cast back on each call. While none is found, each call searches again.
const PlayedLevel* LevelPlayer::Level() const {
  if (!level_) {
    PlayedLevel* found = world_.FindComponent<PlayedLevel>(true);
    level_ = Ref<Component>(dynamic_cast<Component*>(found));
  }
  return dynamic_cast<const PlayedLevel*>(level_.Get());
}

BluePlayer* LevelPlayer::Hero() const {
  if (!hero_) hero_ = Ref<BluePlayer>(BluePlayer::LevelHero(world_));
  return hero_.Get();
}

// True when play has started, the hero is active with its input unlocked, and the level is
// undecided. A decided level is therefore never ready, which is why the waiting loop tests for
// both.
bool LevelPlayer::Ready() const {
  const PlayedLevel* scene = Level();
  const BluePlayer* hero = Hero();
  return scene && scene->PlayStarted() && hero && hero->GetObject().ActiveInHierarchy() && hero->IsActiveAndEnabled() &&
         !hero->lockInput() && !Decided();
}

bool LevelPlayer::WaitUntilReady(float limitSeconds) {
  const double until = world_.Time().time + double(limitSeconds);
  // A frame cap too, so a paused clock cannot hold the player for ever.
  for (int frames = FramesFor(limitSeconds); !Ready() && !Decided(); --frames) {
    // The limit is in game seconds, so 30 seconds at a time scale of 2 take about 15 seconds of
    // fixed steps.
    if (world_.Time().time >= until || frames <= 0) return false;
    Step();
  }
  // Also reached when the level was decided while waiting, so a caller that wants to act must
  // check Decided as well.
  return true;
}

MinigameBoss* LevelPlayer::Race() const {
  if (!race_) race_ = Ref<MinigameBoss>(world_.FindComponent<MinigameBoss>());
  return race_.Get();
}

// Queues a press only when the finger is up; holding_ mirrors the finger, so calling this every
// frame does not press again.
void LevelPlayer::Hold() {
  if (holding_) return;
  holding_ = true;
  world_.Input().Queue(InputRouter::RawKind::Press, kRaceFinger);
}

void LevelPlayer::Lift() {
  if (!holding_) return;
  holding_ = false;
  world_.Input().Queue(InputRouter::RawKind::Release, kRaceFinger);
}

// Looks at the light before every frame, and holds only while the race is ready and the light is
// green. In any other state, including a race or doll not found yet, the finger is lifted.
bool LevelPlayer::PlayRaceByTheLights(float limitSeconds) {
  for (int frames = FramesFor(limitSeconds); !Decided() && frames > 0; --frames) {
    const MinigameBoss* race = Race();
    const SquidBoss* doll = race ? race->Boss() : nullptr;
    if (race && race->Ready() && doll && doll->IsGreenLight()) {
      Hold();
    } else {
      Lift();
    }
    Step();
  }
  // Ends with the finger up even if the race was decided or ran out of time during a green light.
  Lift();
  return Decided();
}

ActionTapBattle* LevelPlayer::Duel() const {
  if (!duel_) duel_ = Ref<ActionTapBattle>(world_.FindComponent<ActionTapBattle>(true));
  return duel_.Get();
}

void LevelPlayer::TapAt(Vec2 point) {
  world_.Input().Queue(InputRouter::RawKind::Press, point);
  world_.Input().Queue(InputRouter::RawKind::Release, point);
}

// A negative rate leaves the duel alone, and a rate of 0 gives just the opening taps. At most one
// tap is queued per call, so the frame rate caps the tap rate.
void LevelPlayer::TapTheDuel() {
  if (tapsPerSecond_ < 0.0f) return;
  const ActionTapBattle* duel = Duel();
  if (!duel) return;
  const double now = world_.Time().time;
  if (duel->WaitingForFirstTap()) {
    TapAt(kDuelFinger);
    // Makes the first timed tap due as soon as the duel begins.
    nextDuelTap_ = now;
  } else if (duel->Dueling() && tapsPerSecond_ > 0.0f && now + 1e-6 >= nextDuelTap_) {
    TapAt(kDuelFinger);
    // Counts on from the time the tap was due, so waiting for a frame does not slow the rate: at
    // 10 taps a second, a tap due at 1.00 and made at 1.02 sets the next for 1.10. After a longer
    // gap the present time is used instead, so lost taps are not made up in a burst.
    nextDuelTap_ = std::max(nextDuelTap_ + 1.0 / double(tapsPerSecond_), now);
  }
}

void LevelPlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Queued before the world steps, so the tap is there for this frame's input; the callback runs
    // once the frame is complete.
    TapTheDuel();
    world_.Step(Clock::kFixedStep);
    if (afterFrame_) afterFrame_();
  }
}

void LevelPlayer::StepSeconds(float seconds) {
  // The small tolerance in the loop keeps rounding in the summed time from adding an extra frame.
  // Zero seconds step nothing.
  const double until = world_.Time().time + double(seconds);
  for (int frames = FramesFor(seconds); world_.Time().time + 1e-6 < until && frames > 0; --frames) Step();
}

int LevelPlayer::FramesFor(float seconds) const {
  // A stopped clock is counted as running at normal speed, which avoids a division by zero and
  // still gives waiting loops an end. The 2 spare frames allow for rounding.
  const float scale = world_.Time().timeScale > 0.0f ? world_.Time().timeScale : 1.0f;
  // A record's race clock can be any whole number of seconds; the frame count must stay an int.
  const double frames = double(seconds) / (double(Clock::kFixedStep) * double(scale)) + 2.0;
  return int(std::clamp(frames, 0.0, double(std::numeric_limits<int>::max())));
}

bool LevelPlayer::DragHeroTo(Vec2 to) {
  BluePlayer* hero = Hero();
  if (!hero) return false;
  // Noted before the press, because a changed parent is the sign that the drop was accepted. A
  // hero that ends under the same parent counts as refused.
  const Object* before = hero->GetObject().Parent();
  const Vec2 from = hero->GetObject().Transform().WorldPosition();
  InputRouter& input = world_.Input();
  input.Queue(InputRouter::RawKind::Press, from);
  Step();
  for (int i = 1; i <= kDragSteps; ++i) {
    // The last move reaches the target exactly, so the finger is already there when it is
    // released.
    input.Queue(InputRouter::RawKind::Move, Vec2::Lerp(from, to, float(i) / float(kDragSteps)));
    Step();
  }
  input.Queue(InputRouter::RawKind::Release, to);
  Step();
  // A floor that takes the hero puts it into one of its places; a refused hero goes back.
  BluePlayer* after = Hero();
  return after && after->GetObject().Parent() != before;
}

void LevelPlayer::DismissTutorialMask() {
  const Object* mask = world_.FindObject("mask-tutorial");
  if (!mask || !mask->ActiveInHierarchy()) return;
  // The mask covers the whole screen; its middle is clear of the button it points at.
  InputRouter& input = world_.Input();
  // The origin is the middle of the canvas. Press and release get a frame each.
  input.Queue(InputRouter::RawKind::Press, {});
  Step();
  input.Queue(InputRouter::RawKind::Release, {});
  Step();
}

void LevelPlayer::DeclineWeaponChoice() {
  Object* popup = world_.FindObject("popup-choose-weapon");
  if (!popup || !popup->ActiveInHierarchy()) return;
  const Object* button = popup->FindDeep("btn-no-thanks");
  if (!button) return;
  const Vec2 at = button->Transform().WorldPosition();
  InputRouter& input = world_.Input();
  input.Queue(InputRouter::RawKind::Press, at);
  Step();
  input.Queue(InputRouter::RawKind::Release, at);
  // Gives the popup up to one game second to go away, then carries on either way.
  for (int frames = FramesFor(1.0f); frames > 0 && popup->ActiveInHierarchy(); --frames) Step();
}

bool LevelPlayer::Drop(DropPlace place) {
  const PlayedLevel* scene = Level();
  if (!scene) return false;
  // The mask and the weapon popup are cleared first, since they would stand between the finger and
  // the hero. The floor is looked up afterwards because clearing them steps the world.
  DismissTutorialMask();
  DeclineWeaponChoice();
  const CastleRun* run = scene->Run();
  if (const FloorNode* floor = run ? run->BuiltFloor(place.castle, place.floor) : nullptr)
    return DragHeroTo(floor->GetObject().Transform().WorldPosition());
  // Used when the castle or floor is not there. The origin is in the middle, so on a 1080 by 1920
  // canvas the corner is (-540, -960) and the hero is dropped at (-500, -920).
  const Vec2 canvas = world_.Settings().referenceResolution;
  return DragHeroTo(Vec2{-canvas.x / 2.0f, -canvas.y / 2.0f} + kEmptyGroundFromCorner);
}

// ---- A whole level --------------------------------------------------------------------------------------

SimulationReport Simulate(const SimulationOptions& options) {
  const auto wallStart = std::chrono::steady_clock::now();
  const SimulatedScene& scene = options.scene ? *options.scene : kTowerScene;
  PrepareProgress(options, scene);
  SimulationReport report;
  {
    // Declared before the world, so it is destroyed after it and its services last as long as the
    // world that uses them.
    NullPlatform platform;
    World world(platform.services);
    // Created before the scene loads, because game code such as the popups' click handlers reaches
    // the sounds through AudioManager::Instance().
    world.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    world.Scenes().Register(std::string(scene.name), scene.build);
    world.Scenes().Load(std::string(scene.name));
    world.Time().timeScale = options.timeScale;
    // Created before the first step, so a win or loss signalled in that frame is already caught.
    LevelPlayer player(world);
    player.TapDuels(options.tapsPerSecond);
    player.Step();

    const bool race = options.level.levelType == gc::LEVEL_TYPE_BOSS;
    // A countTime of 60 allows up to 80 game seconds. Drops given for a race are not played.
    if (race) player.PlayRaceByTheLights(float(options.level.countTime) + kRaceSpareSeconds);
    for (const DropPlace& place : race ? std::vector<DropPlace>{} : options.drops) {
      // Starts as refused, so a drop that could not be tried, because the hero was not ready in
      // time or the level was over, still gets its line in the report.
      DropReport drop{place, false, 0};
      if (player.WaitUntilReady(kReadyLimitSeconds) && !player.Decided()) {
        player.StepSeconds(options.settleSeconds);
        drop.accepted = player.Drop(place);
        // Lets the drop's action finish so the power read below includes its effect. A timeout is
        // not treated as an error.
        player.WaitUntilReady(kReadyLimitSeconds);
      }
      if (const BluePlayer* hero = player.Hero()) drop.power = hero->power();
      report.drops.push_back(drop);
    }
    // The last drop may not settle the level at once, so the world runs on until there is an
    // outcome or this time is used up.
    const double until = world.Time().time + double(options.runOnSeconds);
    for (int frames = player.FramesFor(options.runOnSeconds); !player.Decided() && world.Time().time < until && frames > 0; --frames)
      player.Step();

    // Results are copied out while the world still exists; the hero and the scene go with it at
    // the end of the block.
    report.outcome = player.Outcome();
    if (const BluePlayer* hero = player.Hero()) report.power = hero->power();
    if (const PlayedLevel* played = player.Level()) {
      report.goldEarned = played->GoldEarned();
      if (const CastleRun* run = played->Run()) report.castlesWon = run->CastlesWon();
    }
    report.gameSeconds = world.Time().time;
  }
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  return report;
}

// Writes one JSON object per line: the drops in order, then the totals. The ordered type keeps the
// keys as inserted, and the wall time is left out, so the text does not depend on the machine's
// speed.
void WriteReport(const SimulationReport& report, std::ostream& out) {
  for (const DropReport& drop : report.drops) {
    nlohmann::ordered_json line;
    line["drop"] = FormatDrops({drop.place});
    line["accepted"] = drop.accepted;
    line["power"] = drop.power;
    out << line.dump() << '\n';
  }
  nlohmann::ordered_json last;
  last["outcome"] = OutcomeName(report.outcome);
  last["power"] = report.power;
  last["goldEarned"] = report.goldEarned;
  last["castlesWon"] = report.castlesWon;
  out << last.dump() << '\n';
}

int RunSimulate(const std::vector<std::string>& args, std::ostream& out) { return RunSimulate(args, out, kTowerScene); }

// Returns 2 for a bad command line, 1 for a level that cannot be read or parsed, and 0 once the
// simulation has run, even if the level was lost.
int RunSimulate(const std::vector<std::string>& args, std::ostream& out, const SimulatedScene& scene) {
  SimulateLine line;
  line.options.scene = &scene;
  if (const std::string error = cli::ParseOptions<SimulateLine>(args, {kSimulateOptions}, line, nullptr, "keepfall simulate");
      !error.empty()) {
    std::cerr << "keepfall simulate: " << error << "\n" << Usage();
    return 2;
  }
  // Checked before the level file is required, so help works without one.
  if (line.help) {
    out << Usage();
    return 0;
  }
  if (line.levelFile.empty()) {
    std::cerr << "keepfall simulate: --level is required\n" << Usage();
    return 2;
  }
  std::string readError;
  const std::optional<std::string> text = MainModel::GetAssets().LoadFileOrText(line.levelFile, readError);
  if (!text) {
    std::cerr << "keepfall simulate: the level file '" << line.levelFile << "' " << readError << "\n";
    return 1;
  }
  SimulationOptions& options = line.options;
  const std::string& levelFile = line.levelFile;
  std::optional<std::string> error;
  options.level = ParseLevel(*text, error);
  if (error) {
    std::cerr << "keepfall simulate: '" << levelFile << "' is not a level: " << *error << "\n";
    return 1;
  }
  // The game's log would mix with the report; it stays in the log file only.
  const SimulationReport report = [&] {
    // Lasts until the lambda returns, so stderr works again before the report is written.
    const MutedStderr muted;
    return Simulate(options);
  }();
  WriteReport(report, out);
  return 0;
}

}  // namespace kf

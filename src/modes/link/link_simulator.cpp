/*
 * Plays one level from a given chain and prints the result. RunLinkSimulate parses the words and
 * calls SimulateLink, which resets the static progress, builds a world on the null platform and
 * loads the scene with a LinkAutoplay in it. That component queues the press, moves and release as
 * a sequence while SimulateLink steps the world until the game is over or the time limit passes.
 * The two share no direct call: the simulator reads the chain's length and worth from the finger
 * and the verdict from the scene.
 */
#include "modes/link/link_simulator.h"

#include <iostream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "modes/link/cell.h"
#include "modes/link/cell_game_scene.h"
#include "modes/link/data/longest_chain.h"
#include "modes/link/link_game_scene.h"
#include "platform/null/null_platform.h"

namespace kf {
namespace {

/// The board links its cells a few frames after it is built.
constexpr int kSettleFrames = 6;
/// The fight takes 5.6 s from the release to the verdict, and the boss's death a little more.
constexpr float kVerdictLimitSeconds = 20.0f;

constexpr const char* kUsage = "usage: keepfall simulate --mode link --level N --chain R,C;R,C;... [--seed N]\n";

const char* OutcomeName(LinkOutcome outcome) {
  switch (outcome) {
    case LinkOutcome::Win: return "win";
    case LinkOutcome::Lose: return "lose";
    case LinkOutcome::Undecided: break;
  }
  return "undecided";
}

// Takes digits only, so signs and spaces are refused. Nine digits at most keep the value below
// 2^31, so the later casts to int and int32_t cannot overflow.
std::optional<int64_t> ParseWhole(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoll(text);
}

// Has to run before the scene is built. The tuning and the level are set after LoadGame, so that
// what it loads does not decide them.
void PrepareProgress(int32_t level, uint64_t seed) {
  MainModel::SetStore(std::make_shared<PreferenceStore>());
  MainModel::LoadGame();
  MainModel::tuning = TuningValues{};
  MainModel::linkGameLevel = level;
  Rng().Seed(seed);
}

Vec2 CentreOf(const CellGameScene& scene, LinkCellPlace place) {
  const Cell* cell = scene.CellAt(place.row, place.column);
  // A place off the board is pressed beside it, where nothing begins.
  return cell ? cell->GetObject().Transform().WorldPosition() : Vec2{0.0f, -2000.0f};
}

}  // namespace

// One bad cell rejects the whole text: "0,1;0,2" gives two places, while "0,1;;0,2" fails on the
// empty piece, which has no comma.
std::optional<std::vector<LinkCellPlace>> ParseLinkChain(const std::string& text) {
  std::vector<LinkCellPlace> places;
  std::stringstream cells(text);
  std::string cell;
  while (std::getline(cells, cell, ';')) {
    const std::size_t comma = cell.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<int64_t> row = ParseWhole(cell.substr(0, comma));
    const std::optional<int64_t> column = ParseWhole(cell.substr(comma + 1));
    if (!row || !column) return std::nullopt;
    places.push_back({int(*row), int(*column)});
  }
  if (places.empty()) return std::nullopt;
  return places;
}

void LinkAutoplay::Start() { StartSequence(IDraw()); }

Sequence LinkAutoplay::IDraw() {
  // The board links its cells a few frames after it is built.
  for (int frame = 0; frame < kSettleFrames; ++frame) co_await NextFrame();
  const CellGameScene* scene = GetWorld().FindComponent<CellGameScene>(true);
  if (!scene) co_return;
  if (chain_.empty()) {
    const CellGameData& level = scene->Config();
    // Cell indices run row by row: in a record 5 wide, cell 7 becomes row 1, column 2.
    for (const int cell : FindLongestChain(level).cells) chain_.push_back({cell / level.Width(), cell % level.Width()});
  }
  if (chain_.empty()) co_return;
  InputRouter& input = GetWorld().Input();
  input.Queue(InputRouter::RawKind::Press, CentreOf(*scene, chain_.front()));
  for (std::size_t i = 1; i < chain_.size(); ++i) {
    co_await Wait(kLinkMoveSeconds);
    input.Queue(InputRouter::RawKind::Move, CentreOf(*scene, chain_[i]));
  }
  co_await Wait(kLinkHoldSeconds);
  // Read before the release is queued, since the report wants the chain as drawn and the release
  // ends the drawing.
  chainAtRelease_ = int(scene->Chain().size());
  worthAtRelease_ = scene->ChainWorth();
  input.Queue(InputRouter::RawKind::Release, CentreOf(*scene, chain_.back()));
  released_ = true;
}

LinkSimulationReport SimulateLink(int32_t level, const std::vector<LinkCellPlace>& chain, uint64_t seed) {
  PrepareProgress(level, seed);
  LinkSimulationReport report;
  // LinkAutoplay would replace an empty chain with the longest one, so an empty chain is answered
  // here with the default, undecided report.
  if (chain.empty()) return report;
  NullPlatform platform;
  World world(platform.services);
  world.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
  world.Scenes().Register(std::string(GameConstant::SCENE_LINK_GAME), [chain](Object& root) {
    BuildLinkGameScene(root);
    root.CreateChild("finger").AddComponent<LinkAutoplay>(chain);
  });
  world.Scenes().Load(std::string(GameConstant::SCENE_LINK_GAME));
  const auto step = [&world] { world.Step(Clock::kFixedStep); };
  // One step runs before the lookups below, which need the loaded scene's components.
  step();
  const CellGameScene* scene = world.FindComponent<CellGameScene>(true);
  const LinkAutoplay* finger = world.FindComponent<LinkAutoplay>(true);
  if (!scene || !finger) return report;
  // A chain of 4 cells gets 4 * 0.25 + 1 + 20 = 22 seconds. When they run out the outcome stays
  // Undecided instead of the loop running forever.
  const double limit = double(kLinkMoveSeconds) * double(chain.size()) + double(kLinkHoldSeconds + kVerdictLimitSeconds);
  while (!scene->GameOver() && world.Time().time < limit) step();
  report.chain = finger->ChainAtRelease();
  report.worth = finger->WorthAtRelease();
  if (scene->GameOver()) report.outcome = scene->Won() ? LinkOutcome::Win : LinkOutcome::Lose;
  return report;
}

int RunLinkSimulate(const std::vector<std::string>& args, std::ostream& out) {
  std::optional<int64_t> level;
  std::optional<std::vector<LinkCellPlace>> chain;
  uint64_t seed = 1;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& word = args[i];
    // A last word without a value gets an empty string, which both parsers refuse, so it ends in
    // the usage message.
    const std::string value = i + 1 < args.size() ? args[i + 1] : std::string();
    if (word == "--level" && ParseWhole(value)) {
      level = ParseWhole(value);
    } else if (word == "--chain" && ParseLinkChain(value)) {
      chain = ParseLinkChain(value);
    } else if (word == "--seed" && ParseWhole(value)) {
      seed = uint64_t(*ParseWhole(value));
    } else {
      std::cerr << "keepfall simulate --mode link: cannot use '" << word << (value.empty() ? "" : " " + value) << "'\n"
                << kUsage;
      return 2;
    }
  }
  if (!level || !chain) {
    std::cerr << "keepfall simulate --mode link: --level and --chain are required\n" << kUsage;
    return 2;
  }
  const LinkSimulationReport report = [&] {
    // Lives only inside this lambda, so the usage errors above still reach stderr.
    const MutedStderr muted;
    return SimulateLink(int32_t(*level), *chain, seed);
  }();
  // The ordered type keeps the keys in the order they are added.
  nlohmann::ordered_json line;
  line["chain"] = report.chain;
  line["worth"] = report.worth;
  line["outcome"] = OutcomeName(report.outcome);
  out << line.dump() << '\n';
  return 0;
}

}  // namespace kf

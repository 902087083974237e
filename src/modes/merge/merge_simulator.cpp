/*
 * Plays one merge level from the command line and reports it as lines of JSON. The options become
 * a prepared progress and a world on a null platform, in which MergePlayer carries out the actions
 * in order. It buys, drags and fights through queued pointer input and stepped frames, so the
 * scene's own handlers do the work, and it judges a buy or a drag by how the board changed.
 * Progress is global state in MainModel: it is prepared before the world is built and saved after
 * the world is gone.
 */
#include "modes/merge/merge_simulator.h"

#include <iostream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/main_model.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input_router.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"
#include "engine/random/random.h"
#include "engine/ui/button.h"
#include "platform/null/null_platform.h"
#include "modes/merge/board_ui.h"
#include "modes/merge/merge_controller.h"
#include "modes/merge/merge_end_screens.h"
#include "modes/merge/merge_enemy.h"
#include "modes/merge/merge_game_play.h"
#include "modes/merge/merge_scene.h"

namespace kf::merge {
namespace {

namespace gc = GameConstant;

// Game time runs at twice the stepped time, so a fight needs half as many frames.
constexpr float kSimulationTimeScale = 2.0f;
constexpr float kEndScreenLimitSeconds = 10.0f;
constexpr const char* kUsage =
    "usage: keepfall simulate --mode merge --level N [--save-dir DIR] [--seed S] --actions A,A,...\n"
    "       actions: buy:sword, buy:archer, merge:I>J, move:I>J, fight\n";

// Accepts one to four decimal digits and nothing else. Signs and spaces are refused, and std::stoi
// cannot throw or overflow, as the largest value is 9999. Levels and seeds go through here too and
// share that limit.
std::optional<int> ParseIndex(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

std::optional<MergeAction> ParseAction(const std::string& word) {
  MergeAction action;
  action.text = word;
  // The kind is left untouched, so this word relies on Fight being the default kind of
  // MergeAction.
  if (word == "fight") return action;
  if (word == "buy:sword" || word == "buy:archer") {
    action.kind = MergeAction::Kind::Buy;
    action.troop = word == "buy:archer" ? MergeEnemyType::Archer : MergeEnemyType::SwordMan;
    return action;
  }
  // Both words give the same drag; what it does is up to the board. For "merge:3>7" the rest is
  // "3>7", the arrow is at 1, and the action goes from 3 to 7.
  for (const char* prefix : {"merge:", "move:"}) {
    const std::string start(prefix);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (word.rfind(start, 0) != 0) continue;
    const std::string rest = word.substr(start.size());
    const size_t arrow = rest.find('>');
    if (arrow == std::string::npos) return std::nullopt;
    const std::optional<int> from = ParseIndex(rest.substr(0, arrow));
    const std::optional<int> to = ParseIndex(rest.substr(arrow + 1));
    if (!from || !to) return std::nullopt;
    action.kind = MergeAction::Kind::Move;
    action.from = *from;
    action.to = *to;
    return action;
  }
  return std::nullopt;
}

const char* OutcomeName(MergeOutcome outcome) {
  switch (outcome) {
    case MergeOutcome::Win: return "win";
    case MergeOutcome::Lose: return "lose";
    case MergeOutcome::Undecided: break;
  }
  return "undecided";
}

// Replaces the global progress, and the order matters: the store is set before LoadGame reads it,
// and the tuning is reset after the load so that the run uses the defaults. The generator is
// seeded last, so nothing done here uses up its numbers.
void PrepareProgress(const MergeSimulationOptions& options) {
  std::shared_ptr<PreferenceStore> store =
      options.saveDir ? std::make_shared<PreferenceStore>(*options.saveDir / kSaveFileName) : std::make_shared<PreferenceStore>();
  MainModel::SetStore(std::move(store));
  MainModel::LoadGame();
  MainModel::tuning = TuningValues{};
  LevelConfig files;
  files.FillFrom(MainModel::GetAssets());
  MainModel::LoadMergeConfig(files.merges);
  // Levels count from 1 in the options and from 0 in the model: level 1 is stored as 0, and
  // anything below 1 is raised to 1 first.
  MainModel::SetMergeLevelPlaying(int32_t(std::max(options.level, 1) - 1));
  MergeController::ResetForTests();
  Rng().Seed(options.seed);
}

}  // namespace

// One bad word refuses the whole list, but empty words are skipped: "fight," gives one action, and
// an empty text gives an empty list rather than a failure.
std::optional<std::vector<MergeAction>> ParseMergeActions(const std::string& text) {
  std::vector<MergeAction> actions;
  std::stringstream words(text);
  std::string word;
  while (std::getline(words, word, ',')) {
    if (word.empty()) continue;
    std::optional<MergeAction> action = ParseAction(word);
    if (!action) return std::nullopt;
    actions.push_back(std::move(*action));
  }
  return actions;
}

// ---- The finger ---------------------------------------------------------------------------------

MergePlayer::MergePlayer(World& world) : world_(world) {}

// Looked up at the first need and kept, then looked up again whenever the reference is empty, so a
// call made before the scene exists does no harm to later ones.
MergeGamePlay* MergePlayer::Scene() const {
  if (!scene_) scene_ = Ref<MergeGamePlay>(world_.FindComponent<MergeGamePlay>());
  return scene_.Get();
}

// Null stands for an index outside the player's half as well as for a missing scene or block,
// which lets Drag refuse cell numbers that the parser lets through.
Object* MergePlayer::PlayerCell(int index) const {
  const MergeGamePlay* scene = Scene();
  const BoardUI* board = scene ? scene->Board() : nullptr;
  if (!board || index < 0 || size_t(index) >= board->PlayerBlocks().size()) return nullptr;
  Block* block = board->PlayerBlocks()[size_t(index)].Get();
  return block ? &block->GetObject() : nullptr;
}

// Gives one text per cell in the board's order: the kind and level joined by a colon, or an empty
// string for a free cell. Free cells keep their place, so two snapshots can be compared cell by
// cell.
std::vector<std::string> MergePlayer::PlayerHalf() const {
  std::vector<std::string> half;
  const MergeGamePlay* scene = Scene();
  const BoardUI* board = scene ? scene->Board() : nullptr;
  if (!board) return half;
  for (const Ref<Block>& block : board->PlayerBlocks()) {
    const MergeEnemy* troop = block ? block->Enemy() : nullptr;
    half.push_back(troop ? Concat(KindText(troop->enemyType), ":", troop->Level()) : std::string());
  }
  return half;
}

int MergePlayer::PlayerTroops() const {
  int count = 0;
  for (const std::string& cell : PlayerHalf()) count += cell.empty() ? 0 : 1;
  return count;
}

void MergePlayer::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_.Step(Clock::kFixedStep);
}

// Steps until the world's clock has moved on by this much game time. The frame count is a backstop
// of the expected steps plus 2: a stopped clock, whose scale of 0 is reckoned as 1, would
// otherwise loop forever. The 1e-6 keeps a rounding error from costing an extra step.
void MergePlayer::StepSeconds(float seconds) {
  const double until = world_.Time().time + double(seconds);
  const float scale = world_.Time().timeScale > 0.0f ? world_.Time().timeScale : 1.0f;
  for (int frames = int(seconds / (Clock::kFixedStep * scale)) + 2; world_.Time().time + 1e-6 < until && frames > 0; --frames)
    Step();
}

// Press and release go into separate frames, so the scene handles the press before the release
// arrives.
void MergePlayer::Tap(Vec2 at) {
  world_.Input().Queue(InputRouter::RawKind::Press, at);
  Step();
  world_.Input().Queue(InputRouter::RawKind::Release, at);
  Step();
}

void MergePlayer::TapObject(const Object& object) { Tap(object.Transform().WorldPosition()); }

// Relies on the state the scene has worked out for the button, so any state other than Enough
// means no, as does a fight under way.
bool MergePlayer::CanBuyWithGold(MergeEnemyType kind) const {
  const MergeGamePlay* scene = Scene();
  return scene && !scene->FightStarted() && scene->BuyType(kind) == BoughtType::Enough;
}

// The button is tapped whatever its state, and only a troop more on the board counts as success; a
// tap that adds none within its two frames is a refusal.
bool MergePlayer::Buy(MergeEnemyType kind) {
  const Object* button = world_.FindObject(kind == MergeEnemyType::Archer ? "btn-troop-archer" : "btn-troop-sword-man");
  if (!button || !button->ActiveInHierarchy()) return false;
  const int before = PlayerTroops();
  TapObject(*button);
  return PlayerTroops() > before;
}

bool MergePlayer::Drag(int from, int to) {
  const Object* source = PlayerCell(from);
  const Object* target = PlayerCell(to);
  const Block* block = source ? source->GetComponent<Block>() : nullptr;
  if (!block || !block->Enemy() || !target) return false;
  const std::vector<std::string> before = PlayerHalf();
  const Vec2 start = source->Transform().WorldPosition();
  const Vec2 end = target->Transform().WorldPosition();
  InputRouter& input = world_.Input();
  input.Queue(InputRouter::RawKind::Press, start);
  Step();
  // The moves divide the way into equal parts. The start is left out, since the press was there,
  // and the last step has a fraction of 1, so the pointer is on the target before the release.
  for (int i = 1; i <= kDragSteps; ++i) {
    input.Queue(InputRouter::RawKind::Move, Vec2::Lerp(start, end, float(i) / float(kDragSteps)));
    Step();
  }
  input.Queue(InputRouter::RawKind::Release, end);
  Step();
  // A drop that leaves every cell as it was, such as one back onto the same cell, counts as
  // refused.
  return PlayerHalf() != before;
}

MergeEndScreen* MergePlayer::EndScreen() const {
  for (MergeEndScreen* screen : world_.SceneRoot().GetComponentsInChildren<MergeEndScreen>()) {
    if (screen->GetObject().ActiveInHierarchy()) return screen;
  }
  return nullptr;
}

// Taps the fight button and steps until an end screen is up or the limit in game time runs out. A
// missing or hidden button, or a fight that outlasts the limit, gives Undecided.
MergeOutcome MergePlayer::Fight() {
  const Object* fight = world_.FindObject("btn-fight");
  if (!fight || !fight->ActiveInHierarchy()) return MergeOutcome::Undecided;
  TapObject(*fight);
  const float scale = world_.Time().timeScale > 0.0f ? world_.Time().timeScale : 1.0f;
  bool counted = false;
  for (int frames = int(kFightLimitSeconds / (Clock::kFixedStep * scale)); frames > 0 && !EndScreen(); --frames) {
    // Survivors are counted once, in the first pass that sees the finish. The end screen comes 1
    // or 3 seconds later, and the troops may have changed by then.
    if (MergeGamePlay::isFinish && !counted) {
      counted = true;
      survivors_ = 0;
      if (const MergeGamePlay* scene = Scene()) {
        for (const MergeEnemy* troop : scene->Board()->Troops())
          survivors_ += troop->teamType == TeamEnemyType::Blue && troop->Alive() ? 1 : 0;
      }
    }
    Step();
  }
  const MergeEndScreen* screen = EndScreen();
  if (!screen) return MergeOutcome::Undecided;
  Step();  // the screen starts: its reward is reckoned
  return screen->IsWin() ? MergeOutcome::Win : MergeOutcome::Lose;
}

// The thanks button may be hidden at first, so up to ten seconds of game time are stepped until it
// shows. The result is false when no end screen is up or the button never appears.
bool MergePlayer::LeaveEndScreen() {
  const MergeEndScreen* screen = EndScreen();
  if (!screen) return false;
  const Object* thanks = screen->GetObject().Find("btn-thanks");
  const float scale = world_.Time().timeScale > 0.0f ? world_.Time().timeScale : 1.0f;
  for (int frames = int(kEndScreenLimitSeconds / (Clock::kFixedStep * scale)); thanks && !thanks->ActiveInHierarchy() && frames > 0; --frames)
    Step();
  if (!thanks || !thanks->ActiveInHierarchy()) return false;
  TapObject(*thanks);
  Step(2);
  return true;
}

// ---- A whole level ------------------------------------------------------------------------------

MergeSimulationReport SimulateMerge(const MergeSimulationOptions& options) {
  PrepareProgress(options);
  MergeSimulationReport report;
  {
    // The inner block destroys the world before the save below, so changes to the progress made
    // during its teardown are still saved. The platform is declared first because the world uses
    // its services and must go before it.
    NullPlatform platform;
    World world(platform.services);
    world.PersistentRoot().CreateChild("AudioManager").AddComponent<AudioManager>(LoadSoundLists(MainModel::GetAssets()));
    world.Scenes().Register(std::string(gc::SCENE_MERGE), BuildMergeScene);
    // An empty home scene is enough for a load by that name to work without building a menu.
    world.Scenes().Register(std::string(gc::SCENE_HOME), [](Object& root) { root.CreateChild("Home"); });
    world.Scenes().Load(std::string(gc::SCENE_MERGE));
    world.Time().timeScale = kSimulationTimeScale;
    MergePlayer player(world);
    // These frames let the scene load and lay its board before the first touch.
    player.Step(MergeEnemy::kSkinDelayFrames + 3);
    for (const MergeAction& action : options.actions) {
      MergeActionReport line{action.text, false, 0, {}};
      switch (action.kind) {
        case MergeAction::Kind::Buy: line.accepted = player.Buy(action.troop); break;
        case MergeAction::Kind::Move: line.accepted = player.Drag(action.from, action.to); break;
        case MergeAction::Kind::Fight: {
          // Asked before the fight, because FightStarted is true afterwards and could not tell
          // whether this action began it.
          const bool started = player.Scene() && !player.Scene()->FightStarted();
          report.outcome = player.Fight();
          line.accepted = started;
          break;
        }
      }
      line.gold = MainModel::totalGold;
      line.board = player.PlayerHalf();
      report.actions.push_back(std::move(line));
      // The breaks above leave only the switch; this one ends the loop, so actions listed after a
      // fight are neither played nor reported.
      if (action.kind == MergeAction::Kind::Fight) break;
    }
    if (const MergeEndScreen* screen = player.EndScreen()) {
      // The reward is read while the screen still exists, and the gold further down only after
      // leaving, so that it includes whatever leaving pays out.
      report.reward = screen->Gold();
      player.LeaveEndScreen();
    }
    report.survivors = player.Survivors();
    report.gold = MainModel::totalGold;
  }
  MainModel::SaveGame();
  return report;
}

void WriteMergeReport(const MergeSimulationReport& report, std::ostream& out) {
  for (const MergeActionReport& action : report.actions) {
    // An ordered object keeps the keys in the order they are set here, so the lines have a fixed
    // layout.
    nlohmann::ordered_json line;
    line["action"] = action.action;
    line["accepted"] = action.accepted;
    line["gold"] = action.gold;
    line["board"] = action.board;
    out << line.dump() << '\n';
  }
  nlohmann::ordered_json last;
  last["outcome"] = OutcomeName(report.outcome);
  last["gold"] = report.gold;
  last["reward"] = report.reward;
  last["survivors"] = report.survivors;
  out << last.dump() << '\n';
}

// Each option takes a value, so the loop moves on two words at a time. An unknown word, a missing
// value or one that does not parse ends the run with 2 before anything is played.
int RunMergeSimulate(const std::vector<std::string>& args, std::ostream& out) {
  MergeSimulationOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const bool hasValue = i + 1 < args.size();
    const std::string value = hasValue ? args[i + 1] : std::string();
    if (word == "--level" && hasValue && ParseIndex(value) && *ParseIndex(value) >= 1) {
      options.level = *ParseIndex(value);
    } else if (word == "--save-dir" && hasValue) {
      options.saveDir = std::filesystem::path(value);
    } else if (word == "--seed" && hasValue && ParseIndex(value)) {
      options.seed = uint64_t(*ParseIndex(value));
    } else if (word == "--actions" && hasValue && ParseMergeActions(value)) {
      options.actions = *ParseMergeActions(value);
    } else {
      std::cerr << "keepfall simulate: cannot use '" << word << (hasValue ? " " + value : std::string()) << "'\n" << kUsage;
      return 2;
    }
    ++i;
  }
  if (options.saveDir) {
    std::error_code error;
    std::filesystem::create_directories(*options.saveDir, error);
  }
  // The lambda limits the muting to the play itself: the guard is gone when it returns, before the
  // report is written.
  const MergeSimulationReport report = [&] {
    const MutedStderr muted;
    return SimulateMerge(options);
  }();
  WriteMergeReport(report, out);
  return 0;
}

}  // namespace kf::merge

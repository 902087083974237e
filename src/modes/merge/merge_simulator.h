#pragma once
// The merge simulator behind "keepfall simulate --mode merge": it plays the scene "Merge" headless
// on the fixed clock at merge level N (1 is the first), with real pointer events, by a script of
// actions, and reports one JSON object a line:
//   keepfall simulate --mode merge --level N [--save-dir DIR] [--seed S] --actions A,A,...
// An action is buy:sword, buy:archer, merge:I>J or move:I>J (I, J cells of the player's half in
// board order; both drag the troop of I onto J) or fight. Each line gives the gold left and the
// player's half as kind:level per cell; after a fight the screen that ends it is left the plain
// way (next after a win, replay after a loss) and the last line gives the outcome, the gold, the
// screen's reward and the player's troops still standing. With --save-dir the progress is read
// from and saved to that directory, so runs follow one another as a player's sessions do.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vec2.h"
#include "modes/merge/data/merge_records.h"

namespace kf {
class Object;
class World;
}

namespace kf::merge {

class MergeGamePlay;
class MergeEndScreen;

struct MergeAction {
  enum class Kind { Buy, Move, Fight } kind = Kind::Fight;
  MergeEnemyType troop = MergeEnemyType::SwordMan;
  int from = 0;
  int to = 0;
  std::string text;
};

/// The script "buy:sword,merge:0>1,fight"; null when a word is not an action.
std::optional<std::vector<MergeAction>> ParseMergeActions(const std::string& text);

enum class MergeOutcome { Win, Lose, Undecided };

/// Plays a running "Merge" scene with the finger, as the simulator and the tests do.
class MergePlayer {
 public:
  static constexpr int kDragSteps = 8;
  /// Longest fight before it counts as undecided, in game seconds.
  static constexpr float kFightLimitSeconds = 180.0f;

  explicit MergePlayer(World& world);

  MergeGamePlay* Scene() const;
  /// The player's half: "sword-man:2", "archer:1" or "" per cell.
  std::vector<std::string> PlayerHalf() const;
  int PlayerTroops() const;
  /// Taps the buy button of `kind`; true when a troop came on the board.
  bool Buy(MergeEnemyType kind);
  /// Whether the button of `kind` sells for gold (or free) now.
  bool CanBuyWithGold(MergeEnemyType kind) const;
  /// Drags the troop of player cell `from` onto player cell `to`; false without a troop there.
  bool Drag(int from, int to);
  /// Taps fight and plays until an end screen shows.
  MergeOutcome Fight();
  /// The end screen on show, or null.
  MergeEndScreen* EndScreen() const;
  /// Waits for its continue button and taps it; false when it never shows.
  bool LeaveEndScreen();
  /// Player troops standing when the fight was decided.
  int Survivors() const { return survivors_; }

  void Tap(Vec2 at);
  void TapObject(const Object& object);
  void Step(int frames = 1);
  void StepSeconds(float seconds);

 private:
  Object* PlayerCell(int index) const;

  World& world_;
  mutable Ref<MergeGamePlay> scene_;
  int survivors_ = 0;
};

struct MergeSimulationOptions {
  int level = 1;
  std::vector<MergeAction> actions;
  std::optional<std::filesystem::path> saveDir;
  uint64_t seed = 1;
};

struct MergeActionReport {
  std::string action;
  bool accepted = false;
  int32_t gold = 0;
  std::vector<std::string> board;
};

struct MergeSimulationReport {
  std::vector<MergeActionReport> actions;
  MergeOutcome outcome = MergeOutcome::Undecided;
  int32_t gold = 0;
  int32_t reward = 0;
  int survivors = 0;
};

/// Plays one merge level in a world of its own. The progress store and hubs are static: a
/// simulation replaces what they held.
MergeSimulationReport SimulateMerge(const MergeSimulationOptions& options);
void WriteMergeReport(const MergeSimulationReport& report, std::ostream& out);
/// "simulate --mode merge" with the words after the mode. Returns 0, or 2 for a malformed
/// command line (a message on stderr).
int RunMergeSimulate(const std::vector<std::string>& args, std::ostream& out);

}  // namespace kf::merge

#pragma once
// The arena simulator behind "keepfall simulate --mode arena": it plays the scene "Arena"
// headless on the fixed clock, with real taps, and reports what happened, one JSON object a line:
//   keepfall simulate --mode arena --level N --upgrades K [--save-dir DIR]
// It plays arena level N (the records repeat in a cycle) with the saved progress of DIR, or a
// fresh player without one; buys K upgrades with gold, as far as the gold goes; presses Fight;
// and prints each round decided, then the outcome with the arena point and the gold after the
// end screen has paid out:
//   {"round":1,"arenaPoint":25,"enemyPoint":12}
//   {"outcome":"win","arenaPoint":25,"gold":1300}
// With DIR the progress is saved there when the scene ends, as in play. The progress store and
// the hubs are static: a simulation replaces what they held.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "modes/arena/arena_scene.h"

namespace kf {

class World;

struct ArenaSimulationOptions {
  int32_t level = 0;
  int upgrades = 0;
  /// Empty plays a fresh player in memory.
  std::string saveDir;
  /// Game seconds per real second of the fixed clock.
  float timeScale = 2.0f;
};

struct ArenaRoundReport {
  int round = 0;
  int32_t arenaPoint = 0;
  int32_t enemyPoint = 0;
};

struct ArenaSimulationReport {
  std::vector<ArenaRoundReport> rounds;
  ArenaOutcome outcome = ArenaOutcome::Undecided;
  int upgradesBought = 0;
  int32_t arenaPoint = 0;
  int32_t gold = 0;
};

ArenaSimulationReport SimulateArena(const ArenaSimulationOptions& options);
void WriteArenaReport(const ArenaSimulationReport& report, std::ostream& out);
/// The words after "simulate --mode arena". Returns 0, or 2 for a malformed command line (a
/// message on stderr).
int RunArenaSimulate(const std::vector<std::string>& args, std::ostream& out);

/// Plays a running "Arena" scene with the finger, as the simulator and the tests do.
class ArenaPlayer {
 public:
  explicit ArenaPlayer(World& world);

  ArenaScene* Scene() const;
  /// Taps the middle of the object named `name`; false when there is none on screen.
  bool Tap(std::string_view name);
  /// Taps the buy button while it takes gold, at most `times`; how many upgrades were bought.
  int BuyUpgrades(int times);
  /// Steps until the level is decided and its end screen is up; false when `limitSeconds` of
  /// game time pass first.
  bool PlayUntilEndScreen(float limitSeconds);
  void Step(int frames = 1);
  void StepSeconds(float seconds);

 private:
  World& world_;
  mutable Ref<ArenaScene> scene_;
};

}  // namespace kf

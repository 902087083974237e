#pragma once
// The level simulator behind "keepfall simulate": it plays one level through a real level
// scene (the tower's "InGame" unless told another, such as the Halloween event's) in a headless
// world on the fixed clock, dropping the hero by a script of drops
// with real pointer events, and reports what happened, one JSON object a line:
//   keepfall simulate --level FILE [--index N] --drops C:F,C:F,... [--settle S] [--seed N]
//                     [--time-scale X] [--taps-per-second T]
// The level is played as catalogue entry N (default 10; the entries before it are plain levels)
// with saved progress at N, counted as paid for, the class-default tuning values with the
// run's --tuning overrides, and no adverts.
// The fixed clock steps 1/60 s a frame; the game runs at twice its own pace on it unless told
// otherwise, which changes no outcome. Before each drop the simulator
// waits until the hero is idle and input is unlocked, then `settle` seconds more (0 drops as
// soon as input allows); a drop onto floor F of record castle C that has collapsed, is closed or
// belongs to another castle is refused, as in play. After the last drop the level runs on until
// it is decided or 30 seconds pass. A boss level is a race, not a castle battle: its drops are
// ignored, and the simulator plays the race as a careful player does (holding the finger while
// the doll's lamp is green, lifting it as the lamp turns red). A tap duel against the final boss
// is opened as soon as its overlay takes a tap and then tapped T times a second. The progress store and hubs are static: a simulation
// replaces what they held.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/math/vec2.h"
#include "tower/data/battle_model.h"
#include "tower/data/level_config.h"

namespace kf {

class ActionTapBattle;
class BluePlayer;
class Component;
class GamePlayScene;
class MinigameBoss;
class Object;
class PlayedLevel;
class World;
struct SimulationOptions;

/// A level scene the simulator can play: its name and builder, and where it reads its level.
struct SimulatedScene {
  std::string_view name;
  void (*build)(Object& root) = nullptr;
  /// Puts `options.level` where the scene reads it, as level `options.index`, in the
  /// catalogue it plays, with saved progress there.
  void (*placeLevel)(const SimulationOptions& options) = nullptr;
};

/// The tower's "InGame", the default.
const SimulatedScene& TowerSimulatedScene();

enum class SimulationOutcome { Win, Lose, Undecided };

/// Game seconds per real second of the fixed clock in a simulation.
inline constexpr float kSimulationTimeScale = 2.0f;
// What the command line takes, so frame counts stay in range.
inline constexpr int kMaxSimulationIndex = 9999;
inline constexpr double kMaxSettleSeconds = 600.0;
inline constexpr double kMinSimulationTimeScale = 0.01;
inline constexpr double kMaxSimulationTimeScale = 100.0;

struct SimulationOptions {
  CastleModeConfig level;
  int index = 10;
  std::vector<DropPlace> drops;
  float settleSeconds = 2.0f;
  /// How long the level may run on after the last drop before it counts as undecided.
  float runOnSeconds = 30.0f;
  uint64_t seed = 1;
  /// The catalogue the level is placed in; empty makes one of plain levels.
  const CastleLevel* catalogue = nullptr;
  /// Game seconds per real second of the fixed clock (1 plays at the game's own pace).
  float timeScale = kSimulationTimeScale;
  /// Taps a second on a tap duel against the final boss, in game time; 0 opens the duel and
  /// never taps it.
  float tapsPerSecond = 0.0f;
  /// The scene played; the tower's when null.
  const SimulatedScene* scene = nullptr;
};

struct DropReport {
  DropPlace place;
  bool accepted = false;
  int32_t power = 0;  ///< the hero's power once the drop's action has settled
};

struct SimulationReport {
  std::vector<DropReport> drops;
  SimulationOutcome outcome = SimulationOutcome::Undecided;
  int32_t power = 0;
  int32_t goldEarned = 0;
  int castlesWon = 0;
  double gameSeconds = 0.0;  ///< scaled game time the level ran
  double wallSeconds = 0.0;  ///< real time the simulation took
};

/// Plays the level in a world of its own.
SimulationReport Simulate(const SimulationOptions& options);
/// The saved progress, catalogue and random seed Simulate plays under, for a world made elsewhere.
void PrepareSimulatedProgress(const SimulationOptions& options);
/// One line per drop, then the outcome line.
void WriteReport(const SimulationReport& report, std::ostream& out);
/// "simulate" with the words after it, playing `scene`. Returns 0, 1 when the level file cannot
/// be read, and 2 for a malformed command line (a message on stderr).
int RunSimulate(const std::vector<std::string>& args, std::ostream& out);
int RunSimulate(const std::vector<std::string>& args, std::ostream& out, const SimulatedScene& scene);

/// Plays a running level scene with the finger, as the simulator and the tests do.
class LevelPlayer {
 public:
  static constexpr int kDragSteps = 8;

  explicit LevelPlayer(World& world);

  /// The tower's scene, when that is the one running.
  GamePlayScene* Scene() const;
  /// The running level scene, whichever mode's.
  const PlayedLevel* Level() const;
  BluePlayer* Hero() const;
  bool Decided() const { return outcome_ != SimulationOutcome::Undecided; }
  SimulationOutcome Outcome() const { return outcome_; }
  /// Play has begun and the hero can be picked up now.
  bool Ready() const;
  /// Steps until Ready() or the level is decided; false when `limitSeconds` pass first.
  bool WaitUntilReady(float limitSeconds);
  /// The sword tutorial's mask waits for a tap before anything else can be touched: a player
  /// taps it away.
  void DismissTutorialMask();
  /// A player who wants no video says no thanks to the weapon choice when it is open.
  void DeclineWeaponChoice();
  /// Drags the hero onto floor `place.floor` of record castle `place.castle` (onto empty ground
  /// when that floor has collapsed), first tapping away the sword tutorial's mask if it is up and
  /// declining the weapon choice if it is open;
  /// true when a floor took the hero.
  bool Drop(DropPlace place);
  /// Drags the hero to `to`, a world point; true when a floor took the hero.
  bool DragHeroTo(Vec2 to);
  /// The race of a boss level, once the scene has built it.
  MinigameBoss* Race() const;
  /// Plays a boss level's race as a careful player: the finger held while the doll's lamp is
  /// green and lifted the moment it turns red. False when `limitSeconds` pass undecided.
  bool PlayRaceByTheLights(float limitSeconds);
  /// The finger down on open ground, clear of the buttons, or lifted again.
  void Hold();
  void Lift();
  bool Holding() const { return holding_; }
  /// A press and release at one point of the screen.
  void TapAt(Vec2 point);
  /// From now on a tap duel is opened as soon as it can be and tapped this often (game time).
  void TapDuels(float tapsPerSecond) { tapsPerSecond_ = tapsPerSecond; }
  /// The level's tap duel panel.
  ActionTapBattle* Duel() const;
  void Step(int frames = 1);
  /// Called after every frame the player steps (a benchmark draws the frame there).
  void SetAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
  /// Steps until `seconds` of game time have passed.
  void StepSeconds(float seconds);
  /// Frames that `seconds` of game time take at the current time scale, with a little spare.
  int FramesFor(float seconds) const;

 private:
  World& world_;
  mutable Ref<GamePlayScene> scene_;
  mutable Ref<Component> level_;
  mutable Ref<BluePlayer> hero_;
  mutable Ref<MinigameBoss> race_;
  SimulationOutcome outcome_ = SimulationOutcome::Undecided;
  void TapTheDuel();

  bool holding_ = false;
  float tapsPerSecond_ = -1.0f;  ///< below 0: the duel is left alone
  double nextDuelTap_ = 0.0;
  mutable Ref<ActionTapBattle> duel_;
  ConnectionSet connections_;
  std::function<void()> afterFrame_;
};

}  // namespace kf

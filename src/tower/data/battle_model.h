#pragma once
// The rules of a tower level reduced to numbers, for the exact solver and the level tools: the
// hero drops on an open floor of the castle being fought and deals with its front occupant
// (a fight won only with strictly more power, which then absorbs the enemy's point; an object's
// 32-bit arithmetic; a key; a rescue), the castle's living archers shoot after every won fight
// and pickup, a castle falls when clear (on the last castle, as soon as the goal is met), and the
// level's last occupant, alone in the last place of the hero's floor, is fought without a drop. Bonus
// levels sweep a whole floor per drop instead. Nothing here knows about scenes or timing.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tower/data/level_config.h"
#include "tower/data/slot_types.h"

namespace kf {

struct BattleOptions {
  /// The boss-girl scenes are switched on. A "cutscene" level then ends in an extra, empty
  /// castle, so its real castles all fall only when clear, and it has no automatic last fight.
  bool bossGirlScenes = false;
};

/// A drop target by the level record's indexes.
struct DropPlace {
  int castle = 0;
  int floor = 0;
  friend bool operator==(const DropPlace&, const DropPlace&) = default;
};

/// Everything that changes during a level: the castle being fought, the hero's power, and that
/// castle's board (bit 3f+s: slot s of floor f still occupied; bit 48+f: floor f still locked).
/// Later castles are untouched until they are reached, so they need no bits.
struct BattleState {
  int castle = 0;
  std::int32_t power = 0;
  std::uint64_t board = 0;
  friend bool operator==(const BattleState&, const BattleState&) = default;
};

enum class StepResult : std::uint8_t {
  Refused,  // the floor is not open for a drop, or the level is already decided
  Playing,  // the hero is alive and a drop is awaited (possibly on the next castle)
  Won,
  Lost,  // the hero died, or met an occupant the game cannot play
};

/// How close one drop came to killing the hero: the fight, trap or volley whose `margin`
/// (power left above the lethal line; survived when at least 1) was smallest, and the power
/// the hero had just before it.
struct Risk {
  static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
  std::int64_t margin = kNone;
  std::int64_t power = 0;
  bool any() const { return margin != kNone; }
  void Note(std::int64_t newMargin, std::int64_t powerBefore) {
    if (newMargin < margin) *this = {newMargin, powerBefore};
  }
  void Note(const Risk& other) {
    if (other.margin < margin) *this = other;
  }
};

struct StepReport {
  StepResult result = StepResult::Refused;
  BattleState state;  // after the drop (and any automatic last fight)
  int actions = 0;    // 1 for the drop, plus 1 for an automatic last fight
  int volleys = 0;    // times the castle's living archers shot
  Risk risk;
};

class BattleRules {
 public:
  static constexpr int kMaxFloors = 16;

  explicit BattleRules(const CastleModeConfig& level, BattleOptions options = {});

  /// Why the level cannot be modelled (a castle taller than kMaxFloors); empty when it can.
  const std::string& unsupported() const { return unsupported_; }
  /// A "boss" level is a race, not a castle fight.
  bool race() const { return race_; }
  int castleCount() const { return static_cast<int>(castles_.size()); }

  BattleState Start() const;
  /// Bit f set: floor f of the castle being fought accepts a drop (not clear, not locked).
  std::uint32_t OpenFloors(const BattleState& state) const;
  /// Plays one drop on `floor` of the castle being fought. Pure: `state` is not changed.
  StepReport Drop(const BattleState& state, int floor) const;

 private:
  struct Cell {
    SlotKind kind = SlotKind::Unknown;
    std::int32_t point = 0;
    int keyFloor = -1;  // a key: the floor it unlocks, -1 when none matches
  };
  struct Castle {
    int floors = 0;
    std::uint64_t startBoard = 0;
    std::uint64_t enemies = 0;  // board bits of every enemy, archers included
    std::uint64_t archers = 0;
    int uncleanFloorsAfter = 0;  // floors holding anything in the castles after this one
    std::vector<Cell> cells;     // 3 per floor
  };
  enum class Goal { KillEnemies, SaveAlly, FindTreasure };

  bool Act(BattleState& state, int floor, SlotKind& taken, StepReport& report) const;
  bool Sweep(BattleState& state, int floor, Risk& risk) const;
  bool ApplyObject(BattleState& state, const Cell& cell, Risk& risk) const;
  bool Volley(BattleState& state, StepReport& report) const;
  bool GoalMet(const BattleState& state, SlotKind taken) const;
  bool IsAutoEnd(const BattleState& state, int floor) const;

  std::vector<Castle> castles_;
  Goal goal_ = Goal::KillEnemies;
  bool bonus_ = false;
  bool race_ = false;
  bool autoLastFight_ = true;
  bool goalEndsLastCastle_ = true;
  std::int32_t startPower_ = 0;
  std::string unsupported_;
};

/// One level played drop by drop through BattleRules, for replays and tests.
class TowerBattle {
 public:
  explicit TowerBattle(const CastleModeConfig& level, BattleOptions options = {});

  /// Refused (nothing changes) unless `place` is an open floor of the castle being fought.
  StepResult Drop(DropPlace place);
  /// Open floors of the castle being fought, bottom first; empty once the level is decided.
  std::vector<int> OpenFloors() const;

  int castle() const { return state_.castle; }
  int power() const { return state_.power; }
  bool won() const { return result_ == StepResult::Won; }
  bool lost() const { return result_ == StepResult::Lost; }
  int actions() const { return actions_; }

 private:
  BattleRules rules_;
  BattleState state_;
  StepResult result_ = StepResult::Playing;
  int actions_ = 0;
};

}  // namespace kf

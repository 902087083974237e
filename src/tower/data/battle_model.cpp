/*
 * Plays a level's battle as pure numbers, without scene objects. A castle's state is one 64-bit
 * board: three bits per floor for its occupied places in the low 48 bits, and one lock bit per
 * floor above them. BattleRules turns the level into start boards, cells and masks once, and its
 * const methods then work on a BattleState passed in, so a drop can be tried without changing the
 * original. TowerBattle holds the running state and replaces it with what BattleRules::Drop
 * reports.
 */
#include "tower/data/battle_model.h"

#include <bit>

#include "engine/log/log.h"
#include "tower/data/int32_math.h"

namespace kf {
namespace {

// Place s of floor f is bit 3 * f + s, and the floor's lock is bit 48 + f. Floor 2 thus has bits 6
// to 8 for its places and bit 50 for its lock.
constexpr int kLockShift = 48;
constexpr std::uint64_t kOccupiedMask = (std::uint64_t{1} << kLockShift) - 1;
constexpr std::uint64_t kLastPlaceOnly = 0b100;

// Gives the floor's three places as a number from 0 to 7, where 0 means the floor is clear.
constexpr std::uint64_t FloorBits(std::uint64_t board, int floor) { return (board >> (3 * floor)) & 0b111; }
constexpr std::uint64_t LockBit(int floor) { return std::uint64_t{1} << (kLockShift + floor); }

// Searches from the bottom and returns the lowest floor whose lock has this type, or -1 if there
// is none.
int FirstFloorLockedWith(const CastleConfig& castle, const std::string& type) {
  for (int f = 0; f < castle.nFloors(); ++f) {
    if (castle.floors[static_cast<std::size_t>(f)].locked == type) return f;
  }
  return -1;
}

}  // namespace

BattleRules::BattleRules(const CastleModeConfig& level, BattleOptions options)
    : race_(level.levelType == GameConstant::LEVEL_TYPE_BOSS), startPower_(level.player.point) {
  if (level.goal == GameConstant::GOAL_SAVE_ALLY) goal_ = Goal::SaveAlly;
  if (level.goal == GameConstant::GOAL_FIND_TREASURE) goal_ = Goal::FindTreasure;
  bonus_ = level.levelType == GameConstant::LEVEL_TYPE_BONUS;
  // Needs both the option and a cut-scene level. It turns off the automatic last fight and the
  // early end by goal, so such a level goes on until its last castle is empty.
  const bool bossGirlEnding = options.bossGirlScenes && level.levelType == GameConstant::LEVEL_TYPE_CUTSCENE;
  autoLastFight_ = !bossGirlEnding;
  goalEndsLastCastle_ = !bossGirlEnding && !bonus_;

  for (int c = 0; c < level.nCastles(); ++c) {
    const CastleConfig& config = level.castles[static_cast<std::size_t>(c)];
    if (config.nFloors() > kMaxFloors) {
      // One castle that is too tall leaves the rules with no castles at all, and unsupported_ says
      // why.
      unsupported_ = Concat("castle ", c, " has ", config.nFloors(), " floors; the check handles up to ", kMaxFloors);
      castles_.clear();
      return;
    }
    Castle castle;
    castle.floors = config.nFloors();
    castle.cells.resize(static_cast<std::size_t>(3 * castle.floors));
    for (int f = 0; f < castle.floors; ++f) {
      const FloorConfig& floor = config.floors[static_cast<std::size_t>(f)];
      // A lock is recorded even for a floor with nothing in it; such a floor neither opens nor
      // keeps the castle from being cleared.
      if (!floor.locked.empty()) castle.startBoard |= LockBit(f);
      for (int s = 0; s < FloorConfig::nSlots; ++s) {
        const SlotConfig& slot = floor.Slot(s);
        if (slot.isEmpty()) continue;
        const int bit = 3 * f + s;
        Cell& cell = castle.cells[static_cast<std::size_t>(bit)];
        cell.kind = ClassifySlotType(*slot.type);
        cell.point = slot.point;
        if (cell.kind == SlotKind::Key) cell.keyFloor = FirstFloorLockedWith(config, *slot.type);
        castle.startBoard |= std::uint64_t{1} << bit;
        if (IsFightKind(cell.kind)) castle.enemies |= std::uint64_t{1} << bit;
        if (cell.kind == SlotKind::Archer) castle.archers |= std::uint64_t{1} << bit;
      }
    }
    castles_.push_back(std::move(castle));
  }
  // Runs from the last castle to the first, so each one stores the count of occupied floors behind
  // it before adding its own. Castles with 2, 3 and 1 occupied floors get 4, 1 and 0.
  int unclean = 0;
  for (auto castle = castles_.rbegin(); castle != castles_.rend(); ++castle) {
    castle->uncleanFloorsAfter = unclean;
    for (int f = 0; f < castle->floors; ++f) unclean += FloorBits(castle->startBoard, f) != 0 ? 1 : 0;
  }
}

BattleState BattleRules::Start() const {
  BattleState state;
  state.power = startPower_;
  if (!castles_.empty()) state.board = castles_.front().startBoard;
  return state;
}

// Returns a bit per floor that is occupied and not locked. A castle index out of range, as after a
// win, gives 0, so no further drop is accepted.
std::uint32_t BattleRules::OpenFloors(const BattleState& state) const {
  if (state.castle < 0 || state.castle >= castleCount()) return 0;
  const Castle& castle = castles_[static_cast<std::size_t>(state.castle)];
  std::uint32_t open = 0;
  for (int f = 0; f < castle.floors; ++f) {
    if (FloorBits(state.board, f) != 0 && (state.board & LockBit(f)) == 0) open |= 1u << f;
  }
  return open;
}

StepReport BattleRules::Drop(const BattleState& state, int floor) const {
  StepReport report;
  report.state = state;
  // The range is tested before the shift, which would be undefined for a negative or too large
  // floor. A refused drop returns the state as it came in.
  if (floor < 0 || floor >= kMaxFloors || (OpenFloors(state) & (1u << floor)) == 0) return report;

  BattleState& now = report.state;
  // One drop can take several actions: the loop repeats on the same floor for as long as IsAutoEnd
  // says the last fight follows by itself.
  while (true) {
    ++report.actions;
    SlotKind taken = SlotKind::Unknown;
    const bool alive = bonus_ ? Sweep(now, floor, report.risk) : Act(now, floor, taken, report);
    if (!alive) {
      report.result = StepResult::Lost;
      return report;
    }
    const bool lastCastle = now.castle == castleCount() - 1;
    // Lock bits are masked out, so a leftover lock does not hold a castle. The goal can end only
    // the last castle early; earlier ones must be emptied.
    if ((now.board & kOccupiedMask) == 0 || (lastCastle && goalEndsLastCastle_ && GoalMet(now, taken))) {
      ++now.castle;
      if (now.castle == castleCount()) {
        now.board = 0;
        report.result = StepResult::Won;
        return report;
      }
      // The next castle starts with its own board, while power carries over from the fight before.
      now.board = castles_[static_cast<std::size_t>(now.castle)].startBoard;
      report.result = StepResult::Playing;
      return report;
    }
    if (!(autoLastFight_ && IsAutoEnd(now, floor))) break;
  }
  report.result = StepResult::Playing;
  return report;
}

bool BattleRules::Act(BattleState& state, int floor, SlotKind& taken, StepReport& report) const {
  Risk& risk = report.risk;
  const Castle& castle = castles_[static_cast<std::size_t>(state.castle)];
  // Takes the lowest occupied place first: with 0b110 on floor 2 that is bit 6 + 1 = 7. The floor
  // must not be clear, which Drop ensures before each call.
  const int bit = 3 * floor + std::countr_zero(FloorBits(state.board, floor));
  const Cell& cell = castle.cells[static_cast<std::size_t>(bit)];
  taken = cell.kind;
  if (cell.kind == SlotKind::Unknown) return false;

  // Cleared before the volley, so an archer just beaten no longer shoots.
  state.board &= ~(std::uint64_t{1} << bit);
  // Freeing an ally returns here, so no volley answers it.
  if (cell.kind == SlotKind::Ally) return true;
  if (IsFightKind(cell.kind)) {
    // Widened to 64 bits so that the margin cannot overflow.
    risk.Note(std::int64_t{state.power} - cell.point, state.power);
    // A tie loses: power 10 falls to a 10, while power 11 beats it and grows to 21.
    if (state.power <= cell.point) return false;
    state.power = int32::Add(state.power, cell.point);
  } else if (!ApplyObject(state, cell, risk)) {
    return false;
  }
  return Volley(state, report);
}

// Empties the whole floor in one action and applies its objects in place order, which matters when
// adding and multiplying mix. No volley follows.
bool BattleRules::Sweep(BattleState& state, int floor, Risk& risk) const {
  const Castle& castle = castles_[static_cast<std::size_t>(state.castle)];
  const std::uint64_t bits = FloorBits(state.board, floor);
  state.board &= ~(std::uint64_t{0b111} << (3 * floor));
  for (int s = 0; s < FloorConfig::nSlots; ++s) {
    if ((bits & (std::uint64_t{1} << s)) == 0) continue;
    const Cell& cell = castle.cells[static_cast<std::size_t>(3 * floor + s)];
    if (cell.kind == SlotKind::Unknown) return false;
    // The sweep only sets map objects off; enemies and allies are just swept aside.
    if (IsMapObjectKind(cell.kind) && !ApplyObject(state, cell, risk)) return false;
  }
  return true;
}

// Returns false when the hero is lost. Objects that raise power, keys and treasure return at once;
// Subtract and Divide break out to the shared check below, where a result of 0 already loses.
bool BattleRules::ApplyObject(BattleState& state, const Cell& cell, Risk& risk) const {
  const std::int32_t before = state.power;
  switch (cell.kind) {
    case SlotKind::Weapon:
      state.power = ApplyPowerOp(PowerOp::Add, before, cell.point);
      return true;
    case SlotKind::Multiply:
      state.power = ApplyPowerOp(PowerOp::Multiply, before, cell.point);
      return true;
    case SlotKind::Subtract:
      state.power = ApplyPowerOp(PowerOp::Subtract, before, cell.point);
      break;
    case SlotKind::Divide:
      state.power = ApplyPowerOp(PowerOp::Divide, before, cell.point);
      break;
    case SlotKind::Key:
      // The test for -1 also keeps LockBit from shifting by a wrong amount when the key fits no
      // floor.
      if (cell.keyFloor >= 0) state.board &= ~LockBit(cell.keyFloor);
      return true;
    case SlotKind::Treasure:
      return true;
    case SlotKind::Unknown:
    case SlotKind::Enemy:
    case SlotKind::Archer:
    case SlotKind::Ally:
      return true;
  }
  risk.Note(state.power, before);
  return state.power > 0;
}

// All archers still on this castle's board shoot together, those on locked floors included.
bool BattleRules::Volley(BattleState& state, StepReport& report) const {
  const Castle& castle = castles_[static_cast<std::size_t>(state.castle)];
  std::uint64_t living = castle.archers & state.board;
  std::int32_t total = 0;
  while (living != 0) {
    const int bit = std::countr_zero(living);
    // Drops the lowest set bit, so the loop runs once per living archer.
    living &= living - 1;
    total = int32::Add(total, castle.cells[static_cast<std::size_t>(bit)].point);
  }
  if (total > 0) {
    report.risk.Note(std::int64_t{state.power} - total, state.power);
    ++report.volleys;
  }
  // The hero must stay above zero: archers of 5 and 7 take power 20 down to 8, but power 12 is
  // lost.
  if (total < state.power) {
    state.power = int32::Sub(state.power, total);
    return true;
  }
  // Reached when the total is not below power; a volley of nothing still does not lose the battle.
  return total <= 0;
}

// An ally or treasure counts at the moment it is taken, while killing enemies is read from the
// board, so objects left lying do not matter.
bool BattleRules::GoalMet(const BattleState& state, SlotKind taken) const {
  switch (goal_) {
    case Goal::SaveAlly:
      return taken == SlotKind::Ally;
    case Goal::FindTreasure:
      return taken == SlotKind::Treasure;
    case Goal::KillEnemies:
      break;
  }
  return (state.board & castles_[static_cast<std::size_t>(state.castle)].enemies) == 0;
}

// True when one occupied floor is left in the whole level, later castles and locked floors
// counted, and it is this floor with just its third place filled.
bool BattleRules::IsAutoEnd(const BattleState& state, int floor) const {
  const Castle& castle = castles_[static_cast<std::size_t>(state.castle)];
  int unclean = castle.uncleanFloorsAfter;
  for (int f = 0; f < castle.floors; ++f) unclean += FloorBits(state.board, f) != 0 ? 1 : 0;
  return unclean == 1 && FloorBits(state.board, floor) == kLastPlaceOnly;
}

// state_ is made from rules_, so rules_ has to be initialised first; keep their declaration order
// in the class.
TowerBattle::TowerBattle(const CastleModeConfig& level, BattleOptions options)
    : rules_(level, options), state_(rules_.Start()) {}

StepResult TowerBattle::Drop(DropPlace place) {
  // Once the battle is won or lost, or when the drop names a castle other than the current one,
  // nothing changes.
  if (result_ != StepResult::Playing || place.castle != state_.castle) return StepResult::Refused;
  const StepReport report = rules_.Drop(state_, place.floor);
  if (report.result == StepResult::Refused) return report.result;
  state_ = report.state;
  result_ = report.result;
  actions_ += report.actions;
  return report.result;
}

std::vector<int> TowerBattle::OpenFloors() const {
  std::vector<int> floors;
  if (result_ != StepResult::Playing) return floors;
  // Clearing the lowest bit on each pass lists the floors from the bottom up.
  for (std::uint32_t open = rules_.OpenFloors(state_); open != 0; open &= open - 1) {
    floors.push_back(std::countr_zero(open));
  }
  return floors;
}

}  // namespace kf

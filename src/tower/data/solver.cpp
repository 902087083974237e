/*
 * Solves a level by walking its drops depth first and storing each finished state's Outcome in a
 * StateTable, so a position reached by another order is looked up, not searched again. A state is
 * finished once all its open floors are tried; its outcome is then folded into the state below it
 * on the stack. Solve settles the start first, then judges each first drop and replays the best
 * line from the same table. Reaching the state budget ends the search, and Solve reports the level
 * as too large instead of giving a verdict.
 */
#include "tower/data/solver.h"

#include <algorithm>
#include <bit>
#include <charconv>

#include "engine/log/log.h"

namespace kf {
namespace {

// The defaults describe a loss: no win, no floor to choose and a chance of 0. A state without open
// floors and a losing drop both rely on this.
struct Outcome {
  bool win = false;
  int bestFloor = -1;  // the winning drop that keeps the most margin, lowest floor on ties
  Risk risk;           // closest call on the way when that drop is played
  double chance = 0;   // win chance of uniformly random drops from here
};

// Open addressing with linear probing: the search makes millions of look-ups over small keys.
class StateTable {
 public:
  // The size must stay a power of two, because Index and the probing wrap around with size - 1 as
  // a bit mask.
  StateTable() : slots_(1024) {}

  // Probing ends at the first unused slot, which exists because Insert keeps at least half the
  // table free. The returned pointer is good only until the next Insert, which may move or replace
  // the slots.
  const Outcome* Find(const BattleState& key) const {
    for (std::size_t i = Index(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }

  // Does not look for an existing entry, so the key must be absent; Search inserts a state only
  // after a failed Find.
  void Insert(const BattleState& key, const Outcome& value) {
    // With 1024 slots the 513th entry doubles the table to 2048 before it is placed.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Place(key, value);
    ++count_;
  }

  std::size_t size() const { return count_; }

 private:
  struct Slot {
    BattleState key;
    Outcome value;
    bool used = false;
  };

  // Power and castle are packed into one word and mixed with the board. Different keys may share
  // an index, which costs extra probes but no wrong answer, since Find compares the whole key.
  std::size_t Index(const BattleState& key) const {
    std::uint64_t h = key.board * 0x9E3779B97F4A7C15ull;
    h ^= (std::uint64_t{static_cast<std::uint32_t>(key.power)} << 16 | static_cast<std::uint16_t>(key.castle)) *
         0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h) & (slots_.size() - 1);
  }

  void Place(const BattleState& key, const Outcome& value) {
    std::size_t i = Index(key);
    while (slots_[i].used) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {key, value, true};
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    // The mask has changed with the size, so each entry needs a new index and cannot be copied to
    // its old position.
    for (const Slot& slot : old) {
      if (slot.used) Place(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// A depth-first walk over drops with an explicit stack: the depth follows the record (one level
// per occupant taken), so it must not be the machine's stack. Drops only ever take occupants,
// so no state repeats along a path.
class Search {
 public:
  // The rules are kept by reference and must outlive the search.
  Search(const BattleRules& rules, std::size_t stateBudget) : rules_(rules), stateBudget_(stateBudget) {}

  /// The outcome of `state`; meaningless once exhausted().
  Outcome Evaluate(const BattleState& state) {
    // Stored outcomes are complete, so they are still returned after the budget has run out.
    if (const Outcome* known = memo_.Find(state)) return *known;
    if (exhausted_) return {};
    stack_.push_back(Enter(state));
    Outcome finished;
    while (!stack_.empty()) {
      Frame& frame = stack_.back();
      if (frame.unexplored == 0) {
        // The sum of chances becomes a mean over the drops tried: a win, a loss and a state worth
        // 0.5 give (1 + 0 + 0.5) / 3 = 0.5. With no open floor nothing was tried, and the division
        // is skipped.
        if (frame.tried > 0) frame.outcome.chance /= frame.tried;
        finished = frame.outcome;
        memo_.Insert(frame.state, finished);
        stack_.pop_back();
        // Tested after the insert, so a search that finishes its last state exactly at the budget
        // also counts as exhausted.
        if (memo_.size() >= stateBudget_) return Exhaust();
        // The frame now on top is the one that pushed the finished state, and its pending fields
        // still describe the drop that led there.
        if (!stack_.empty()) Combine(stack_.back(), finished, stack_.back().pendingRisk, stack_.back().pendingFloor);
        continue;
      }
      // Takes the lowest set bit, then clears it: from binary 0110 comes floor 1, leaving 0100.
      // Going upwards is what gives ties to the lowest floor in Combine.
      const int floor = std::countr_zero(frame.unexplored);
      frame.unexplored &= frame.unexplored - 1;
      const StepReport step = rules_.Drop(frame.state, floor);
      if (step.result == StepResult::Playing) {
        if (const Outcome* known = memo_.Find(step.state)) {
          Combine(frame, *known, step.risk, floor);
        } else {
          frame.pendingRisk = step.risk;
          frame.pendingFloor = floor;
          stack_.push_back(Enter(step.state));  // `frame` is stale from here
        }
        continue;
      }
      // A lost drop keeps the default outcome but still counts as tried, which lowers the chance.
      // A won drop carries its own risk, so Combine gets an empty one.
      Outcome after;
      if (step.result == StepResult::Won) after = {true, floor, step.risk, 1.0};
      Combine(frame, after, {}, floor);
    }
    return finished;
  }

  /// The outcome of dropping on `floor` and then playing on as well as possible.
  Outcome AfterDrop(const BattleState& state, int floor) {
    const StepReport step = rules_.Drop(state, floor);
    Outcome after;
    if (step.result == StepResult::Won) {
      after.win = true;
      after.chance = 1;
      after.risk = step.risk;
    } else if (step.result == StepResult::Playing) {
      after = Evaluate(step.state);
      after.risk.Note(step.risk);
    }
    after.bestFloor = floor;
    return after;
  }

  std::size_t states() const { return memo_.size(); }
  std::size_t deepest() const { return deepest_; }
  /// The budget ran out: no verdict can be trusted.
  bool exhausted() const { return exhausted_; }

 private:
  struct Frame {
    BattleState state;
    std::uint32_t unexplored = 0;  // open floors not tried yet
    Outcome outcome;
    int tried = 0;
    Risk pendingRisk;  // of the drop whose state is being searched above this frame
    int pendingFloor = -1;
  };

  Frame Enter(const BattleState& state) const {
    Frame frame;
    frame.state = state;
    frame.unexplored = rules_.OpenFloors(state);
    return frame;
  }

  // Folds the outcome of one drop from `frame` into it.
  static void Combine(Frame& frame, Outcome after, const Risk& dropRisk, int floor) {
    after.risk.Note(dropRisk);
    ++frame.tried;
    frame.outcome.chance += after.chance;
    // Wins are compared by margin, and only a strictly larger one replaces the choice: margins 3,
    // 5 and 5 on floors 0, 1 and 2 select floor 1.
    if (after.win && (!frame.outcome.win || after.risk.margin > frame.outcome.risk.margin)) {
      frame.outcome.win = true;
      frame.outcome.bestFloor = floor;
      frame.outcome.risk = after.risk;
    }
  }

  // The frames left on the stack are unfinished, so they are thrown away without being stored.
  Outcome Exhaust() {
    exhausted_ = true;
    deepest_ = std::max(deepest_, stack_.size());
    stack_.clear();
    return {};
  }

  const BattleRules& rules_;
  const std::size_t stateBudget_;
  StateTable memo_;
  std::vector<Frame> stack_;
  std::size_t deepest_ = 0;
  bool exhausted_ = false;
};

// The start must be winnable and the search not exhausted. Each best floor of a winning state then
// leads to a win or to another winning state already in the table, so the walk ends with the
// winning drop.
void FollowBestDrops(const BattleRules& rules, Search& search, SolveResult& result) {
  BattleState state = rules.Start();
  while (true) {
    const Outcome here = search.Evaluate(state);
    const StepReport step = rules.Drop(state, here.bestFloor);
    result.drops.push_back({state.castle, here.bestFloor});
    result.actions += step.actions;
    if (step.result != StepResult::Playing) return;
    state = step.state;
  }
}

}  // namespace

SolveResult LevelSolver::Solve(const CastleModeConfig& level) const {
  SolveResult result;
  const BattleRules rules(level, options_);
  if (rules.race()) {
    result.race = true;
    result.winnable = true;
    result.randomWinChance = 1;
    return result;
  }
  if (!rules.unsupported().empty()) {
    result.unsupported = rules.unsupported();
    return result;
  }

  Search search(rules, stateBudget_);
  const BattleState start = rules.Start();
  // Settling the start stores the states reachable from it, so the loop below and FollowBestDrops
  // get their answers by look-up.
  const Outcome best = search.Evaluate(start);
  for (std::uint32_t open = rules.OpenFloors(start); open != 0 && !search.exhausted(); open &= open - 1) {
    ++result.firstDrops;
    if (search.AfterDrop(start, std::countr_zero(open)).win) ++result.winningFirstDrops;
  }
  if (search.exhausted()) {
    result.tooLarge = true;
    result.states = search.states();
    result.firstDrops = result.winningFirstDrops = 0;
    return result;
  }
  result.winnable = best.win;
  result.randomWinChance = best.chance;
  if (best.win) {
    result.tightest = best.risk;
    FollowBestDrops(rules, search, result);
  }
  result.states = search.states();
  return result;
}

std::string FormatDrops(const std::vector<DropPlace>& drops) {
  std::string text;
  for (const DropPlace& drop : drops) {
    if (!text.empty()) text += ',';
    text += Concat(drop.castle, ':', drop.floor);
  }
  return text;
}

// Each item needs a colon with a non-negative number on both sides, and nothing else: "1:2:3"
// fails because the second number would be "2:3".
std::optional<std::vector<DropPlace>> ParseDrops(std::string_view text) {
  std::vector<DropPlace> drops;
  if (text.empty()) return drops;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    DropPlace drop;
    const auto read = [](std::string_view number, int& value) {
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
      return !number.empty() && error == std::errc{} && end == number.data() + number.size() && value >= 0;
    };
    if (!read(item.substr(0, colon), drop.castle) || !read(item.substr(colon + 1), drop.floor)) return std::nullopt;
    drops.push_back(drop);
    if (comma == std::string_view::npos) return drops;
    // After a trailing comma, as in "0:0,", the remaining text is empty; the next round finds no
    // colon in it and rejects the whole text.
    text.remove_prefix(comma + 1);
  }
}

}  // namespace kf

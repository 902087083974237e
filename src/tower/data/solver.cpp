#include "tower/data/solver.h"

#include <bit>
#include <charconv>

#include "engine/log/log.h"

namespace kf {
namespace {

struct Outcome {
  bool win = false;
  int bestFloor = -1;  // the winning drop that keeps the most margin, lowest floor on ties
  Risk risk;           // closest call on the way when that drop is played
  double chance = 0;   // win chance of uniformly random drops from here
};

// Open addressing with linear probing: the search makes millions of look-ups over small keys.
class StateTable {
 public:
  StateTable() : slots_(1024) {}

  const Outcome* Find(const BattleState& key) const {
    for (std::size_t i = Index(key);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (!slot.used) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }

  void Insert(const BattleState& key, const Outcome& value) {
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
    for (const Slot& slot : old) {
      if (slot.used) Place(slot.key, slot.value);
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

class Search {
 public:
  explicit Search(const BattleRules& rules) : rules_(rules) {}

  Outcome Evaluate(const BattleState& state) {
    if (const Outcome* known = memo_.Find(state)) return *known;
    Outcome outcome;
    int tried = 0;
    for (std::uint32_t open = rules_.OpenFloors(state); open != 0; open &= open - 1) {
      const int floor = std::countr_zero(open);
      const Outcome after = AfterDrop(state, floor);
      ++tried;
      outcome.chance += after.chance;
      if (after.win && (!outcome.win || after.risk.margin > outcome.risk.margin)) {
        outcome.win = true;
        outcome.bestFloor = floor;
        outcome.risk = after.risk;
      }
    }
    if (tried > 0) outcome.chance /= tried;
    memo_.Insert(state, outcome);
    return outcome;
  }

  // The outcome of dropping on `floor` and then playing on as well as possible.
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

 private:
  const BattleRules& rules_;
  StateTable memo_;
};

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

  Search search(rules);
  const BattleState start = rules.Start();
  const Outcome best = search.Evaluate(start);
  result.winnable = best.win;
  result.randomWinChance = best.chance;
  for (std::uint32_t open = rules.OpenFloors(start); open != 0; open &= open - 1) {
    ++result.firstDrops;
    if (search.AfterDrop(start, std::countr_zero(open)).win) ++result.winningFirstDrops;
  }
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
    text.remove_prefix(comma + 1);
  }
}

}  // namespace kf

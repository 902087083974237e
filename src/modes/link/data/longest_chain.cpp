/*
 * Finds the longest chain on a board by going depth first from the start cells and undoing each
 * step on the way back, and works out how many cells beat the boss. Before a path is extended, a
 * flood over the unused cells bounds what it could still gain, and the branch is dropped when that
 * cannot beat the best so far.
 */
#include "modes/link/data/longest_chain.h"

#include <algorithm>
#include <optional>

namespace kf {
namespace {

class Search {
 public:
  explicit Search(const CellGameData& level) : level_(level), width_(level.Width()) {
    const int count = width_ * level.Height();
    links_.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) links_[std::size_t(i)] = level.Links(i);
    used_.assign(std::size_t(count), false);
    seen_.assign(std::size_t(count), 0);
  }

  LongestChain Run() {
    const std::vector<CellEnum> cells = level_.ConvertToList();
    for (int i = 0; i < int(cells.size()); ++i) {
      if (cells[std::size_t(i)] != CellEnum::Start) continue;
      Visit(i);
      if (int(best_.size()) == level_.GetTotalSoldier()) break;
    }
    return {best_, states_};
  }

 private:
  bool Black(int index) const { return ((index / width_) + (index % width_)) % 2 == 0; }

  /// The most cells a chain going on from `head` could still add.
  int Bound(int head) {
    // A new stamp makes all old marks in seen_ stale, so nothing is cleared between calls.
    ++stamp_;
    // With 3 reachable cells of the other colour and 1 of the head's, at most other, same, other
    // fit: 3. With 2 and 4 the bound is 4.
    int same = 0;
    int other = 0;
    queue_.assign(1, head);
    seen_[std::size_t(head)] = stamp_;
    for (std::size_t q = 0; q < queue_.size(); ++q) {
      for (const int next : links_[std::size_t(queue_[q])]) {
        if (used_[std::size_t(next)] || seen_[std::size_t(next)] == stamp_) continue;
        seen_[std::size_t(next)] = stamp_;
        queue_.push_back(next);
        (Black(next) == Black(head) ? same : other) += 1;
      }
    }
    // The cells after the head alternate: other, same, other...
    return other > same ? 2 * same + 1 : 2 * other;
  }

  // used_ and path_ must be restored on return, or sibling branches would see cells that are not
  // in their chain.
  void Visit(int cell) {
    ++states_;
    used_[std::size_t(cell)] = true;
    path_.push_back(cell);
    if (path_.size() > best_.size()) best_ = path_;
    if (int(path_.size()) + Bound(cell) > int(best_.size())) {
      for (const int next : links_[std::size_t(cell)]) {
        if (!used_[std::size_t(next)]) Visit(next);
      }
    }
    path_.pop_back();
    used_[std::size_t(cell)] = false;
  }

  const CellGameData& level_;
  int width_;
  std::vector<std::vector<int>> links_;
  std::vector<bool> used_;
  std::vector<int> seen_;
  std::vector<int> queue_;
  int stamp_ = 0;
  std::vector<int> path_;
  std::vector<int> best_;
  int64_t states_ = 0;
};

}  // namespace

LongestChain FindLongestChain(const CellGameData& level) {
  if (level.Width() <= 0 || level.Height() <= 0) return {};
  return Search(level).Run();
}

std::optional<int> CellsToWin(const CellGameData& level, int longest) {
  if (level.heroPower <= 0) return std::nullopt;
  // A tie loses, hence the + 1: a boss of 9 against power 3 needs 4 cells. 64 bits keep the sum
  // from overflowing.
  const int64_t cells = std::max<int64_t>(2, int64_t(level.enemyTotalPower) / level.heroPower + 1);
  if (cells > longest) return std::nullopt;
  return int(cells);
}

}  // namespace kf

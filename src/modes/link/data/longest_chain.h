#pragma once
// The designer's proof that a link level can be won: the longest chain the drawing rules allow
// (it begins on a start cell and goes on through linked cells, none twice). The search is exact
// and exhaustive, cut short wherever the cells still reachable cannot beat the best chain found:
// neither by their number nor by the board's chequer colouring (a chain alternates colours).

#include <cstdint>
#include <optional>
#include <vector>

#include "modes/link/data/cell_game_data.h"

namespace kf {

struct LongestChain {
  std::vector<int> cells;  ///< row-major indexes, the start cell first; empty without a start cell
  int64_t statesVisited = 0;

  int Length() const { return int(cells.size()); }
};

LongestChain FindLongestChain(const CellGameData& level);

/// The fewest cells whose chain beats the boss (a tie loses), or none when even `longest` cannot.
/// A chain needs two cells to be fought with.
std::optional<int> CellsToWin(const CellGameData& level, int longest);

}  // namespace kf

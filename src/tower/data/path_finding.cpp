/*
 * Walks one castle greedily from the hero's starting power and turns the result into a line for
 * the log. The walk works on a clone, where each object taken is marked and stripped of its type,
 * so choosing a move and recording it share that one changing castle. A move adds one node and one
 * stack entry, and the first turn without a move empties the stack and ends the search with no
 * path.
 */
#include "tower/data/path_finding.h"

#include <algorithm>
#include <stack>

#include "engine/log/log.h"
#include "tower/data/int32_math.h"

namespace kf {
namespace {

// An equal enemy costs the whole power: 10 against 10 gives 0, which NextMove refuses, while 10
// against 9 gives 19.
int PowerAfter(int power, const SlotConfig& slot) {
  const int point = slot.point;
  if (slot.isBoost()) return slot.TypeHas("weapon") ? int32::Add(power, point) : int32::Mul(power, point);
  if (slot.isTreasure() || slot.isAlly()) return power;
  if (slot.isObtacle()) return slot.TypeHas("boom") ? int32::Div(power, point) : int32::Sub(power, point);
  if (slot.isEnemy()) return power > point ? int32::Add(power, point) : int32::Sub(power, point);
  Log::Error("=======FindPathToWin: New object is not set in SlotConfig yet!!!");
  return power;
}

// Takes the front object of the first floor that leaves the hero alive, marking it in `castle`.
SlotConfig* NextMove(CastleConfig& castle, int& power) {
  for (int f = 0; f < castle.nFloors(); ++f) {
    FloorConfig& floor = castle.floors[static_cast<std::size_t>(f)];
    if (floor.isEmpty()) continue;
    SlotConfig& slot = floor.Slot(floor.frontSlot() - 1);
    if (slot.visited) continue;
    const int after = PowerAfter(power, slot);
    if (after <= 0) continue;
    power = after;
    slot.playerHealth = after;
    slot.visited = true;
    // The caller copies the slot after this, so the entries of a path carry floor and power but no
    // type.
    slot.type.reset();
    slot.floor = f;
    return &slot;
  }
  return nullptr;
}

}  // namespace

std::optional<PathFinding::Path> PathFinding::FindPathToWin(const CastleConfig& castle, int playerHealth) {
  CastleConfig copy = castle.Clone();
  int total = 0;
  for (const FloorConfig& floor : copy.floors) total += floor.nObject();

  Path nodes;
  SlotConfig start;
  start.index = 0;
  start.floor = 0;
  start.visited = true;
  start.playerHealth = playerHealth;
  nodes.push_back(start);

  std::stack<int> open;
  open.push(0);
  int power = playerHealth;
  int moves = 0;
  while (!open.empty()) {
    const int popped = open.top();
    open.pop();
    SlotConfig* move = NextMove(copy, power);
    if (!move) continue;
    // `prev` is a position in `nodes`, not in the castle. The start node keeps its default `prev`,
    // which must be negative for the walk back to stop there.
    move->prev = popped;
    move->index = ++moves;
    nodes.push_back(*move);
    open.push(static_cast<int>(nodes.size()) - 1);
    if (moves == total) {
      Path path;
      for (int at = static_cast<int>(nodes.size()) - 1; at >= 0; at = nodes[static_cast<std::size_t>(at)].prev) {
        path.push_back(nodes[static_cast<std::size_t>(at)]);
      }
      std::reverse(path.begin(), path.end());
      return path;
    }
  }
  return std::nullopt;
}

std::string PathFinding::DesignerLine(const std::optional<Path>& path) {
  if (!path) return "======NOTE FOR DESIGNER====PATH TO WIN===: CANNOT WIN";
  std::string line = "======NOTE FOR DESIGNER===PATH TO WIN====: ";
  for (std::size_t i = 1; i < path->size(); ++i) line += Concat(" -> ", (*path)[i].floor);
  return line;
}

std::optional<PathFinding::Path> PathFinding::CheckLevel(const CastleModeConfig& level) {
  std::optional<Path> path;
  if (level.nCastles() > 0) path = FindPathToWin(level.castles.front(), level.player.point);
  // Logged at error level for a level that can be won too.
  Log::Error(DesignerLine(path));
  return path;
}

}  // namespace kf

#pragma once
// Small hand-made levels for the tower data tests: occupants are listed from the floor's
// entrance inwards and packed against slot3, as the shipped files are.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tower/data/level_config.h"

namespace kf::test {

struct Occupant {
  std::string type;
  int point = 0;
};

inline FloorConfig Floor(std::initializer_list<Occupant> occupants, std::string locked = "") {
  FloorConfig floor;
  floor.locked = std::move(locked);
  int slot = FloorConfig::nSlots - static_cast<int>(occupants.size());
  for (const Occupant& occupant : occupants) {
    floor.Slot(slot).type = occupant.type;
    floor.Slot(slot).point = occupant.point;
    ++slot;
  }
  return floor;
}

/// A floor holding slot1 and slot3 with slot2 empty, which the files must never do.
inline FloorConfig GappedFloor(Occupant first, Occupant last) {
  FloorConfig floor;
  floor.slot1.type = first.type;
  floor.slot1.point = first.point;
  floor.slot3.type = last.type;
  floor.slot3.point = last.point;
  return floor;
}

inline CastleConfig Castle(std::initializer_list<FloorConfig> floors) { return CastleConfig{floors}; }

inline CastleModeConfig Level(int power, std::initializer_list<CastleConfig> castles, std::string goal = "Kill enemies",
                              std::string levelType = "normal") {
  CastleModeConfig level;
  level.player.point = power;
  level.castles = castles;
  level.goal = std::move(goal);
  level.levelType = std::move(levelType);
  return level;
}

}  // namespace kf::test

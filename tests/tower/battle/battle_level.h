#pragma once
// A tower level in the headless world, standing in for the level scene: the hero's starting
// castle on the left, the level scene's CastleRun with the enemy castles of a level record to
// its right (or hanging on a beanstalk in bean levels), the hero, the key meter, and the scene's
// part in the battle: outlines on the castle being fought, the level's win and loss. Everything is played by real drags of the hero.

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "support/test_world.h"
#include "test_figures.h"
#include "tower/battle_prefabs.h"
#include "tower/data/level_config.h"
#include "tower/key_special.h"

namespace kf {
class BluePlayer;
class Castle;
class CastleRun;
class FloorNode;
class Target;
}  // namespace kf

namespace kf::test {

/// The level screen's chest key meter: counts the keys that reach it.
class KeyMeter final : public Cloneable<KeyMeter>, public KeyCounter {
 public:
  Vec2 GetNextKeyPosition() const override { return GetObject().Transform().WorldPosition(); }
  void AddKey() override { ++keys; }
  int keys = 0;
};

/// A floor of 1 to 3 places from the entrance inwards: {"enemy-1", 5} ...; {} leaves a place empty.
struct Occupant {
  std::string type;
  int point = 0;
  int shield = 0;
};
/// The frame's draw list holds the picture somewhere.
bool Draws(TestWorld& t, const std::string& picture);
FloorConfig Floor(std::vector<Occupant> occupants, std::string locked = "", bool specialKey = false);
CastleModeConfig Level(int power, std::vector<std::vector<FloorConfig>> castles, std::string goal = "Kill enemies",
                       std::string levelType = "normal");

class BattleLevel {
 public:
  /// Builds the level and runs one frame so every part has started.
  BattleLevel(TestWorld& world, CastleModeConfig record, BattleArt art = TestArt());
  ~BattleLevel();
  BattleLevel(const BattleLevel&) = delete;
  BattleLevel& operator=(const BattleLevel&) = delete;

  BluePlayer& hero() const;
  /// Enemy castles in building order, kept after they are won.
  Castle& castle(int index) const;
  /// The floor built from record floor `floor` of castle `castle`, even once it has collapsed.
  FloorNode& floor(int castle, int floor) const;
  Castle& startingCastle() const;
  KeyMeter& keyMeter() const;
  /// The occupant of place `place` (1 to 3) of a floor, or null.
  Target* occupant(int castle, int floor, int place) const;

  Vec2 HeroPoint() const;
  Vec2 FloorPoint(int castle, int floor) const;
  /// Drags the hero onto the floor with the finger.
  void DropOn(int castle, int floor);
  /// Drags the hero onto the floor and lets everything it sets off play out.
  void Play(int castle, int floor, float settleSeconds = 3.0f);
  void Settle(float seconds) { world_.StepSeconds(seconds); }

  int32_t power() const;
  std::string label() const;

  int castlesWon = 0;
  int gamesWon = 0;
  int gamesLost = 0;

  TestWorld& world() const { return world_; }
  Object& game() const { return *game_; }

 private:
  TestWorld& world_;
  Object* game_ = nullptr;
  Ref<CastleRun> run_;
  Ref<Castle> startingCastle_;
  Ref<BluePlayer> hero_;
  Ref<KeyMeter> keyMeter_;
  ConnectionSet connections_;
};

}  // namespace kf::test

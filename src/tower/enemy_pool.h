#pragma once
// The level's registry of living enemies and of the enemy castles still to win, in fighting
// order, so the first castle is always the one being fought. Places add enemies as they spawn
// them; the hero removes each one it beats; the level scene adds castles as it builds them and
// removes the first when it is won. Init empties both lists at each level load.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace kf {

class Castle;
class RedEnemy;

class EnemyPool final : public Singleton<EnemyPool> {
 public:
  void Init();
  void AddEnemy(RedEnemy& enemy);
  void RemoveEnemy(const RedEnemy& enemy);
  void AddCastle(Castle& castle);
  /// Removes the first castle; nothing when there is none.
  void RemoveCastle();

  /// One enemy castle left: the castle being fought is the last.
  bool IsFinalCastle() const { return redCastles().size() == 1; }
  bool IsClearEnemies() const;
  /// Exactly one living enemy, and it is a boss.
  bool IsFinalBoss() const;

  /// Enemies still alive, in spawning order (freed ones are skipped).
  std::vector<RedEnemy*> enemies() const;
  /// Enemy castles still to win, the one being fought first.
  std::vector<Castle*> redCastles() const;

 private:
  std::vector<Ref<RedEnemy>> enemies_;
  std::vector<Ref<Castle>> redCastles_;
};

}  // namespace kf

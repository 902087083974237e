#pragma once
// The level's registry of living enemies, and its window on the enemy castles still to win,
// which the level's CastleRun keeps (the first is always the one being fought). Places add
// enemies as they spawn them; the hero removes each one it beats. Init forgets both at each
// level load.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace kf {

class Castle;
class CastleRun;
class RedEnemy;

class EnemyPool final : public Singleton<EnemyPool> {
 public:
  void Init();
  void AddEnemy(RedEnemy& enemy);
  void RemoveEnemy(const RedEnemy& enemy);
  /// The run whose castles are the level's; CastleRun::Build sets it.
  void UseCastles(const CastleRun& run);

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
  Ref<const CastleRun> castles_;
};

}  // namespace kf

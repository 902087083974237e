/*
 * Tracks enemies through references that turn empty once an enemy is freed, so the queries filter
 * the list instead of relying on removal. Castles are not stored here: each question is passed to
 * the current CastleRun.
 */
#include "tower/enemy_pool.h"

#include <algorithm>

#include "tower/actors/red_enemy.h"
#include "tower/castle.h"
#include "tower/castle_run.h"

namespace kf {

void EnemyPool::Init() {
  enemies_.clear();
  castles_.Reset();
}

void EnemyPool::AddEnemy(RedEnemy& enemy) { enemies_.emplace_back(&enemy); }

void EnemyPool::RemoveEnemy(const RedEnemy& enemy) {
  // Entries whose enemy is already gone are dropped too, which keeps the list pruned.
  std::erase_if(enemies_, [&enemy](const Ref<RedEnemy>& e) { return e.Get() == &enemy || !e; });
}

void EnemyPool::UseCastles(const CastleRun& run) { castles_ = Ref<const CastleRun>(&run); }

bool EnemyPool::IsClearEnemies() const {
  return std::none_of(enemies_.begin(), enemies_.end(), [](const Ref<RedEnemy>& e) { return bool(e); });
}

bool EnemyPool::IsFinalBoss() const {
  const std::vector<RedEnemy*> living = enemies();
  return living.size() == 1 && living.front()->IsBoss();
}

std::vector<RedEnemy*> EnemyPool::enemies() const {
  std::vector<RedEnemy*> living;
  for (const Ref<RedEnemy>& enemy : enemies_)
    if (RedEnemy* e = enemy.Get()) living.push_back(e);
  return living;
}

std::vector<Castle*> EnemyPool::redCastles() const {
  const CastleRun* run = castles_.Get();
  // With no run set the list is empty, so IsFinalCastle is false.
  return run ? run->Remaining() : std::vector<Castle*>{};
}

}  // namespace kf

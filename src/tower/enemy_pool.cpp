#include "tower/enemy_pool.h"

#include <algorithm>

#include "tower/actors/red_enemy.h"
#include "tower/castle.h"

namespace kf {

void EnemyPool::Init() {
  enemies_.clear();
  redCastles_.clear();
}

void EnemyPool::AddEnemy(RedEnemy& enemy) { enemies_.emplace_back(&enemy); }

void EnemyPool::RemoveEnemy(const RedEnemy& enemy) {
  std::erase_if(enemies_, [&enemy](const Ref<RedEnemy>& e) { return e.Get() == &enemy || !e; });
}

void EnemyPool::AddCastle(Castle& castle) { redCastles_.emplace_back(&castle); }

void EnemyPool::RemoveCastle() {
  if (!redCastles_.empty()) redCastles_.erase(redCastles_.begin());
}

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
  std::vector<Castle*> castles;
  for (const Ref<Castle>& castle : redCastles_)
    if (Castle* c = castle.Get()) castles.push_back(c);
  return castles;
}

}  // namespace kf

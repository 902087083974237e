#pragma once
// Letter enemies: no family is read from their type, so a letter is never a boss; they swing
// with "attack" and die with "dead".

#include "tower/actors/red_enemy.h"

namespace kf {

class AlphabetEnemy final : public Cloneable<AlphabetEnemy, RedEnemy> {
 public:
  AlphabetEnemy() = default;
  explicit AlphabetEnemy(EnemyParts parts) : Cloneable(std::move(parts)) {}

  void ParseData(std::string_view type, int32_t point, int32_t shield, Color textHealthColor,
                 int textPointLayer) override;
  void Attack(BluePlayer& player) override;
  void OnAnimComplete(const std::string& animation, int track) override;

 protected:
  std::string DeathAnimation() const override { return "dead"; }
};

}  // namespace kf

#pragma once
// Shield bearers show a second figure, their configured shield, beside their point; in play the
// shield counts for nothing and the fight compares the point alone.

#include "tower/actors/red_enemy.h"

namespace kf {

class Text;

class MinionShield final : public Cloneable<MinionShield, RedEnemy> {
 public:
  MinionShield() = default;
  MinionShield(EnemyParts parts, Ref<Text> textShield)
      : Cloneable(std::move(parts)), textShield_(std::move(textShield)) {}

  void ParseData(std::string_view type, int32_t point, int32_t shield, Color textHealthColor,
                 int textPointLayer) override;
  void Idle() override;
  /// Dies without remembering the finishing move.
  void BeHit(std::string_view animAttack) override;

  void RemapReferences(const CloneMap& map) override;

 private:
  Ref<Text> textShield_;
};

}  // namespace kf

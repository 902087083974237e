#pragma once
// The archer: an enemy that, while it lives, shoots the hero after every won fight and every
// pickup in its castle. The damage is the hero's to apply at once; the shot is its picture: the
// bow draws, the aiming bone follows a marker swung towards the hero, and the arrow flies to the
// hero in a time set by the distance, never shorter than 0.05 s nor longer than 0.5 s.

#include "tower/actors/red_enemy.h"

namespace kf {

class ArcherEnemy final : public Cloneable<ArcherEnemy, RedEnemy> {
 public:
  static constexpr float MIN_TIME = 0.05f;
  static constexpr float MAX_TIME = 0.5f;

  struct ArcherParts {
    Ref<Object> arrow;   ///< the flying arrow, hidden until a shot
    Ref<Object> target;  ///< the aim marker the aiming bone follows
  };

  ArcherEnemy() = default;
  ArcherEnemy(EnemyParts parts, ArcherParts archer) : Cloneable(std::move(parts)), archer_(std::move(archer)) {}

  /// Same reading as every enemy, except the death count is kept.
  void ParseData(std::string_view type, int32_t point, int32_t shield, Color textHealthColor,
                 int textPointLayer) override;
  void Idle() override;
  void Attack(BluePlayer& player) override;
  void OnAnimComplete(const std::string& animation, int track) override;
  /// One shot at `player`.
  Sequence DoAction(BluePlayer& player);

  /// Degrees the arrow turns to point from `from` to `to` (world): 0 straight up, negative when
  /// the target lies to the right.
  static float AimAngle(Vec2 from, Vec2 to);
  /// Seconds an arrow flies from `from` to `to` (canvas units) at `maxSpeed` world units a second.
  static float FlightTime(Vec2 from, Vec2 to, float maxSpeed);

  float maxSpeed = 8.0f;
  Vec2 baseTarget{-42.0f, -42.0f};

  void RemapReferences(const CloneMap& map) override;

 protected:
  void LateUpdate() override;

 private:
  Sequence IFireBow();

  ArcherParts archer_;
};

}  // namespace kf

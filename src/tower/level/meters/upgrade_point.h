#pragma once
// The sword-upgrade icon: a copy of the chosen weapon's picture flies from the upgrade button
// past the castle meter to the hero, grows on the way and shrinks again as it comes down on the
// hero (so it never hides him and his number), and on arrival gives the hero its
// upgrade (GameController::UpgradePoint(2)) and a little swell. The hero cannot be dragged while
// the icon flies; the lock is released even when the flight is cut short.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace kf {

class Object;

class UpgradePoint final : public Cloneable<UpgradePoint> {
 public:
  /// How far above the hero's position the icon lands, in canvas units.
  static constexpr float kAboveHero = 50.0f;
  /// The icon's height as it lands: the hero's head, below the number over it.
  static constexpr float kLandingHeight = 100.0f;

  /// `start`: the object the icon starts on (its copy is made under the same parent); `center`:
  /// the world point it passes; `target`: the hero; `size`: the icon's size.
  void SetPositionMove(std::string picture, Object& start, Vec2 center, Object& target, Vec2 size);
  /// Starts the flight; ignored while one is under way.
  void MoveToTarget();
  bool IsMoving() const { return moving_; }
  /// The flying icon, while it flies.
  Object* Icon() const { return m_objectSword.Get(); }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void FlyToHero();
  void Arrive();
  void Finish();

  std::string m_sprite;
  Ref<Object> m_posStart;
  Vec2 m_posCenter;
  Ref<Object> m_target;
  Vec2 m_size;
  Ref<Object> m_objectSword;
  bool moving_ = false;
  bool arrived_ = false;
};

}  // namespace kf

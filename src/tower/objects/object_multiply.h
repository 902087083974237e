#pragma once
// Boosts that multiply the hero's power (food, shield): "x3" on the label, the glow shows, and
// the picture pops away before the object goes.

#include "tower/objects/map_object.h"

namespace kf {

class ObjectMultiply : public Cloneable<ObjectMultiply, MapObject> {
 public:
  ObjectMultiply() = default;
  explicit ObjectMultiply(MapObjectParts parts) : Cloneable(std::move(parts)) {}
  /// "x3": no space, no separators.
  void OnDisplay() override;
  void DoAction(BluePlayer& player) override;
};

class ObjectFood final : public Cloneable<ObjectFood, ObjectMultiply> {
 public:
  ObjectFood() = default;
  explicit ObjectFood(MapObjectParts parts) : Cloneable(std::move(parts)) {}
};

class ObjectShield final : public Cloneable<ObjectShield, ObjectMultiply> {
 public:
  ObjectShield() = default;
  explicit ObjectShield(MapObjectParts parts) : Cloneable(std::move(parts)) {}
};

}  // namespace kf

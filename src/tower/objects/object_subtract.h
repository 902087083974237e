#pragma once
// Traps: the subtracting ones (flax, pillar) take their point from the hero's power, the
// dividing one (the bomb) divides it, truncating; a divisor of 0 leaves nothing. Each trap
// vanishes once taken and the family plays its own sound.

#include <string_view>

#include "tower/objects/map_object.h"

namespace kf {

class ObjectSubtract : public Cloneable<ObjectSubtract, MapObject> {
 public:
  ObjectSubtract() = default;
  explicit ObjectSubtract(MapObjectParts parts) : Cloneable(std::move(parts)) {}
  /// "- 1,500".
  void OnDisplay() override;
  void DoAction(BluePlayer& player) override;

 protected:
  /// Played after the trap vanishes; none for the plain kind.
  virtual std::string_view OffSound() const { return {}; }
};

class ObjectFlax final : public Cloneable<ObjectFlax, ObjectSubtract> {
 public:
  ObjectFlax() = default;
  explicit ObjectFlax(MapObjectParts parts) : Cloneable(std::move(parts)) {}

 protected:
  std::string_view OffSound() const override;
};

class ObjectPillar final : public Cloneable<ObjectPillar, ObjectSubtract> {
 public:
  ObjectPillar() = default;
  explicit ObjectPillar(MapObjectParts parts) : Cloneable(std::move(parts)) {}

 protected:
  std::string_view OffSound() const override;
};

class ObjectDivide : public Cloneable<ObjectDivide, MapObject> {
 public:
  ObjectDivide() = default;
  explicit ObjectDivide(MapObjectParts parts) : Cloneable(std::move(parts)) {}
  /// "÷ 1500".
  void OnDisplay() override;
  void DoAction(BluePlayer& player) override;

 protected:
  virtual std::string_view OffSound() const { return {}; }
};

class ObjectBoom final : public Cloneable<ObjectBoom, ObjectDivide> {
 public:
  ObjectBoom() = default;
  explicit ObjectBoom(MapObjectParts parts) : Cloneable(std::move(parts)) {}

 protected:
  std::string_view OffSound() const override;
};

}  // namespace kf

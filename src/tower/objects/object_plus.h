#pragma once
// Boosts that add to the hero's power: the plain plus object, which stays in place once taken,
// and the weapon, which also pops away and puts its weapon in the hero's hand.

#include "tower/objects/map_object.h"

namespace kf {

class ObjectPlus : public Cloneable<ObjectPlus, MapObject> {
 public:
  ObjectPlus() = default;
  explicit ObjectPlus(MapObjectParts parts) : Cloneable(std::move(parts)) {}

  /// "+ 1,500".
  void OnDisplay() override;
  /// Power + point, the glow shows and the label hides.
  void DoAction(BluePlayer& player) override;
};

/// The types "weapon" and "weapon-N": N from 2 to 15 picks the picture "weapons/N" and the
/// weapon skin the hero takes.
class ObjectWeapon final : public Cloneable<ObjectWeapon, ObjectPlus> {
 public:
  ObjectWeapon() = default;
  explicit ObjectWeapon(MapObjectParts parts) : Cloneable(std::move(parts)) {}

  /// Reads the weapon index; one outside 2 to 15 is reported and ignored.
  void Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) override;
  void OnDisplay() override;
  void DoAction(BluePlayer& player) override;
  int spriteIndex() const { return spriteIndex_; }

 private:
  int spriteIndex_ = 0;
};

}  // namespace kf

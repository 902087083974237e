#pragma once
// Map objects are the occupants the hero takes instead of fighting: boosts that add or
// multiply, traps that subtract or divide, keys, treasure chests and weapons. The hero's pickup
// and the bonus sweep call DoAction; the power arithmetic and the hero's reactions are the
// hero's own (Heal, GetDamage). When its object starts, a map object runs OnInit, then OnDisplay.

#include <functional>

#include "engine/core/ref.h"
#include "tower/target.h"

namespace kf {

class BluePlayer;
class Object;

/// The parts most objects have: a glow shown when taken and the picture that pops away.
struct MapObjectParts {
  Ref<Object> effect;
  Ref<Object> image;
};

class MapObject : public Target {
 public:
  virtual void OnInit() {}
  virtual void OnDisplay() {}
  /// What taking the object does to `player`.
  virtual void DoAction(BluePlayer& /*player*/) {}

  void RemapReferences(const CloneMap& map) override;

 protected:
  MapObject() = default;
  explicit MapObject(MapObjectParts parts) : parts_(std::move(parts)) {}
  MapObject(const MapObject&) = default;

  void Start() override;

  void ShowEffect(bool show) const;
  /// Moves the picture from the floor to its castle, keeping its place on screen, so what it
  /// still has to do survives the floor collapsing once the hero leaves.
  Object* DetachPicture() const;
  /// The picture swells to 1.2 over 0.5 s, shrinks to nothing over 0.25 s and goes, then
  /// `then` runs.
  void PopPicture(std::function<void()> then) const;
  /// Pops the picture away, then switches the object off.
  void PopAndDeactivate() const;
  Object* Picture() const { return parts_.image.Get(); }
  const MapObjectParts& Parts() const { return parts_; }

 private:
  MapObjectParts parts_;
};

}  // namespace kf

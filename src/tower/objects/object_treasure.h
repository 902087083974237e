#pragma once
// A treasure chest: taking it pays its point in gold to the level's count; the chest opens, its
// gold figure shows, and it stays in place. The chest is drawn larger the more it holds.

#include "tower/figure.h"
#include "tower/objects/map_object.h"

namespace kf {

class ObjectTreasure final : public Cloneable<ObjectTreasure, MapObject> {
 public:
  static constexpr const char* ANIM_OPEN = "open";
  static constexpr float MIN_SIZE = 0.7f;
  static constexpr float MAX_SIZE = 1.0f;

  ObjectTreasure() = default;
  /// `chest` is the chest figure's object; the chest's own sound is an AudioSource on this object.
  ObjectTreasure(MapObjectParts parts, Ref<Object> chest) : Cloneable(std::move(parts)), chest_(std::move(chest)) {}

  /// 0.7 up to 20 gold, growing by 1/600 a gold piece, 1.0 from 200.
  static float GetSize(int32_t point);

  void OnInit() override;
  /// "+ 1500": no separators.
  void OnDisplay() override;
  void DoAction(BluePlayer& player) override;
  float size() const { return size_; }

  void RemapReferences(const CloneMap& map) override;

 private:
  Sequence IOpen();

  Ref<Object> chest_;
  Connection onComplete_;
  float size_ = MIN_SIZE;
};

}  // namespace kf

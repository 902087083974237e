#pragma once
// A key: it opens the locked floor of the hero's castle whose lock type is exactly the key's
// slot type. Taken, it flies to that floor (0.75 s), opens its padlock, shakes and pops away.

#include <string>

#include "tower/objects/map_object.h"

namespace kf {

class ObjectKey final : public Cloneable<ObjectKey, MapObject> {
 public:
  ObjectKey() = default;
  explicit ObjectKey(MapObjectParts parts) : Cloneable(std::move(parts)) {}

  /// The whole slot type names the lock the key opens.
  void Init(std::string_view type, int32_t point, int32_t shield, Color textHealthColor, int textPointLayer) override;
  void OnInit() override;
  void DoAction(BluePlayer& player) override;
  const std::string& keyType() const { return keyType_; }

 private:
  std::string keyType_;
};

}  // namespace kf

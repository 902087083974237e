#pragma once
// The registry of special templates the level scene copies by kind (the boss girl placed at the
// end of cut-scene levels). Reached through Instance().

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace kf {

class Object;

enum class ObjectType { Unknown = -1, BossGirl = 0 };

struct AssetMapObject {
  ObjectType type = ObjectType::Unknown;
  Ref<Object> assetObject;
};

class AssetMapObjectManager final : public Singleton<AssetMapObjectManager> {
 public:
  std::vector<AssetMapObject> mapObjects;

  /// The template of the first record of that kind; null when none.
  Object* GetMapObject(ObjectType type) const;
  /// A copy of that template under `parent`, keeping its local placement; null when none.
  Object* GetMapObject(ObjectType type, Object& parent) const;
};

}  // namespace kf

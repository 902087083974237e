/*
 * Finds a template by kind in a plain list and, on request, returns an active copy of it under a
 * given parent.
 */
#include "tower/objects/asset_map_object_manager.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace kf {

Object* AssetMapObjectManager::GetMapObject(ObjectType type) const {
  for (const AssetMapObject& record : mapObjects)
    if (record.type == type) return record.assetObject.Get();
  return nullptr;
}

Object* AssetMapObjectManager::GetMapObject(ObjectType type, Object& parent) const {
  Object* original = GetMapObject(type);
  if (!original) return nullptr;
  Object& copy = GetWorld().Instantiate(*original, parent);
  // Switched on here, so a template that is kept inactive still yields a working copy.
  copy.SetActive(true);
  return &copy;
}

}  // namespace kf

/*
 * Turns a slot configuration into an occupant: the type is mapped to a tag, the template with that
 * tag is copied under the place, and the copy's Target is initialised. A failed step is logged and
 * leaves the place Empty. Templates come from the shelf registered with the world, then from the
 * scene.
 */
#include "tower/slot.h"

#include <typeindex>
#include <utility>

#include "core/game_constant.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tower/actors/red_enemy.h"
#include "tower/data/level_config.h"
#include "tower/enemy_pool.h"
#include "tower/target.h"

namespace kf {
namespace {

namespace gc = GameConstant;

// Types matched as whole strings. Several may share a tag, as the three ally types do; a type not
// listed goes on to the substring tests in FindObjectTag.
constexpr std::pair<std::string_view, std::string_view> kExactTags[] = {
    {gc::SLOT_TYPE_ENEMY_1, gc::TAG_MINION_1},
    {gc::SLOT_TYPE_ENEMY_2, gc::TAG_MINION_2},
    {gc::SLOT_TYPE_ENEMY_3, gc::TAG_MINION_3},
    {gc::SLOT_TYPE_ENEMY_4, gc::TAG_MINION_4},
    {gc::SLOT_TYPE_ENEMY_5, gc::TAG_MINION_5},
    {gc::SLOT_TYPE_ARCHER_1, gc::TAG_ARCHER_1},
    {gc::SLOT_TYPE_ARCHER_2, gc::TAG_ARCHER_2},
    {gc::SLOT_TYPE_ARCHER_3, gc::TAG_ARCHER_3},
    {gc::SLOT_TYPE_ARCHER_4, gc::TAG_ARCHER_4},
    {gc::SLOT_TYPE_ARCHER_5, gc::TAG_ARCHER_5},
    {gc::SLOT_TYPE_BOSS_1, gc::TAG_BOSS_1},
    {gc::SLOT_TYPE_BOSS_2, gc::TAG_BOSS_2},
    {gc::SLOT_TYPE_BOSS_3, gc::TAG_BOSS_3},
    {gc::SLOT_TYPE_BOSS_4, gc::TAG_BOSS_4},
    {gc::SLOT_TYPE_ALPHABET_A, gc::TAG_ALPHABET_A},
    {gc::SLOT_TYPE_ALPHABET_B, gc::TAG_ALPHABET_B},
    {gc::SLOT_TYPE_ALPHABET_C, gc::TAG_ALPHABET_C},
    {gc::SLOT_TYPE_ALPHABET_D, gc::TAG_ALPHABET_D},
    {gc::SLOT_TYPE_ALPHABET_E, gc::TAG_ALPHABET_E},
    {gc::SLOT_TYPE_ALPHABET_F, gc::TAG_ALPHABET_F},
    {gc::SLOT_TYPE_ALLY, gc::TAG_ALLY},
    {gc::SLOT_TYPE_ALLY_1, gc::TAG_ALLY},
    {gc::SLOT_TYPE_ALLY_2, gc::TAG_ALLY},
    {gc::SLOT_TYPE_WEAPON, gc::TAG_WEAPON_DEFAULT},
    {gc::SLOT_TYPE_WEAPON_14, gc::TAG_WEAPON_DEFAULT},
    {gc::SLOT_TYPE_TREASURE, gc::TAG_OBJECT_TREASURE},
    {gc::SLOT_TYPE_FLAX, gc::TAG_OBJECT_FLAX},
    {gc::SLOT_TYPE_PILLAR, gc::TAG_OBJECT_PILLAR},
    {gc::SLOT_TYPE_SHIELD, gc::TAG_OBJECT_SHIELD},
    {gc::SLOT_TYPE_FOOD, gc::TAG_OBJECT_FOOD},
    {gc::SLOT_TYPE_BOOM, gc::TAG_OBJECT_BOOM},
};

/// Letter enemies and the fifth minion are drawn at their template's own scale.
bool KeepsTemplateScale(const Object& copy, std::string_view type) {
  return copy.CompareTag(gc::TAG_MINION_5) || type.find("alphabet") != std::string_view::npos;
}

}  // namespace

namespace tower {

std::string Slot::FindObjectTag(std::string_view type) {
  for (const auto& [slotType, tag] : kExactTags)
    if (slotType == type) return std::string(tag);
  // Variants of keys and weapons are caught by what they contain. The exact table must come first:
  // SLOT_TYPE_WEAPON contains itself and would otherwise get TAG_WEAPON instead of
  // TAG_WEAPON_DEFAULT.
  if (type.find(gc::SLOT_TYPE_KEY) != std::string_view::npos) return std::string(gc::TAG_OBJECT_KEY);
  if (type.find(gc::SLOT_TYPE_WEAPON) != std::string_view::npos) return std::string(gc::TAG_WEAPON);
  Log::Error("===========Slot: Tag is not set");
  return {};
}

void Slot::OnBuild(const SlotConfig& config) {
  // Cleared first, so a place built again without a type does not keep its old occupant.
  target_.Reset();
  if (!config.type) {
    type_ = SlotType::Empty;
    return;
  }
  // Set before spawning, because SpawnObject puts it back to Empty when it fails.
  type_ = SlotType::Minion;
  SpawnObject(*config.type, config.point, config.shield);
}

void Slot::SpawnObject(std::string_view type, int32_t point, int32_t shield) {
  const std::string tag = FindObjectTag(type);
  Object* original = tag.empty() ? nullptr : TemplateShelf::Find(GetWorld(), tag);
  if (!original) {
    // An empty tag was already logged by FindObjectTag, so only a tag without a template is
    // reported here.
    if (!tag.empty()) Log::Error(Concat("===========Slot: no template carries the tag ", tag));
    type_ = SlotType::Empty;
    return;
  }
  Object& copy = GetWorld().Instantiate(*original, GetObject());
  // The copy sits at the place's own anchor, wherever the template stood.
  copy.Transform().anchoredPosition = {};
  if (!KeepsTemplateScale(copy, type)) copy.Transform().localScale = {1.0f, 1.0f};
  copy.SetActive(true);
  Target* occupant = copy.GetComponent<Target>();
  if (!occupant) {
    Log::Error(Concat("===========Slot: the template ", tag, " carries no occupant"));
    // Without a Target the copy could never be taken or fought, so it is removed again.
    copy.Destroy();
    type_ = SlotType::Empty;
    return;
  }
  target_ = Ref<Target>(occupant);
  occupant->Init(type, point, shield, enemyHealthColor_, textPointLayer_);
  if (occupant->type() == TargetType::Enemy)
    if (auto* enemy = dynamic_cast<RedEnemy*>(occupant)) EnemyPool::Instance().AddEnemy(*enemy);
}

void Slot::RemapReferences(const CloneMap& map) { target_ = map.Map(target_); }

}  // namespace tower

void TemplateShelf::Awake() { GetWorld().RegisterService(typeid(TemplateShelf), *this); }

Object* TemplateShelf::Find(World& world, std::string_view tag) {
  if (Component* shelf = world.FindService(typeid(TemplateShelf))) {
    // Only direct children are compared and the first match wins. A shelf without the tag does not
    // end the search, which goes on in the scene.
    for (const auto& child : shelf->GetObject().Children())
      if (child->CompareTag(tag)) return child.get();
  }
  return world.FindWithTag(tag);
}

}  // namespace kf

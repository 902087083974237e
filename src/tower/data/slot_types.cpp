/*
 * Turns the slot type strings of the level files into rules of play. A type is judged twice, once
 * by template (the exact table, then contained text) and once by the words in its name, and
 * ClassifySlotType accepts it if both judgements give the same role. The weapon index check uses
 * the template judgement alone.
 */
#include "tower/data/slot_types.h"

#include <array>
#include <charconv>

namespace kf {
namespace {

using namespace GameConstant;

struct ExactType {
  std::string_view type;
  SlotKind kind;
};

// Enemies, archers, bosses, letters and allies are known by exact name only, so "enemy-6" matches
// nothing here and ends as Unknown. Keys and other weapon numbers are caught by the text search in
// KindByTemplate.
constexpr std::array kExactTypes{
    ExactType{SLOT_TYPE_ENEMY_1, SlotKind::Enemy},    ExactType{SLOT_TYPE_ENEMY_2, SlotKind::Enemy},
    ExactType{SLOT_TYPE_ENEMY_3, SlotKind::Enemy},    ExactType{SLOT_TYPE_ENEMY_4, SlotKind::Enemy},
    ExactType{SLOT_TYPE_ENEMY_5, SlotKind::Enemy},    ExactType{SLOT_TYPE_ARCHER_1, SlotKind::Archer},
    ExactType{SLOT_TYPE_ARCHER_2, SlotKind::Archer},  ExactType{SLOT_TYPE_ARCHER_3, SlotKind::Archer},
    ExactType{SLOT_TYPE_ARCHER_4, SlotKind::Archer},  ExactType{SLOT_TYPE_ARCHER_5, SlotKind::Archer},
    ExactType{SLOT_TYPE_BOSS_1, SlotKind::Enemy},     ExactType{SLOT_TYPE_BOSS_2, SlotKind::Enemy},
    ExactType{SLOT_TYPE_BOSS_3, SlotKind::Enemy},     ExactType{SLOT_TYPE_BOSS_4, SlotKind::Enemy},
    ExactType{SLOT_TYPE_ALPHABET_A, SlotKind::Enemy}, ExactType{SLOT_TYPE_ALPHABET_B, SlotKind::Enemy},
    ExactType{SLOT_TYPE_ALPHABET_C, SlotKind::Enemy}, ExactType{SLOT_TYPE_ALPHABET_D, SlotKind::Enemy},
    ExactType{SLOT_TYPE_ALPHABET_E, SlotKind::Enemy}, ExactType{SLOT_TYPE_ALPHABET_F, SlotKind::Enemy},
    ExactType{SLOT_TYPE_ALLY, SlotKind::Ally},        ExactType{SLOT_TYPE_ALLY_1, SlotKind::Ally},
    ExactType{SLOT_TYPE_ALLY_2, SlotKind::Ally},      ExactType{SLOT_TYPE_WEAPON, SlotKind::Weapon},
    ExactType{SLOT_TYPE_WEAPON_14, SlotKind::Weapon}, ExactType{SLOT_TYPE_TREASURE, SlotKind::Treasure},
    ExactType{SLOT_TYPE_FLAX, SlotKind::Subtract},    ExactType{SLOT_TYPE_PILLAR, SlotKind::Subtract},
    ExactType{SLOT_TYPE_SHIELD, SlotKind::Multiply},  ExactType{SLOT_TYPE_FOOD, SlotKind::Multiply},
    ExactType{SLOT_TYPE_BOOM, SlotKind::Divide},
};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The occupant's role as its point label and the hero see it, decided from the name alone.
enum class NamedRole { Enemy, Ally, MapObject };

// The order decides mixed names: "archer-ally" is an Enemy because the fight words are tested
// before "ally".
NamedRole RoleByName(std::string_view type) {
  if (Contains(type, "enemy") || Contains(type, "archer") || Contains(type, "boss") || Contains(type, "alphabet")) {
    return NamedRole::Enemy;
  }
  if (Contains(type, "ally")) return NamedRole::Ally;
  return NamedRole::MapObject;
}

SlotKind KindByTemplate(std::string_view type) {
  for (const ExactType& exact : kExactTypes) {
    if (exact.type == type) return exact.kind;
  }
  // Keys are tested before weapons, so "object-key-weapon" is a Key.
  if (Contains(type, SLOT_TYPE_KEY)) return SlotKind::Key;
  if (Contains(type, SLOT_TYPE_WEAPON)) return SlotKind::Weapon;
  return SlotKind::Unknown;
}

NamedRole RoleOf(SlotKind kind) {
  if (IsFightKind(kind)) return NamedRole::Enemy;
  if (kind == SlotKind::Ally) return NamedRole::Ally;
  return NamedRole::MapObject;
}

}  // namespace

// For "weapon-ally" the template gives Weapon, a map object, while the name says Ally, so the
// result is Unknown.
SlotKind ClassifySlotType(std::string_view type) {
  const SlotKind kind = KindByTemplate(type);
  if (kind == SlotKind::Unknown || RoleOf(kind) != RoleByName(type)) return SlotKind::Unknown;
  return kind;
}

// Reads what stands between the first dash and the next one, or the end: "weapon-3-x" gives 3, and
// "weapon--3" gives none because that part is empty. The word before the dash is not checked
// ("ally-2" gives 2), so the caller has to know that the type is a weapon.
std::optional<int> WeaponIndexOf(std::string_view type) {
  const std::size_t dash = type.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  std::string_view number = type.substr(dash + 1);
  number = number.substr(0, number.find('-'));
  int value = 0;
  const char* end = number.data() + number.size();
  const auto [last, error] = std::from_chars(number.data(), end, value);
  if (number.empty() || error != std::errc{} || last != end) return std::nullopt;
  return value;
}

// A weapon without a dash asks for no picture and is never wrong. "weapon-16" is above the range
// and "weapon-x" has no readable number, so both return true.
bool HasWrongWeaponIndex(std::string_view type) {
  if (KindByTemplate(type) != SlotKind::Weapon || type.find('-') == std::string_view::npos) return false;
  const std::optional<int> index = WeaponIndexOf(type);
  return !index || *index < kWeaponIndexMin || *index > kWeaponIndexMax;
}

}  // namespace kf

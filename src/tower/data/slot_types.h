#pragma once
// The words of the level files: what may stand in a slot, the level types and the goals.
// The strings are game data and match the files exactly. SlotKind says which rule of play a
// slot type follows; an unknown or contradictory type is a content fault, never guessed at.

#include <optional>
#include <string_view>

namespace kf::GameConstant {

inline constexpr std::string_view SLOT_TYPE_ENEMY_1 = "enemy-1";
inline constexpr std::string_view SLOT_TYPE_ENEMY_2 = "enemy-2";
inline constexpr std::string_view SLOT_TYPE_ENEMY_3 = "enemy-3";
inline constexpr std::string_view SLOT_TYPE_ENEMY_4 = "enemy-4";
inline constexpr std::string_view SLOT_TYPE_ENEMY_5 = "enemy-5";
inline constexpr std::string_view SLOT_TYPE_ARCHER_1 = "archer-1";
inline constexpr std::string_view SLOT_TYPE_ARCHER_2 = "archer-2";
inline constexpr std::string_view SLOT_TYPE_ARCHER_3 = "archer-3";
inline constexpr std::string_view SLOT_TYPE_ARCHER_4 = "archer-4";
inline constexpr std::string_view SLOT_TYPE_ARCHER_5 = "archer-5";
inline constexpr std::string_view SLOT_TYPE_BOSS_1 = "boss-1";
inline constexpr std::string_view SLOT_TYPE_BOSS_2 = "boss-2";
inline constexpr std::string_view SLOT_TYPE_BOSS_3 = "boss-3";
inline constexpr std::string_view SLOT_TYPE_BOSS_4 = "boss-4";
inline constexpr std::string_view SLOT_TYPE_ALPHABET_A = "alphabet-a";
inline constexpr std::string_view SLOT_TYPE_ALPHABET_B = "alphabet-b";
inline constexpr std::string_view SLOT_TYPE_ALPHABET_C = "alphabet-c";
inline constexpr std::string_view SLOT_TYPE_ALPHABET_D = "alphabet-d";
inline constexpr std::string_view SLOT_TYPE_ALPHABET_E = "alphabet-e";
inline constexpr std::string_view SLOT_TYPE_ALPHABET_F = "alphabet-f";
inline constexpr std::string_view SLOT_TYPE_ALLY = "ally";
inline constexpr std::string_view SLOT_TYPE_ALLY_1 = "ally-1";
inline constexpr std::string_view SLOT_TYPE_ALLY_2 = "ally-2";
/// A weapon without a picture of its own; "weapon-N" (N from 2 to 15) shows weapon picture N.
inline constexpr std::string_view SLOT_TYPE_WEAPON = "weapon";
inline constexpr std::string_view SLOT_TYPE_WEAPON_14 = "weapon-14";
inline constexpr std::string_view SLOT_TYPE_FOOD = "object-food";
inline constexpr std::string_view SLOT_TYPE_SHIELD = "object-shield";
inline constexpr std::string_view SLOT_TYPE_FLAX = "object-flax";
inline constexpr std::string_view SLOT_TYPE_PILLAR = "object-pillar";
inline constexpr std::string_view SLOT_TYPE_BOOM = "object-boom";
inline constexpr std::string_view SLOT_TYPE_TREASURE = "object-treasure";
/// Any type containing this text is a key; its whole text names the lock it opens.
inline constexpr std::string_view SLOT_TYPE_KEY = "object-key";

inline constexpr std::string_view LEVEL_TYPE_NORMAL = "normal";
inline constexpr std::string_view LEVEL_TYPE_HARD = "hard";
inline constexpr std::string_view LEVEL_TYPE_SUPERHARD = "superhard";
inline constexpr std::string_view LEVEL_TYPE_BONUS = "bonus";
inline constexpr std::string_view LEVEL_TYPE_BOSS = "boss";
inline constexpr std::string_view LEVEL_TYPE_BEAN = "bean";
inline constexpr std::string_view LEVEL_TYPE_CUTSCENE = "cutscene";

inline constexpr std::string_view GOAL_KILL_ENEMIES = "Kill enemies";
inline constexpr std::string_view GOAL_SAVE_ALLY = "Save ally";
inline constexpr std::string_view GOAL_FIND_TREASURE = "Find treasure";
inline constexpr std::string_view GOAL_CUT_SCENE = "Cut scene";

}  // namespace kf::GameConstant

namespace kf {

/// Weapon pictures exist for these indexes only.
inline constexpr int kWeaponIndexMin = 2;
inline constexpr int kWeaponIndexMax = 15;

/// What the hero does with an occupant of a slot type.
enum class SlotKind {
  Unknown,   // no template carries it: the level is faulty
  Enemy,     // melee enemy, boss or letter enemy: a fight
  Archer,    // a fight too, and it shoots after every fight and pickup while it lives
  Ally,      // rescued, nothing else
  Weapon,    // power + point
  Multiply,  // power x point (food, shield)
  Subtract,  // power - point (flax, pillar)
  Divide,    // power / point, 0 for a point of 0 (bomb)
  Treasure,  // gold; power unchanged
  Key,       // opens the floor of the same castle locked with exactly this type
};

/// Classifies a slot type as the spawning rules do: exact names first, then any text holding
/// "object-key" or "weapon". A type whose name makes it an enemy or an ally while its template
/// is something else (say "weapon-ally") is Unknown.
SlotKind ClassifySlotType(std::string_view type);

constexpr bool IsFightKind(SlotKind kind) { return kind == SlotKind::Enemy || kind == SlotKind::Archer; }
constexpr bool IsMapObjectKind(SlotKind kind) {
  return kind != SlotKind::Unknown && !IsFightKind(kind) && kind != SlotKind::Ally;
}

/// The number after "weapon-" in a weapon type, when it is a plain decimal number; none for
/// "weapon" itself or any other text.
std::optional<int> WeaponIndexOf(std::string_view type);

/// True for a weapon type that asks for a picture outside kWeaponIndexMin..kWeaponIndexMax
/// (or for a number that cannot be read); "weapon" and "weapon-14" are fine.
bool HasWrongWeaponIndex(std::string_view type);

}  // namespace kf

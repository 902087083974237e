#pragma once
// The modal popups of the home and level scenes, by the number each is known by.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kf {

enum class PopupType : int32_t {
  Setting = 0,
  LevelSelect = 1,
  Skin = 2,
  LevelBonus = 3,
  LevelChallenge = 4,
  FreeSkin = 5,
  Treasure = 6,
  RateUs = 7,
  PiggyBank = 8,
  Cheat = 9,
  Challenge = 10,
  TryAgain = 11,
  LevelCutScene = 12,
  ChooseWeapon = 13,
  CollectionBoss = 14,
  FreeBossGirl = 15,
  MyCards = 16,
  SelectMode = 17,
  FreeSkinMeme = 18,
};

inline constexpr int32_t kPopupTypeCount = 19;

/// The type names as written in code and on the command line ("Skin", "FreeSkinMeme").
inline constexpr std::array<std::string_view, kPopupTypeCount> kPopupTypeNames{
    "Setting",   "LevelSelect", "Skin",          "LevelBonus",   "LevelChallenge", "FreeSkin",     "Treasure",
    "RateUs",    "PiggyBank",   "Cheat",         "Challenge",    "TryAgain",       "LevelCutScene", "ChooseWeapon",
    "CollectionBoss", "FreeBossGirl", "MyCards", "SelectMode", "FreeSkinMeme"};

/// Shorter names the command line takes as well.
struct PopupTypeAlias {
  std::string_view name;
  PopupType type;
};
inline constexpr std::array<PopupTypeAlias, 1> kPopupTypeAliases{{{"Collection", PopupType::CollectionBoss}}};

constexpr std::optional<PopupType> PopupTypeNamed(std::string_view name) {
  for (size_t i = 0; i < kPopupTypeNames.size(); ++i) {
    if (kPopupTypeNames[i] == name) return PopupType(int32_t(i));
  }
  for (const PopupTypeAlias& alias : kPopupTypeAliases)
    if (alias.name == name) return alias.type;
  return std::nullopt;
}

static_assert(PopupTypeNamed("FreeSkinMeme") == PopupType::FreeSkinMeme);
static_assert(PopupTypeNamed("Setting") == PopupType::Setting);
static_assert(PopupTypeNamed("Collection") == PopupType::CollectionBoss);

constexpr bool IsKnownPopupType(PopupType type) {
  return int32_t(type) >= 0 && int32_t(type) < kPopupTypeCount;
}

}  // namespace kf

#pragma once
// The player's saved progress, one record a mode and one for what every mode shares, each with
// its own saved keys, defaults and reset. MainModel holds one of each and keeps its long-standing
// field names as references into them, so the saved keys and their format never changed. A
// coming mode adds its record here, lists it in MainModel, and loads, saves and resets with the
// others.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_constant.h"

namespace kf {

class PreferenceStore;

/// Money, skins, the switches and the day count: what every mode reads and pays into.
struct SharedProgress {
  int32_t totalGold = 0;
  int32_t totalDiamond = 0;
  int32_t maximumGold = 0;  ///< gold earned over the player's life, never below totalGold
  int32_t maximumDiamond = 0;
  std::vector<std::string> unlockedSkins{std::string(GameConstant::SKIN_DEFAULT_PLAYER)};
  std::vector<std::string> triedSkins{""};
  std::string usedSkin{GameConstant::SKIN_DEFAULT_PLAYER};
  std::string tryingSkin;
  bool isTryingSkin = false;
  int32_t soundState = 1;  ///< 1 on, 0 off
  int32_t musicState = 1;
  int32_t vibraState = 1;
  int64_t timeDayPlaying = 0;  ///< UTC ticks of the last day played; 0 for never
  int32_t dayPlaying = 0;

  void Load(PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  void Reset() { *this = {}; }
};

/// The tower: the level reached, keys, the piggy bank, backgrounds, challenges, the treasure
/// skins, the cut scenes and the boss girls.
struct TowerProgress {
  int32_t level = 0;  ///< highest tower level reached, 0-based
  int32_t keyCount = 0;
  int32_t piggyBankGold = 0;
  int32_t backgroundIndex = 0;  ///< 0 to MAX_BACKGROUND_INGAME - 1
  int32_t currentTreasureSkinIndex = 0;
  std::vector<std::string> levelsChallengePassed{""};
  std::vector<std::string> levelsChallengePaid{""};
  bool showCutScene = false;          ///< the opening cut scene has been watched
  bool showCutSceneBossGirl = false;  ///< the boss-girl ambush is armed
  int32_t levelShowKickBossGirl = 0;
  bool isPlayLevelBossGirl = false;
  int32_t skinBossGirl = 0;
  std::vector<std::string> unlockedCollectionBoss{""};
  std::vector<std::string> collectionBoss{""};
  int32_t processBossGirl = 0;
  bool isFirstUsedMyCards = false;

  void Load(PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  void Reset() { *this = {}; }
};

struct HalloweenProgress {
  int32_t level = 0;

  void Load(PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  void Reset() { *this = {}; }
};

struct MergeProgress {
  int32_t level = 0;
  int32_t reward = 0;
  int32_t troopSwordMan = 0;
  int32_t troopArcher = 0;
  /// The player's saved merge board as written by the JSON writer; none when never saved.
  std::optional<nlohmann::json> troopPlayer;

  void Load(PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  void Reset() { *this = {}; }
};

struct ArenaProgress {
  int32_t point = GameConstant::DEFAULT_ARENA_POINT;
  int32_t level = 0;

  void Load(PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  void Reset() { *this = {}; }
};

struct LinkProgress {
  int32_t level = 0;

  void Load(PreferenceStore& store);
  void Save(PreferenceStore& store) const;
  void Reset() { *this = {}; }
};

}  // namespace kf

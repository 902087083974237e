#pragma once
// The one store of the player's progress for the whole run, kept in static storage: levels
// reached in every mode, money, skins, keys, the piggy bank, challenge and collection lists,
// cut-scene flags, the audio and vibration switches and the day count; in memory only, the level
// and skin catalogues read at boot, the runtime flags and the tuning values that place adverts
// and offers. LoadGame reads every saved key once; from then on memory is the truth and no
// operation saves by itself: SaveGame writes every key back (each scene exit and app pause).
// Power, money and counters wrap as 32-bit numbers do. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/progress_records.h"
#include "core/tuning_values.h"
#include "engine/math/vec2.h"
#include "tower/data/level_config.h"
#include "tower/data/skin_config.h"

namespace kf {

class Assets;
class PreferenceStore;

class MainModel {
 public:
  // ---- Where progress and catalogues come from ------------------------------------------------
  /// The store LoadGame reads and SaveGame writes; kept for the run. Until one is given, a fresh
  /// in-memory store stands in.
  static void SetStore(std::shared_ptr<PreferenceStore> store);
  static PreferenceStore& Store();
  /// The asset roots the catalogues are read from; until set, the build's default roots.
  static void SetAssets(std::shared_ptr<const Assets> assets);
  static const Assets& GetAssets();
  /// Back to the state of a fresh start: an empty in-memory store, every progress record reset,
  /// empty catalogues, runtime flags and tuning values at their class defaults.
  static void ResetForTests();

  // ---- Saved progress, one record a mode (keys and defaults in progress_records.cpp) -----------
  static inline SharedProgress shared;
  static inline TowerProgress tower;
  static inline HalloweenProgress halloween;
  static inline MergeProgress merge;
  static inline ArenaProgress arena;
  static inline LinkProgress link;

  // The records' fields by their long-standing names.
  static inline int32_t& level = tower.level;  ///< highest tower level reached, 0-based
  static inline int32_t& halloweenLevel = halloween.level;
  static inline int32_t& levelMerge = merge.level;
  static inline int32_t& totalGold = shared.totalGold;
  static inline int32_t& totalDiamond = shared.totalDiamond;
  static inline int32_t& maximumGold = shared.maximumGold;  ///< never below totalGold
  static inline int32_t& maximumDiamond = shared.maximumDiamond;
  static inline std::vector<std::string>& unlockedSkins = shared.unlockedSkins;
  static inline std::vector<std::string>& triedSkins = shared.triedSkins;
  static inline std::string& usedSkin = shared.usedSkin;
  static inline std::string& tryingSkin = shared.tryingSkin;
  static inline bool& isTryingSkin = shared.isTryingSkin;
  static inline int32_t& keyCount = tower.keyCount;
  static inline int32_t& piggyBankGold = tower.piggyBankGold;
  static inline int32_t& arenaPoint = arena.point;
  static inline int32_t& arenaLevel = arena.level;
  static inline int32_t& linkGameLevel = link.level;
  static inline bool& showCutScene = tower.showCutScene;
  static inline bool& showCutSceneBossGirl = tower.showCutSceneBossGirl;
  static inline int32_t& levelShowKickBossGirl = tower.levelShowKickBossGirl;
  static inline bool& isPlayLevelBossGirl = tower.isPlayLevelBossGirl;
  static inline int32_t& skinBossGirl = tower.skinBossGirl;
  static inline int64_t& timeDayPlaying = shared.timeDayPlaying;
  static inline int32_t& dayPlaying = shared.dayPlaying;
  static inline std::vector<std::string>& unlockedCollectionBoss = tower.unlockedCollectionBoss;
  static inline std::vector<std::string>& collectionBoss = tower.collectionBoss;
  static inline int32_t& processBossGirl = tower.processBossGirl;
  static inline bool& isFirstUsedMyCards = tower.isFirstUsedMyCards;
  static inline int32_t& soundState = shared.soundState;  ///< 1 on, 0 off
  static inline int32_t& musicState = shared.musicState;
  static inline int32_t& vibraState = shared.vibraState;
  static inline int32_t& currentTreasureSkinIndex = tower.currentTreasureSkinIndex;
  static inline int32_t& backgroundIndex = tower.backgroundIndex;
  static inline std::vector<std::string>& levelsChallengePassed = tower.levelsChallengePassed;
  static inline std::vector<std::string>& levelsChallengePaid = tower.levelsChallengePaid;
  static inline int32_t& rewardMerge = merge.reward;
  static inline int32_t& troopSwordManMerge = merge.troopSwordMan;
  static inline int32_t& troopArcherMerge = merge.troopArcher;
  static inline std::optional<nlohmann::json>& troopPlayerMerge = merge.troopPlayer;

  // ---- In memory only -------------------------------------------------------------------------
  static inline int32_t levelPlaying = 0;
  static inline int32_t halloweenLevelPlaying = 0;
  static inline int32_t levelMergePlaying = 0;
  static inline CastleLevel levelConfig;
  static inline CastleLevel halloweenLevelConfig;
  /// The merge level documents, one per file, in order (read into records by the merge mode).
  static inline std::vector<nlohmann::json> mergeConfig;
  static inline CastleModeConfig levelCutSceneConfig;
  static inline SkinConfig skinConfig;
  static inline std::vector<RescueSkinInfo> rescueSkins;
  static inline std::optional<RescueSkinInfo> nextRescueSkin;
  static inline int32_t prevLevelUnlockSkin = 0;
  static inline std::vector<int32_t> treasureSkins;
  static inline int32_t currentChallengeIndex = 0;
  static inline int32_t currentSkinBossGirl = -1;
  /// While true the hero cannot be dragged (camera and scripted moves).
  static inline bool isLockInput = false;
  /// Remote tuning values have been applied.
  static inline bool isRemoteConfig = false;
  /// The analytics services have started; remote tuning waits for it.
  static inline bool isInitAnalyticsApp = false;
  /// The Halloween level scene is the active level scene.
  static inline bool isHalloween = false;
  static inline Vec2 referenceResolution{1080.0f, 1920.0f};
  /// Levels won since the app started (rule 1 of the interstitial placement).
  static inline int32_t levelCountShowInter = 0;
  /// Class defaults until remote tuning overwrites them; never saved.
  static inline TuningValues tuning;

  // ---- Derived values ---------------------------------------------------------------------------
  /// The screen is at least 0.75 as wide as it is tall.
  static bool isTablet();
  static bool isTutorial() { return level < 2; }
  /// The type tests look at the tower record at levelPlaying; none holds outside the catalogue.
  static bool isLevelBonus();
  static bool isLevelBoss();
  static bool isLevelSuperHard();
  static bool isLevelBean();
  static bool isLevelShowCutScene();
  /// The record at saved `level` (wrapped at COUNT_TOTAL_LEVEL) is a challenge level.
  static bool isLevelChallenge();
  static bool isCutScene();
  static bool isCutSceneBossGirl();
  /// The tower record at `level`, or null outside the catalogue.
  static const CastleModeConfig* LevelRecord(int32_t level);

  // ---- Loading and saving -----------------------------------------------------------------------
  static void LoadGame();
  /// Writes every saved key and flushes the store to its disk.
  static void SaveGame();
  /// A fingerprint of every value SaveGame would write, computed without writing anything.
  static uint64_t ProgressHash();
  /// Builds the tower catalogue from level text assets, in order.
  static void LoadLevelConfig(std::span<const std::string> files);
  static void LoadHalloweenLevelConfig(std::span<const std::string> files);
  static void LoadMergeConfig(std::span<const std::string> files);
  /// Reads the skin catalogue, then the rescue skins, the next one for `level` and the treasure skins.
  static void LoadSkinConfig();
  static void SetReferenceResolution();

  // ---- Levels -----------------------------------------------------------------------------------
  /// Outside the catalogue (negative, or not below its size) the level to play is 0.
  static void SetLevelPlaying(int32_t level);
  /// Advances `level` unless it is the catalogue's last.
  static void UnlockNewLevel();
  /// Advances `level` without a bound and moves to the next of the five backgrounds.
  static void PassLevelBonus();
  static void SetLevelCheat(int32_t level);
  static void UnlockNewHalloweenLevel();
  static void UnlockNewMergeLevel();
  static void SetHalloweenLevelPlaying(int32_t level) { halloweenLevelPlaying = level; }
  static void SetMergeLevelPlaying(int32_t level) { levelMergePlaying = level; }
  /// "" outside the catalogue.
  static std::string GetLevelType(int32_t level);
  /// The highest bonus level below `level`, or -1.
  static int32_t GetLevelBonusPassed();
  /// The lowest bonus level at or above `level`, or -1.
  static int32_t GetLevelBonusNext();
  static bool IsLevelRescueAllyWithTime();
  static float TimeRescueAllyInLevel();
  static void UpdateLevelCutSceneConfig(CastleModeConfig config) { levelCutSceneConfig = std::move(config); }

  // ---- Money ------------------------------------------------------------------------------------
  static void GainMoney(int32_t gold, int32_t diamond);
  /// No check against going below zero: callers check the balance first.
  static void SpendMoney(int32_t gold, int32_t diamond);
  static void UpdateMoneyInfo(int32_t gold, int32_t diamond);
  /// maximum = the larger of the balance and maximum + gain.
  static void UpdateMaximumMoney(int32_t gold, int32_t diamond);

  // ---- Skins ------------------------------------------------------------------------------------
  static void UpdateSkinInfo(std::string skin) { usedSkin = std::move(skin); }
  static void AddUnlockSkin(const std::string& skin);
  /// Repeats are kept; starts a one-level trial of `skin`.
  static void AddTriedSkin(const std::string& skin);
  static void ExpireTrySkin();
  static void GetRescueSkins();
  /// The first rescue skin unlocking at or after `level`, and the unlock level of the one before.
  static void GetNextRescueSkin(int32_t level);
  static void GetTreasureSkins();
  /// -1 once the cycle is exhausted.
  static int32_t GetCurrentTreasureSkin();
  static void NextSkinTreasure();

  // ---- Keys and piggy bank ----------------------------------------------------------------------
  /// Lowered to MAX_KEY_COUNT when above it.
  static void SetKeyCount(int32_t count);
  /// The new total, not an increment.
  static void UpdatePiggyBank(int32_t gold) { piggyBankGold = gold; }

  // ---- Other modes ------------------------------------------------------------------------------
  static void UpgradeArenaPoint(int32_t extra);
  static void PassArenaLevel();
  static void PassLinkGameLevel();
  static void UpdateTroopArcher(int32_t count) { troopArcherMerge = count; }
  static void UpdateTroopSwordMan(int32_t count) { troopSwordManMerge = count; }
  static void UpdateRewardMerge(int32_t reward) { rewardMerge = reward; }
  static void UpdateTroopPlayerMerge(std::optional<nlohmann::json> record) { troopPlayerMerge = std::move(record); }

  // ---- Cut scenes and boss girls ----------------------------------------------------------------
  static void UpdateShowCutScene(bool show) { showCutScene = show; }
  static void UpdateShowCutSceneBossGirl(bool show) { showCutSceneBossGirl = show; }
  static void UpdateLevelShowKickBossGirl(int32_t level) { levelShowKickBossGirl = level; }
  static void UpdatePlayLevelBossGirl(bool play) { isPlayLevelBossGirl = play; }
  static void UpdateCurrentSkinBossGirl(int32_t skin) { skinBossGirl = skin; }
  static void UpdateProcessBossGirl(int32_t process) { processBossGirl = process; }
  static void UpdateFirstUsedMyCards(bool used) { isFirstUsedMyCards = used; }
  static void AddUnlockCollectionBoss(int32_t skin);
  static void AddCollectionBoss(int32_t skin);
  static void RemoveCollectionBoss(int32_t skin);
  /// True while the boss girl is still to be unlocked.
  static bool IsCollectionBossGirl(int32_t skin);
  /// The first boss girl, in collection order, not unlocked and whose level (5 per position) is
  /// at least levelPlaying (or `level`); -1 when none.
  static int32_t GetSkinCollectionBossGirl();
  static int32_t GetSkinCollectionBossGirl(int32_t level);

  // ---- Challenges -------------------------------------------------------------------------------
  static void PassLevelChallenge(int32_t level);
  static void PayLevelChallenge(int32_t level);
  static bool IsChallengePassed(int32_t level);
  static bool IsChallengePaid(int32_t level);
  /// A negative index is ignored.
  static void SetCurrentChallengeIndex(int32_t index);

  // ---- Settings and days ------------------------------------------------------------------------
  static void UpdateSettingOption(int32_t music, int32_t sound, int32_t vibra);
  /// True when no day was recorded, or today's UTC date differs from the recorded one.
  static bool IsFirstOpenAppInDay();
  static void UpdateDayPlaying();
  static void UpdateTimeDayPlaying();

  // ---- Tuning rules -----------------------------------------------------------------------------
  /// Rule 1: an interstitial after a won level.
  static bool IsShowInterCompleteLevel();
  /// Rule 2: an interstitial on replay.
  static bool IsShowInterReplayLevel();
  /// Rule 3: an interstitial after a lost level.
  static bool IsShowInterFailLevel();
  static void UpdateLevelCountShowInter();
  static void ResetLevelCountShowInter() { levelCountShowInter = 0; }
  /// Rule 5: the in-level sword upgrade is offered.
  static bool IsShowUpgradePointMain();
  /// Rule 6.
  static bool IsShowPiggyBank();
  /// Rule 7: the saved level (not the one played) is a rating level.
  static bool IsShowRating();
};

}  // namespace kf

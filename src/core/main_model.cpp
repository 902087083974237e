/*
 * Holds the rules over the game's progress, which sits in static groups (shared, tower, halloween,
 * merge, arena, link) that LoadGame fills from one preference store and SaveGame writes back.
 * Level, merge and skin catalogues are read through one asset source, and both sources are created
 * on first use if none was set. Changes stay in memory until SaveGame runs. Rules differ in
 * whether they look at level, the saved progress, or levelPlaying, the level now being played,
 * which may be an older one. Progress must be loaded before the skin catalogue, whose next rescue
 * skin depends on the level.
 */
#include "core/main_model.h"

#include "core/tuning_overrides.h"
#include <algorithm>
#include <charconv>

#include "core/game_constant.h"
#include "core/preference_extension.h"
#include "core/tuning_overrides.h"
#include "core/utc_clock.h"
#include "engine/assets/assets.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/hash.h"
#include "engine/platform/platform_services.h"
#include "engine/prefs/preference_store.h"
#include "tower/data/int32_math.h"

namespace kf {
namespace GC = GameConstant;
namespace {

// A static local is built on first use, so the slot is ready even if another static's initializer
// asks for it.
std::shared_ptr<PreferenceStore>& StoreSlot() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}

std::shared_ptr<const Assets>& AssetsSlot() {
  static std::shared_ptr<const Assets> assets;
  return assets;
}

bool Contains(const std::vector<std::string>& list, std::string_view entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// Keeps the saved lists free of duplicates and in the order of first entry; adding an entry again
// changes nothing.
void AddOnce(std::vector<std::string>& list, std::string entry) {
  if (!Contains(list, entry)) list.push_back(std::move(entry));
}

std::string Text(int64_t number) { return std::to_string(number); }

/// A remote threshold that is not a whole number counts as 0.
int64_t Threshold(const std::string& text) {
  // The whole text has to be consumed: "12" gives 12, while "12a", " 12" and a number too large
  // for 64 bits give 0.
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return (error == std::errc() && end == text.data() + text.size()) ? value : 0;
}

// Goes by levelPlaying, so the type checks below describe the level on screen even when it is a
// replay.
bool LevelTypeIs(std::string_view type) { return MainModel::GetLevelType(MainModel::levelPlaying) == type; }

}  // namespace

// ---- Where progress and catalogues come from ------------------------------------------------------

void MainModel::SetStore(std::shared_ptr<PreferenceStore> store) { StoreSlot() = std::move(store); }

// The reference is to the store held at this moment; SetStore swaps it, so callers should not keep
// it.
PreferenceStore& MainModel::Store() {
  std::shared_ptr<PreferenceStore>& store = StoreSlot();
  if (!store) store = std::make_shared<PreferenceStore>();
  return *store;
}

void MainModel::SetAssets(std::shared_ptr<const Assets> assets) { AssetsSlot() = std::move(assets); }

const Assets& MainModel::GetAssets() {
  std::shared_ptr<const Assets>& assets = AssetsSlot();
  if (!assets) assets = std::make_shared<const Assets>(Assets::DefaultRoots());
  return *assets;
}

void MainModel::ResetForTests() {
  // The empty store goes in before LoadGame below, or the old progress would be read straight
  // back.
  SetStore(std::make_shared<PreferenceStore>());
  // An empty slot makes the next GetAssets call build the default source again.
  SetAssets(nullptr);
  shared.Reset();
  tower.Reset();
  halloween.Reset();
  merge.Reset();
  arena.Reset();
  link.Reset();
  LoadGame();
  levelConfig = {};
  halloweenLevelConfig = {};
  mergeConfig.clear();
  levelCutSceneConfig = {};
  skinConfig = {};
  rescueSkins.clear();
  nextRescueSkin.reset();
  prevLevelUnlockSkin = 0;
  treasureSkins.clear();
  currentChallengeIndex = 0;
  currentSkinBossGirl = -1;
  isLockInput = false;
  isRemoteConfig = false;
  isInitAnalyticsApp = false;
  isHalloween = false;
  referenceResolution = {1080.0f, 1920.0f};
  levelCountShowInter = 0;
  tuning = {};
  TuningOverrides::Install({});
}

// ---- Derived values -------------------------------------------------------------------------------

bool MainModel::isTablet() {
  World* world = World::Current();
  if (!world || !world->Platform().screen) return false;
  const Vec2 size = world->Platform().screen->SizePixels();
  // Width over height: 1536 by 2048 gives exactly 0.75 and counts as a tablet, 1080 by 1920 gives
  // about 0.56 and does not. The height test comes first to avoid dividing by zero.
  return size.y > 0.0f && double(size.x) / double(size.y) >= 0.75;
}

bool MainModel::isLevelBonus() { return LevelTypeIs(GC::LEVEL_TYPE_BONUS); }
bool MainModel::isLevelBoss() { return LevelTypeIs(GC::LEVEL_TYPE_BOSS); }
bool MainModel::isLevelSuperHard() { return LevelTypeIs(GC::LEVEL_TYPE_SUPERHARD); }
bool MainModel::isLevelBean() { return LevelTypeIs(GC::LEVEL_TYPE_BEAN); }

bool MainModel::isLevelShowCutScene() { return LevelTypeIs(GC::LEVEL_TYPE_CUTSCENE) && tuning.useCutSceneBossGirl; }

// Uses the saved level, not levelPlaying, and wraps it by COUNT_TOTAL_LEVEL before asking the
// catalogue.
bool MainModel::isLevelChallenge() { return levelConfig.IsLevelChallenge(level % GC::COUNT_TOTAL_LEVEL); }

bool MainModel::isCutScene() { return level == 0 && tuning.useCutScene && !showCutScene; }

bool MainModel::isCutSceneBossGirl() {
  return levelPlaying == levelShowKickBossGirl && tuning.useCutSceneBossGirl && showCutSceneBossGirl;
}

// Returns null for an index outside the catalogue, which callers must check. The pointer is into
// levelConfig and must not be kept across a reload.
const CastleModeConfig* MainModel::LevelRecord(int32_t index) {
  if (index < 0 || index >= levelConfig.count()) return nullptr;
  return &levelConfig.levels[size_t(index)];
}

// ---- Loading and saving ---------------------------------------------------------------------------

void MainModel::LoadGame() {
  PreferenceStore& store = Store();
  shared.Load(store);
  tower.Load(store);
  halloween.Load(store);
  merge.Load(store);
  arena.Load(store);
  link.Load(store);
  // The levels being played start from the saved ones, so loading again drops a replay that was
  // chosen.
  levelPlaying = level;
  halloweenLevelPlaying = halloweenLevel;
  levelMergePlaying = levelMerge;
}

void MainModel::SaveGame() {
  PreferenceStore& store = Store();
  shared.Save(store);
  tower.Save(store);
  halloween.Save(store);
  merge.Save(store);
  arena.Save(store);
  link.Save(store);
  // The groups above only fill the store with values; this call makes the store save them.
  store.Save();
}

// Hashes keys along with values, so the same number under another key changes the result. Working
// on a separate store leaves the live one untouched.
uint64_t MainModel::ProgressHash() {
  // The values exactly as a save would write them, into a store with no file.
  PreferenceStore saved;
  shared.Save(saved);
  tower.Save(saved);
  halloween.Save(saved);
  merge.Save(saved);
  arena.Save(saved);
  link.Save(saved);
  StableHash hash;
  for (const auto& [key, value] : saved.Ints()) {
    hash.Add(key);
    hash.Add(value);
  }
  for (const auto& [key, value] : saved.Strings()) {
    hash.Add(key);
    hash.Add(value);
  }
  return hash.Value();
}

void MainModel::LoadLevelConfig(std::span<const std::string> files) { levelConfig = CastleLevel::Load(GetAssets(), files); }

void MainModel::LoadHalloweenLevelConfig(std::span<const std::string> files) {
  halloweenLevelConfig = CastleLevel::Load(GetAssets(), files);
}

void MainModel::LoadMergeConfig(std::span<const std::string> files) {
  mergeConfig.clear();
  for (const std::string& file : files) {
    const std::optional<std::string> text = GetAssets().LoadText(file);
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value, tested
    // below. A file that cannot be read becomes an empty object.
    nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json::object();
    if (document.is_discarded()) {
      Log::Error(Concat("=======NOTE FOR DESIGNER=======MergeLevel: ", file, " is not valid JSON"));
      document = nlohmann::json::object();
    }
    // Each file adds one entry, even when it is missing or broken, so entry i still belongs to
    // file i.
    mergeConfig.push_back(std::move(document));
  }
}

void MainModel::LoadSkinConfig() {
  skinConfig = SkinConfig::Load(GetAssets());
  // Must run before GetNextRescueSkin, which searches the list built here.
  GetRescueSkins();
  GetNextRescueSkin(level);
  GetTreasureSkins();
}

void MainModel::SetReferenceResolution() {
  // Other screens keep the value already set, which ResetForTests puts at 1080 by 1920.
  if (isTablet()) referenceResolution = {1600.0f, 2150.0f};
}

// ---- Levels ---------------------------------------------------------------------------------------

void MainModel::SetLevelPlaying(int32_t index) {
  // Needs the catalogue loaded, since with no levels each index becomes 0. With 50 levels, 49 is
  // kept and 50 turns into 0.
  levelPlaying = (index < 0 || index >= levelConfig.count()) ? 0 : index;
}

void MainModel::UnlockNewLevel() {
  // Stops at the last record: with 50 levels, level 49 stays 49.
  if (level < levelConfig.count() - 1) level = int32::Add(level, 1);
}

void MainModel::PassLevelBonus() {
  level = int32::Add(level, 1);
  backgroundIndex = int32::Add(backgroundIndex, 1);
  // Wraps to the first background, keeping the index from 0 to MAX_BACKGROUND_INGAME - 1.
  if (backgroundIndex >= GC::MAX_BACKGROUND_INGAME || backgroundIndex < 0) backgroundIndex = 0;
}

// Moves the saved progress and leaves levelPlaying alone; an index outside the catalogue becomes
// 0.
void MainModel::SetLevelCheat(int32_t index) { level = (index < 0 || index >= levelConfig.count()) ? 0 : index; }

void MainModel::UnlockNewHalloweenLevel() { halloweenLevel = int32::Add(halloweenLevel, 1); }

void MainModel::UnlockNewMergeLevel() { levelMerge = int32::Add(levelMerge, 1); }

// An index without a record gives an empty string instead of failing.
std::string MainModel::GetLevelType(int32_t index) {
  const CastleModeConfig* record = LevelRecord(index);
  return record ? record->levelType : std::string();
}

int32_t MainModel::GetLevelBonusPassed() {
  // Searches downwards from the level just below the saved one, never past the last record. With
  // bonus levels 4 and 9, saved level 9 gives 4 and level 10 gives 9; -1 means there is none.
  for (int32_t i = std::min(level, levelConfig.count()) - 1; i >= 0; --i)
    if (levelConfig.levels[size_t(i)].levelType == GC::LEVEL_TYPE_BONUS) return i;
  return -1;
}

int32_t MainModel::GetLevelBonusNext() {
  // Unlike the search for the passed one, this includes the saved level itself: with bonus levels
  // 4 and 9, level 9 gives 9. The max keeps a negative level from indexing before the list.
  for (int32_t i = std::max(level, 0); i < levelConfig.count(); ++i)
    if (levelConfig.levels[size_t(i)].levelType == GC::LEVEL_TYPE_BONUS) return i;
  return -1;
}

// A time of 0 stands for a level without a rescue timer, and a level with no record answers the
// same.
bool MainModel::IsLevelRescueAllyWithTime() { return TimeRescueAllyInLevel() != 0.0f; }

float MainModel::TimeRescueAllyInLevel() {
  const CastleModeConfig* record = LevelRecord(levelPlaying);
  return record ? record->rescueAlly.time : 0.0f;
}

// ---- Money ----------------------------------------------------------------------------------------

void MainModel::GainMoney(int32_t gold, int32_t diamond) {
  totalGold = int32::Add(totalGold, gold);
  totalDiamond = int32::Add(totalDiamond, diamond);
  // Passing the gain on raises the maximum by the same amount, even below its peak: with 100 gold
  // and a maximum of 300, gaining 50 gives 150 and 350.
  UpdateMaximumMoney(gold, diamond);
}

// No balance check is made, so callers must know the price can be paid. The maximums do not fall
// when money is spent.
void MainModel::SpendMoney(int32_t gold, int32_t diamond) {
  totalGold = int32::Sub(totalGold, gold);
  totalDiamond = int32::Sub(totalDiamond, diamond);
  UpdateMaximumMoney(0, 0);
}

// Replaces both balances. The maximum rises only if a new balance exceeds it: with a maximum of
// 300, setting 150 leaves 300 and setting 400 makes it 400.
void MainModel::UpdateMoneyInfo(int32_t gold, int32_t diamond) {
  totalGold = gold;
  totalDiamond = diamond;
  UpdateMaximumMoney(0, 0);
}

// Call it after the totals have changed, because the maximum is held at or above the current
// total. With zeros it just restores that rule.
void MainModel::UpdateMaximumMoney(int32_t gold, int32_t diamond) {
  maximumGold = std::max(totalGold, int32::Add(maximumGold, gold));
  maximumDiamond = std::max(totalDiamond, int32::Add(maximumDiamond, diamond));
}

// ---- Skins ----------------------------------------------------------------------------------------

void MainModel::AddUnlockSkin(const std::string& skin) { AddOnce(unlockedSkins, skin); }

void MainModel::AddTriedSkin(const std::string& skin) {
  // The tried list keeps repeats, unlike the unlocked list. The flag and name describe the trial
  // now running; ExpireTrySkin clears those two and leaves the list as a record.
  triedSkins.push_back(skin);
  isTryingSkin = true;
  tryingSkin = skin;
}

void MainModel::ExpireTrySkin() {
  isTryingSkin = false;
  tryingSkin.clear();
}

void MainModel::GetRescueSkins() {
  // Cleared first so that loading the catalogue again does not double the entries. Catalogue order
  // is kept, and GetNextRescueSkin relies on it.
  rescueSkins.clear();
  for (const SkinInfo& info : skinConfig.skins)
    if (info.rescue > 0) rescueSkins.push_back(RescueSkinInfo::From(info));
}

void MainModel::GetNextRescueSkin(int32_t forLevel) {
  for (size_t i = 0; i < rescueSkins.size(); ++i) {
    // Takes the first match, so the list must rise by levelUnlock. With unlocks at 5, 12 and 20,
    // level 7 gives 12 with 5 as the previous one, level 12 still gives 12, and level 3 gives 5
    // with 0 before it.
    if (rescueSkins[i].levelUnlock >= forLevel) {
      nextRescueSkin = rescueSkins[i];
      prevLevelUnlockSkin = i == 0 ? 0 : rescueSkins[i - 1].levelUnlock;
      return;
    }
  }
  // Past the last unlock there is no next skin, and prevLevelUnlockSkin keeps its earlier value.
  nextRescueSkin.reset();
}

void MainModel::GetTreasureSkins() {
  treasureSkins.clear();
  for (const SkinInfo& info : skinConfig.skins) {
    if (!info.treasure) continue;
    int32_t id = 0;
    const auto [end, error] = std::from_chars(info.skin.data(), info.skin.data() + info.skin.size(), id);
    // Both tests are needed: from_chars reports success on "12b" after reading 12, and only the
    // end position shows the leftover letter.
    if (error != std::errc() || end != info.skin.data() + info.skin.size()) {
      Log::Error(Concat("=======NOTE FOR DESIGNER=======SkinConfig: treasure skin \"", info.skin,
                        "\" is not a number and is left out of the chests"));
      continue;
    }
    treasureSkins.push_back(id);
  }
}

// Gives -1 when the index is outside the list, which includes an empty list and the time after the
// last chest skin.
int32_t MainModel::GetCurrentTreasureSkin() {
  if (currentTreasureSkinIndex < 0 || size_t(currentTreasureSkinIndex) >= treasureSkins.size()) return -1;
  return treasureSkins[size_t(currentTreasureSkinIndex)];
}

void MainModel::NextSkinTreasure() { currentTreasureSkinIndex = int32::Add(currentTreasureSkinIndex, 1); }

// ---- Keys, other modes ----------------------------------------------------------------------------

void MainModel::SetKeyCount(int32_t count) { keyCount = std::min(count, GC::MAX_KEY_COUNT); }

void MainModel::UpgradeArenaPoint(int32_t extra) { arenaPoint = int32::Add(arenaPoint, extra); }

void MainModel::PassArenaLevel() { arenaLevel = int32::Add(arenaLevel, 1); }

void MainModel::PassLinkGameLevel() { linkGameLevel = int32::Add(linkGameLevel, 1); }

// ---- Boss girls -----------------------------------------------------------------------------------

void MainModel::AddUnlockCollectionBoss(int32_t skin) { AddOnce(unlockedCollectionBoss, Text(skin)); }

void MainModel::AddCollectionBoss(int32_t skin) { AddOnce(collectionBoss, Text(skin)); }

void MainModel::RemoveCollectionBoss(int32_t skin) {
  // The list holds ids as decimal text, so the number is converted before searching. An id that is
  // not there is ignored.
  const auto found = std::find(collectionBoss.begin(), collectionBoss.end(), Text(skin));
  if (found != collectionBoss.end()) collectionBoss.erase(found);
}

// True while the skin is still missing from unlockedCollectionBoss, so it turns false once the
// girl is unlocked.
bool MainModel::IsCollectionBossGirl(int32_t skin) { return !Contains(unlockedCollectionBoss, Text(skin)); }

int32_t MainModel::GetSkinCollectionBossGirl() { return GetSkinCollectionBossGirl(levelPlaying); }

// Girl i covers levels up to LEVELS_PER_BOSS_GIRL * (i + 1). If that constant were 10, level 12
// would pass over girl 0 (10) and take girl 1 (20), or girl 2 (30) if girl 1 is already unlocked;
// -1 means none is left. The parameter hides the saved level of the same name.
int32_t MainModel::GetSkinCollectionBossGirl(int32_t level) {
  for (int i = 0; i < GC::COLLECT_BOSS_COUNT; ++i) {
    const int32_t skin = GC::COLLECT_BOSS_GIRL[size_t(i)];
    if (IsCollectionBossGirl(skin) && GC::LEVELS_PER_BOSS_GIRL * (i + 1) >= level) return skin;
  }
  return -1;
}

// ---- Challenges -----------------------------------------------------------------------------------

void MainModel::PassLevelChallenge(int32_t index) { AddOnce(levelsChallengePassed, Text(index)); }

// Paying twice for the same level leaves one entry, so replays do not grow the list.
void MainModel::PayLevelChallenge(int32_t index) { AddOnce(levelsChallengePaid, Text(index)); }

bool MainModel::IsChallengePassed(int32_t index) { return Contains(levelsChallengePassed, Text(index)); }

bool MainModel::IsChallengePaid(int32_t index) { return Contains(levelsChallengePaid, Text(index)); }

void MainModel::SetCurrentChallengeIndex(int32_t index) {
  // A negative index is ignored and the earlier choice stays; the upper end is not checked here.
  if (index >= 0) currentChallengeIndex = index;
}

// ---- Settings and days ----------------------------------------------------------------------------

void MainModel::UpdateSettingOption(int32_t music, int32_t sound, int32_t vibra) {
  musicState = music;
  soundState = sound;
  vibraState = vibra;
}

bool MainModel::IsFirstOpenAppInDay() {
  // Zero means that no day has been recorded yet.
  if (timeDayPlaying == 0) return true;
  // Compares dates for inequality, not elapsed time: 23:59 and 00:01 UTC are different days, and a
  // clock set back to an earlier date also counts as a new day.
  return UtcClock::DateOf(UtcClock::NowTicks()) != UtcClock::DateOf(timeDayPlaying);
}

void MainModel::UpdateDayPlaying() { dayPlaying = int32::Add(dayPlaying, 1); }

void MainModel::UpdateTimeDayPlaying() { timeDayPlaying = UtcClock::NowTicks(); }

// ---- Tuning rules ---------------------------------------------------------------------------------

bool MainModel::IsShowInterCompleteLevel() {
  const int64_t playing = levelPlaying;
  const int64_t won = levelCountShowInter;
  if (playing < tuning.levelShowInterComplete) return false;
  if (isLevelBonus() && !tuning.showInterLevelBonus) return false;
  const std::vector<std::string>& thresholds = tuning.levelsShowInterFrequency;
  const int64_t count = int64_t(thresholds.size());
  // Each threshold passed lowers the wins needed by one; past the third, always.
  for (int64_t i = 0; i < std::min<int64_t>(count, 3); ++i) {
    if (playing < Threshold(thresholds[size_t(i)])) return won >= count - i;
  }
  return true;
}

// The excluded levels are compared as text, so an entry "07" does not match level 7.
bool MainModel::IsShowInterReplayLevel() {
  return levelPlaying >= tuning.levelShowInterReplay && !isLevelBonus() &&
         !Contains(tuning.levelsNotShowInterReplay, Text(levelPlaying));
}

bool MainModel::IsShowInterFailLevel() { return levelPlaying >= tuning.levelShowInterFail; }

void MainModel::UpdateLevelCountShowInter() { levelCountShowInter = int32::Add(levelCountShowInter, 1); }

bool MainModel::IsShowUpgradePointMain() { return levelPlaying >= tuning.levelShowWatchAdSword; }

bool MainModel::IsShowPiggyBank() { return levelPlaying >= tuning.levelShowPiggyBank; }

// Goes by the saved level, unlike the tuning checks above, which use the level being played.
bool MainModel::IsShowRating() { return Contains(tuning.levelsShowRating, Text(level)); }

}  // namespace kf

/*
 * Loads and saves each progress record by walking tables that pair a preference key with a pointer
 * to the member it fills. A record's Load and Save hand the same Keys table to LoadKeys and
 * SaveKeys, so a value is written under the key and kind it is read from. Two values are handled
 * beside the tables: the day ticks, kept as decimal text, and the merge board, kept as JSON. A
 * field added to a record without a table row is silently neither loaded nor saved.
 */
#include "core/progress_records.h"

#include <charconv>
#include <span>
#include <string_view>

#include "core/preference_extension.h"
#include "engine/log/log.h"
#include "engine/prefs/preference_store.h"

namespace kf {
namespace {

namespace GC = GameConstant;

// A record's saved keys, each with the field it fills. An absent key reads as the field's value
// in a fresh record; lists are written as their entries joined, so a fresh list has the text it
// reads back from.
template <class Record>
struct IntKey {
  std::string_view key;
  // A pointer to member names the field without an object, so one constexpr table serves whichever
  // record instance is passed in.
  int32_t Record::*field;
};
// Flags are stored as ints: SaveKeys writes 1 or 0, and the rule for reading other numbers is
// chosen per key.
template <class Record>
struct FlagKey {
  std::string_view key;
  bool Record::*field;
  bool onlyOneIsTrue;  ///< true: only a stored 1 reads as true; false: any non-zero does
};
template <class Record>
struct TextKey {
  std::string_view key;
  std::string Record::*field;
};
template <class Record>
struct ListKey {
  std::string_view key;
  std::vector<std::string> Record::*field;
  // Must split to the same list as the field's default member value, or an absent key would load
  // differently from a reset record; "" splits to one empty entry, matching the {""} defaults.
  std::string_view fallback;
};

// The spans only point at the tables, so those arrays must outlive this object, as the
// namespace-scope constexpr ones do. Members are filled by position, and trailing kinds a record
// does not use can be left out.
template <class Record>
struct Keys {
  std::span<const IntKey<Record>> ints;
  std::span<const FlagKey<Record>> flags = {};
  std::span<const TextKey<Record>> texts = {};
  std::span<const ListKey<Record>> lists = {};
};

template <class Record>
void LoadKeys(Record& record, const Keys<Record>& keys, const PreferenceStore& store) {
  // Supplies the defaults for ints and texts from the member initialisers, so changing an
  // initialiser also changes what an absent key reads as.
  const Record fresh;
  for (const auto& key : keys.ints) record.*key.field = store.GetInt(std::string(key.key), fresh.*key.field);
  for (const auto& key : keys.flags) {
    // An absent flag reads as false whatever the field's initialiser says; this agrees with a
    // fresh record because the flags in the tables all start false.
    const int32_t stored = store.GetInt(std::string(key.key), 0);
    // A stored 2 reads as false under onlyOneIsTrue and as true otherwise; the next save then
    // normalises it to 0 or 1.
    record.*key.field = key.onlyOneIsTrue ? stored == 1 : stored != 0;
  }
  for (const auto& key : keys.texts) record.*key.field = store.GetString(std::string(key.key), fresh.*key.field);
  for (const auto& key : keys.lists) record.*key.field = PreferenceExtension::GetListString(store, key.key, key.fallback);
}

template <class Record>
void SaveKeys(const Record& record, const Keys<Record>& keys, PreferenceStore& store) {
  for (const auto& key : keys.ints) store.SetInt(std::string(key.key), record.*key.field);
  for (const auto& key : keys.flags) store.SetInt(std::string(key.key), record.*key.field ? 1 : 0);
  for (const auto& key : keys.texts) store.SetString(std::string(key.key), record.*key.field);
  for (const auto& key : keys.lists) PreferenceExtension::SetListString(store, key.key, record.*key.field);
}

/// A saved day that is not a number would stop the boot; it counts as no day at all instead,
/// and the row is set aside.
int64_t ReadDayTicks(PreferenceStore& store) {
  const std::string key(GC::PLAYER_PREF_TIME_DAY_PLAYING);
  // The fallback "0" parses cleanly, so an absent key gives 0 without setting a row aside.
  const std::string text = store.GetString(key, "0");
  int64_t ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 without an error and
  // is caught only by the end check. An empty text or a value beyond 64 bits is caught by the
  // error code.
  if (error != std::errc() || end != text.data() + text.size()) {
    store.SetAside(key, "string", Concat("the saved day \"", text, "\" is not a time; today counts as a first opening"));
    return 0;
  }
  return ticks;
}

using S = SharedProgress;
constexpr IntKey<S> kSharedInts[] = {
    {GC::PLAYER_PREF_TOTAL_GOLD, &S::totalGold},         {GC::PLAYER_PREF_TOTAL_DIAMOND, &S::totalDiamond},
    {GC::PLAYER_PREF_MAXIMUM_GOLD, &S::maximumGold},     {GC::PLAYER_PREF_MAXIMUM_DIAMOND, &S::maximumDiamond},
    {GC::PLAYER_PREF_DAY_PLAYING, &S::dayPlaying},       {GC::PLAYER_PREF_SOUND, &S::soundState},
    {GC::PLAYER_PREF_MUSIC, &S::musicState},             {GC::PLAYER_PREF_VIBRA, &S::vibraState},
};
// The final false lets any non-zero stored value count as true.
constexpr FlagKey<S> kSharedFlags[] = {{GC::PLAYER_PREF_IS_TRYING_SKIN, &S::isTryingSkin, false}};
constexpr TextKey<S> kSharedTexts[] = {{GC::PLAYER_PREF_CURRENT_SKIN, &S::usedSkin}, {GC::PLAYER_PREF_TRYING_SKIN, &S::tryingSkin}};
// Each fallback repeats the field's initialiser in the header as text; change the two together.
constexpr ListKey<S> kSharedLists[] = {{GC::PLAYER_PREF_UNLOCK_SKINS, &S::unlockedSkins, GC::SKIN_DEFAULT_PLAYER},
                                       {GC::PLAYER_PREF_TRIED_SKINS, &S::triedSkins, ""}};
constexpr Keys<S> kSharedKeys{kSharedInts, kSharedFlags, kSharedTexts, kSharedLists};

using T = TowerProgress;
constexpr IntKey<T> kTowerInts[] = {
    {GC::PLAYER_PREF_LEVEL, &T::level},
    {GC::PLAYER_PREF_KEY_COUNT, &T::keyCount},
    {GC::PLAYER_PREF_PIGGY_BANK_GOLD, &T::piggyBankGold},
    {GC::PLAYER_PREF_LEVEL_SHOW_KICK_BOSS_GIRL, &T::levelShowKickBossGirl},
    {GC::PLAYER_PREF_SKIN_BOSS_GIRL, &T::skinBossGirl},
    {GC::PLAYER_PREF_PROCESS_BOSS_GIRL, &T::processBossGirl},
    {GC::PLAYER_PREF_TREASURE_SKIN, &T::currentTreasureSkinIndex},
    {GC::PLAYER_PREF_BACKGROUND_INGAME, &T::backgroundIndex},
};
// The first three flags accept only a stored 1, while isFirstUsedMyCards accepts any non-zero
// value.
constexpr FlagKey<T> kTowerFlags[] = {
    {GC::PLAYER_PREF_CUT_SCENE, &T::showCutScene, true},
    {GC::PLAYER_PREF_CUT_SCENE_BOSS_GIRL, &T::showCutSceneBossGirl, true},
    {GC::PLAYER_PREF_PLAY_LEVEL_BOSS_GIRL, &T::isPlayLevelBossGirl, true},
    {GC::PLAYER_PREF_FIRST_USED_MY_CARDS, &T::isFirstUsedMyCards, false},
};
constexpr ListKey<T> kTowerLists[] = {
    {GC::PLAYER_PREF_UNLOCK_COLLECTION_BOSS, &T::unlockedCollectionBoss, ""},
    {GC::PLAYER_PREF_COLLECTION_BOSS, &T::collectionBoss, ""},
    {GC::PLAYER_PREF_LEVELS_CHALLENGE_PASSED, &T::levelsChallengePassed, ""},
    {GC::PLAYER_PREF_LEVELS_CHALLENGE_PAID, &T::levelsChallengePaid, ""},
};
// The empty braces hold the place of the texts, which the tower does not have, so that the lists
// land in the fourth member.
constexpr Keys<T> kTowerKeys{kTowerInts, kTowerFlags, {}, kTowerLists};

constexpr IntKey<HalloweenProgress> kHalloweenInts[] = {{GC::PLAYER_PREF_HALLOWEEN_LEVEL, &HalloweenProgress::level}};
constexpr Keys<HalloweenProgress> kHalloweenKeys{kHalloweenInts};

using M = MergeProgress;
constexpr IntKey<M> kMergeInts[] = {
    {GC::PLAYER_PREF_LEVEL_MERGE, &M::level},
    {GC::PLAYER_PREF_REWARD_MERGE, &M::reward},
    {GC::PLAYER_PREF_TROOP_SWORD_MAN, &M::troopSwordMan},
    {GC::PLAYER_PREF_TROOP_ARCHER, &M::troopArcher},
};
constexpr Keys<M> kMergeKeys{kMergeInts};

// An absent point key loads as DEFAULT_ARENA_POINT rather than 0, through the fresh record in
// LoadKeys.
constexpr IntKey<ArenaProgress> kArenaInts[] = {{GC::PLAYER_PREF_ARENA_POINT, &ArenaProgress::point},
                                                {GC::PLAYER_PREF_ARENA_LEVEL, &ArenaProgress::level}};
constexpr Keys<ArenaProgress> kArenaKeys{kArenaInts};

constexpr IntKey<LinkProgress> kLinkInts[] = {{GC::PLAYER_PREF_LINK_GAME_LEVEL, &LinkProgress::level}};
constexpr Keys<LinkProgress> kLinkKeys{kLinkInts};

}  // namespace

void SharedProgress::Load(PreferenceStore& store) {
  LoadKeys(*this, kSharedKeys, store);
  // Kept out of the tables because the ticks are 64-bit and the int keys fill 32-bit fields. This
  // read can also change the store, by setting a bad row aside.
  timeDayPlaying = ReadDayTicks(store);
}

void SharedProgress::Save(PreferenceStore& store) const {
  SaveKeys(*this, kSharedKeys, store);
  store.SetString(std::string(GC::PLAYER_PREF_TIME_DAY_PLAYING), std::to_string(timeDayPlaying));
}

void TowerProgress::Load(PreferenceStore& store) { LoadKeys(*this, kTowerKeys, store); }
void TowerProgress::Save(PreferenceStore& store) const { SaveKeys(*this, kTowerKeys, store); }

void HalloweenProgress::Load(PreferenceStore& store) { LoadKeys(*this, kHalloweenKeys, store); }
void HalloweenProgress::Save(PreferenceStore& store) const { SaveKeys(*this, kHalloweenKeys, store); }

void MergeProgress::Load(PreferenceStore& store) {
  LoadKeys(*this, kMergeKeys, store);
  // A missing, empty or refused board becomes none, replacing any board the record held before.
  troopPlayer = PreferenceExtension::GetJsonString(store, GC::PLAYER_PREF_TROOP_PLAYER_MERGE);
}

void MergeProgress::Save(PreferenceStore& store) const {
  SaveKeys(*this, kMergeKeys, store);
  // Having no board still writes the key, as empty text, so a board saved earlier does not survive
  // a reset followed by a save.
  PreferenceExtension::SetJsonString(store, GC::PLAYER_PREF_TROOP_PLAYER_MERGE, troopPlayer);
}

void ArenaProgress::Load(PreferenceStore& store) { LoadKeys(*this, kArenaKeys, store); }
void ArenaProgress::Save(PreferenceStore& store) const { SaveKeys(*this, kArenaKeys, store); }

void LinkProgress::Load(PreferenceStore& store) { LoadKeys(*this, kLinkKeys, store); }
void LinkProgress::Save(PreferenceStore& store) const { SaveKeys(*this, kLinkKeys, store); }

}  // namespace kf

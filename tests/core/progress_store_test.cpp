// The player's progress store: saved keys and their defaults, the list and record encodings,
// and the operations on money, levels, skins, boss girls, challenges and days.

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "core/preference_extension.h"
#include "core/utc_clock.h"
#include "core_fixture.h"
#include "engine/prefs/preference_store.h"
#include "support/test_world.h"

namespace kf {
namespace {

using test::CoreTest;
using Strings = std::vector<std::string>;

/// A tower catalogue whose level i has type types[i].
void UseCatalogue(const Strings& types) {
  // Only the type is filled in; every other field of a level keeps its default, which is enough
  // for tests about positions and types.
  std::vector<CastleModeConfig> levels(types.size());
  for (size_t i = 0; i < types.size(); ++i) levels[i].levelType = types[i];
  MainModel::levelConfig = CastleLevel(std::move(levels));
}

// For tests where only the number of levels matters: a count of 5 makes levels 0 to 4 valid.
void UseCatalogueOf(int count) { UseCatalogue(Strings(size_t(count), "normal")); }

/// The store's state after a save and a fresh load, as the next run of the app sees it.
void SaveAndReload() {
  MainModel::SaveGame();
  // Two fields are spoiled in memory first, so they can only come back right if LoadGame really
  // reads them from the store.
  MainModel::level = -99;
  MainModel::unlockedSkins.clear();
  MainModel::LoadGame();
}

using ProgressStoreTest = CoreTest;

TEST_F(ProgressStoreTest, FreshInstallStartsAtLevelZeroWithTheStartingSkinAndEverySwitchOn) {
  MainModel::LoadGame();
  EXPECT_EQ(MainModel::level, 0);
  // The level being played is not asked for separately: loading sets it from the saved level.
  EXPECT_EQ(MainModel::levelPlaying, 0);
  EXPECT_EQ(MainModel::totalGold, 0);
  EXPECT_EQ(MainModel::totalDiamond, 0);
  EXPECT_EQ(MainModel::unlockedSkins, Strings{"0"});
  EXPECT_EQ(MainModel::usedSkin, "0");
  EXPECT_EQ(MainModel::soundState, 1);
  EXPECT_EQ(MainModel::musicState, 1);
  EXPECT_EQ(MainModel::vibraState, 1);
  EXPECT_EQ(MainModel::arenaPoint, 10);
  EXPECT_FALSE(MainModel::isTryingSkin);
  EXPECT_EQ(MainModel::timeDayPlaying, 0);
  EXPECT_FALSE(MainModel::troopPlayerMerge.has_value());
  // Lists never written read back as one empty entry; membership is unaffected.
  EXPECT_EQ(MainModel::triedSkins, Strings{""});
  EXPECT_EQ(MainModel::levelsChallengePaid, Strings{""});
  // The single empty entry is not the text of any number, so level 0 does not count as paid.
  EXPECT_FALSE(MainModel::IsChallengePaid(0));
  // True means the boss girl has not been unlocked yet, as it turns false once
  // AddUnlockCollectionBoss has recorded her.
  EXPECT_TRUE(MainModel::IsCollectionBossGirl(1));
}

// The values are chosen to differ from what a fresh install gives, for example 0 for the three
// switches that default to 1, so a key that is dropped on the way shows up as its default.
TEST_F(ProgressStoreTest, EverySavedFieldSurvivesASaveAndTheNextRun) {
  MainModel::level = 12;
  MainModel::halloweenLevel = 3;
  MainModel::levelMerge = 4;
  MainModel::totalGold = 1500;
  MainModel::totalDiamond = 7;
  MainModel::maximumGold = 9000;
  MainModel::maximumDiamond = 70;
  MainModel::unlockedSkins = {"0", "5", "12"};
  // The repeat is intended: trials are kept as a plain list, and saving must not merge equal
  // entries.
  MainModel::triedSkins = {"20", "20"};
  MainModel::usedSkin = "5";
  MainModel::tryingSkin = "20";
  MainModel::isTryingSkin = true;
  MainModel::keyCount = 2;
  MainModel::piggyBankGold = 600;
  MainModel::arenaPoint = 14;
  MainModel::arenaLevel = 2;
  MainModel::linkGameLevel = 6;
  MainModel::showCutScene = true;
  MainModel::showCutSceneBossGirl = true;
  MainModel::levelShowKickBossGirl = 9;
  MainModel::isPlayLevelBossGirl = true;
  MainModel::skinBossGirl = 4;
  MainModel::timeDayPlaying = UtcClock::TicksOf(2024, 3, 1, 12);
  MainModel::dayPlaying = 8;
  MainModel::unlockedCollectionBoss = {"1", "3"};
  MainModel::collectionBoss = {"3"};
  MainModel::processBossGirl = 4;
  MainModel::isFirstUsedMyCards = true;
  MainModel::soundState = 0;
  MainModel::musicState = 0;
  MainModel::vibraState = 0;
  MainModel::currentTreasureSkinIndex = 2;
  MainModel::backgroundIndex = 3;
  MainModel::levelsChallengePassed = {"15"};
  MainModel::levelsChallengePaid = {"15", "30"};
  MainModel::rewardMerge = 250;
  MainModel::troopSwordManMerge = 3;
  MainModel::troopArcherMerge = 2;
  MainModel::troopPlayerMerge = nlohmann::json{{"troops", {1, 2, 3}}};

  SaveAndReload();

  EXPECT_EQ(MainModel::level, 12);
  // The three playing levels are derived from the saved ones on load, so 12, 3 and 4 return under
  // different names from those set above.
  EXPECT_EQ(MainModel::levelPlaying, 12);
  EXPECT_EQ(MainModel::halloweenLevelPlaying, 3);
  EXPECT_EQ(MainModel::levelMergePlaying, 4);
  EXPECT_EQ(MainModel::totalGold, 1500);
  EXPECT_EQ(MainModel::totalDiamond, 7);
  EXPECT_EQ(MainModel::maximumGold, 9000);
  EXPECT_EQ(MainModel::maximumDiamond, 70);
  EXPECT_EQ(MainModel::unlockedSkins, (Strings{"0", "5", "12"}));
  EXPECT_EQ(MainModel::triedSkins, (Strings{"20", "20"}));
  EXPECT_EQ(MainModel::usedSkin, "5");
  EXPECT_EQ(MainModel::tryingSkin, "20");
  EXPECT_TRUE(MainModel::isTryingSkin);
  EXPECT_EQ(MainModel::keyCount, 2);
  EXPECT_EQ(MainModel::piggyBankGold, 600);
  EXPECT_EQ(MainModel::arenaPoint, 14);
  EXPECT_EQ(MainModel::arenaLevel, 2);
  EXPECT_EQ(MainModel::linkGameLevel, 6);
  EXPECT_TRUE(MainModel::showCutScene);
  EXPECT_TRUE(MainModel::showCutSceneBossGirl);
  EXPECT_EQ(MainModel::levelShowKickBossGirl, 9);
  EXPECT_TRUE(MainModel::isPlayLevelBossGirl);
  EXPECT_EQ(MainModel::skinBossGirl, 4);
  EXPECT_EQ(MainModel::timeDayPlaying, UtcClock::TicksOf(2024, 3, 1, 12));
  EXPECT_EQ(MainModel::dayPlaying, 8);
  EXPECT_EQ(MainModel::unlockedCollectionBoss, (Strings{"1", "3"}));
  EXPECT_EQ(MainModel::collectionBoss, Strings{"3"});
  EXPECT_EQ(MainModel::processBossGirl, 4);
  EXPECT_TRUE(MainModel::isFirstUsedMyCards);
  EXPECT_EQ(MainModel::soundState, 0);
  EXPECT_EQ(MainModel::musicState, 0);
  EXPECT_EQ(MainModel::vibraState, 0);
  EXPECT_EQ(MainModel::currentTreasureSkinIndex, 2);
  EXPECT_EQ(MainModel::backgroundIndex, 3);
  EXPECT_EQ(MainModel::levelsChallengePassed, Strings{"15"});
  EXPECT_EQ(MainModel::levelsChallengePaid, (Strings{"15", "30"}));
  EXPECT_EQ(MainModel::rewardMerge, 250);
  EXPECT_EQ(MainModel::troopSwordManMerge, 3);
  EXPECT_EQ(MainModel::troopArcherMerge, 2);
  ASSERT_TRUE(MainModel::troopPlayerMerge.has_value());
  EXPECT_EQ((*MainModel::troopPlayerMerge)["troops"], nlohmann::json({1, 2, 3}));
}

/// Every key of a save written before the progress was split into one record a mode, as the
/// store held it: a number, or the text it was written as.
struct SavedKey {
  const char* key;
  // Decides which kind the entry is: with a number the key is stored as an integer, and without
  // one the text is used.
  std::optional<int32_t> number;
  // Null for entries that have a number, so it may be read only after checking that the number is
  // absent.
  const char* text;
};
// The table is both the input and the expected output of the test below, so each text must be
// spelled exactly as the game writes it: lists joined by commas without spaces, and the record as
// compact JSON. The day is text because a tick count does not fit in the 32 bits of an integer
// entry.
const SavedKey kSaveBeforeTheRecords[] = {
    {"arena-level", 2, {}},
    {"arena-point", 14, {}},
    {"background-ingame", 3, {}},
    {"collection-boss", std::nullopt, R"(3)"},
    {"current-skin", std::nullopt, R"(5)"},
    {"is-cut-scene", 1, {}},
    {"is-cut-scene-boss-girl", 1, {}},
    {"day-playing", 8, {}},
    {"first-used-my-cards", 1, {}},
    {"map-halloween-level", 3, {}},
    {"is-trying-skin", 1, {}},
    {"key-count", 2, {}},
    {"map-level", 12, {}},
    {"levels_challenge_paid", std::nullopt, R"(15,30)"},
    {"levels_challenge_passed", std::nullopt, R"(15)"},
    {"map-level-merge", 4, {}},
    {"show-cut-scene-kick-boss-girl", 9, {}},
    {"link-game-level", 6, {}},
    {"maximum-diamond", 70, {}},
    {"maximum-gold", 9000, {}},
    {"music-setting", 0, {}},
    {"piggy-bank-gold", 600, {}},
    {"play-level-boss-girl", 1, {}},
    {"process-boss-girl", 4, {}},
    {"reward-merge", 250, {}},
    {"skin-boss-girl", 4, {}},
    {"sound-setting", 0, {}},
    {"time-day-playing", std::nullopt, R"(638448912000000000)"},
    {"user-diamond", 7, {}},
    {"user-coin", 1500, {}},
    {"treasure-skin", 2, {}},
    {"tried-skins", std::nullopt, R"(20,20)"},
    {"troop-archer", 2, {}},
    {"troop-player-merge", std::nullopt, R"({"troops":[1,2,3]})"},
    {"troop-sword-man", 3, {}},
    {"trying-skin", std::nullopt, R"(20)"},
    {"unlock-collection-boss", std::nullopt, R"(1,3)"},
    {"unlock-skins", std::nullopt, R"(0,5,12)"},
    {"vibra-setting", 0, {}},
};

TEST_F(ProgressStoreTest, ASaveFromBeforeTheRecordsLoadsUnchangedAndIsWrittenBackKeyForKey) {
  PreferenceStore& store = MainModel::Store();
  for (const SavedKey& saved : kSaveBeforeTheRecords) {
    if (saved.number) {
      store.SetInt(saved.key, *saved.number);
    } else {
      store.SetString(saved.key, saved.text);
    }
  }
  MainModel::LoadGame();
  // The values are read through the records here, while other tests use the flat names; both refer
  // to the same progress.
  EXPECT_EQ(MainModel::tower.level, 12);
  EXPECT_EQ(MainModel::tower.levelsChallengePaid, (Strings{"15", "30"}));
  EXPECT_EQ(MainModel::halloween.level, 3);
  EXPECT_EQ(MainModel::merge.level, 4);
  ASSERT_TRUE(MainModel::merge.troopPlayer.has_value());
  EXPECT_EQ((*MainModel::merge.troopPlayer)["troops"], nlohmann::json({1, 2, 3}));
  EXPECT_EQ(MainModel::arena.point, 14);
  EXPECT_EQ(MainModel::link.level, 6);
  EXPECT_EQ(MainModel::shared.unlockedSkins, (Strings{"0", "5", "12"}));
  EXPECT_EQ(MainModel::shared.timeDayPlaying, UtcClock::TicksOf(2024, 3, 1, 12));

  // Emptying the store first means that every key found below was written by SaveGame and is not
  // left over from the setup. The progress itself stays in memory.
  store.DeleteAll();
  MainModel::SaveGame();
  for (const SavedKey& saved : kSaveBeforeTheRecords) {
    if (saved.number) {
      // No entry of the table holds -1, so that fallback can only mean that the key is missing or
      // has the wrong kind.
      EXPECT_EQ(store.GetInt(saved.key, -1), *saved.number) << saved.key;
    } else {
      EXPECT_EQ(store.GetString(saved.key, "absent"), saved.text) << saved.key;
      // Reading a text entry as an integer gives the fallback. This catches a save that turns text
      // such as 3 or 5 into a number, which a later load would then ignore.
      EXPECT_EQ(store.GetInt(saved.key, -1), -1) << saved.key << " stays text";
    }
  }
}

TEST_F(ProgressStoreTest, EachRecordResetsOnItsOwn) {
  MainModel::level = 9;
  MainModel::arenaPoint = 40;
  MainModel::totalGold = 5;
  // Resetting the record changes MainModel::arenaPoint as well, because the flat name and the
  // record share one value. It returns to 10, not to 0.
  MainModel::arena.Reset();
  EXPECT_EQ(MainModel::arenaPoint, 10) << "the arena's own default";
  EXPECT_EQ(MainModel::level, 9) << "other records keep theirs";
  EXPECT_EQ(MainModel::totalGold, 5);
}

TEST_F(ProgressStoreTest, KeysAreStoredInTheirOwnEncodings) {
  MainModel::unlockedSkins = {"0", "5"};
  // Far beyond the 32-bit range, so the time has to be stored as text.
  MainModel::timeDayPlaying = 638'000'000'000'000'000;
  MainModel::isTryingSkin = true;
  MainModel::SaveGame();
  const PreferenceStore& store = MainModel::Store();
  EXPECT_EQ(store.GetString("unlock-skins"), "0,5");
  // The fallback separates an empty text from a missing key: an empty list is still written, and
  // so is a merge record that has no value.
  EXPECT_EQ(store.GetString("tried-skins", "absent"), "");
  EXPECT_EQ(store.GetString("time-day-playing"), "638000000000000000");
  EXPECT_EQ(store.GetInt("is-trying-skin"), 1);
  EXPECT_EQ(store.GetInt("sound-setting"), 1);
  EXPECT_EQ(store.GetString("troop-player-merge", "absent"), "");
}

// Nothing is converted between kinds: the text 7 does not become level 7, and the number 3 does
// not become skin 3. Each such key loads as if it had never been saved.
TEST_F(ProgressStoreTest, KeysSavedAsTheWrongKindReadAsTheirDefaults) {
  PreferenceStore& store = MainModel::Store();
  store.SetString("map-level", "7");
  store.SetInt("unlock-skins", 3);
  store.SetInt("current-skin", 4);
  store.SetString("arena-point", "99");
  MainModel::LoadGame();
  EXPECT_EQ(MainModel::level, 0);
  EXPECT_EQ(MainModel::unlockedSkins, Strings{"0"});
  EXPECT_EQ(MainModel::usedSkin, "0");
  EXPECT_EQ(MainModel::arenaPoint, 10);
}

// Two rules are in use. The trial and my-cards flags accept 2 and -1 as true, while the cut scene
// and boss girl flags are true for 1 but not for 2 or 3. Moving a key from one rule to the other
// would change how existing saves read.
TEST_F(ProgressStoreTest, FlagsReadTrueOnlyAsTheirKeyAllows) {
  struct Case {
    const char* key;
    // Points at the static field itself, so it is dereferenced only after the load has refreshed
    // it.
    bool* field;
    int32_t stored;
    bool expected;
  };
  const Case cases[] = {
      {"is-trying-skin", &MainModel::isTryingSkin, 2, true},
      {"first-used-my-cards", &MainModel::isFirstUsedMyCards, -1, true},
      {"is-cut-scene", &MainModel::showCutScene, 2, false},
      {"is-cut-scene", &MainModel::showCutScene, 1, true},
      {"is-cut-scene-boss-girl", &MainModel::showCutSceneBossGirl, 2, false},
      {"play-level-boss-girl", &MainModel::isPlayLevelBossGirl, 3, false},
  };
  for (const Case& c : cases) {
    MainModel::Store().SetInt(c.key, c.stored);
    // Keys from earlier cases remain in the store, but each case checks only the field of the key
    // it has just written.
    MainModel::LoadGame();
    EXPECT_EQ(*c.field, c.expected) << c.key << " = " << c.stored;
  }
}

TEST_F(ProgressStoreTest, ASavedDayThatIsNotATimeCountsAsAFirstOpeningInsteadOfFailing) {
  test::LogCapture log;
  MainModel::Store().SetString("time-day-playing", "yesterday");
  MainModel::LoadGame();
  // Zero ticks stands for no earlier opening, and being a day in year one it never matches the
  // current date, which is why the next check finds a first opening.
  EXPECT_EQ(MainModel::timeDayPlaying, 0);
  EXPECT_TRUE(MainModel::IsFirstOpenAppInDay());
  EXPECT_TRUE(log.Contains("yesterday"));
}

// Entries are joined by commas and split at every comma, so empty entries survive: two of them are
// written as a single comma and read back as two. The exception is the empty list, whose text
// equals that of one empty entry and therefore reads back as one.
TEST(PreferenceListTest, ListsRoundTripExactlyAsWritten) {
  struct Case {
    Strings written;
    std::string text;
    Strings readBack;
  };
  const Case cases[] = {
      {{}, "", {""}},
      {{"0"}, "0", {"0"}},
      {{"0", "5", "12"}, "0,5,12", {"0", "5", "12"}},
      {{"a", "", "b"}, "a,,b", {"a", "", "b"}},
      {{"", ""}, ",", {"", ""}},
  };
  for (const Case& c : cases) {
    PreferenceStore store;
    PreferenceExtension::SetListString(store, "list", c.written);
    EXPECT_EQ(store.GetString("list"), c.text);
    // The fallback must not appear in any case, since the key exists even when its text is empty.
    // Only the store below, which lacks the key, returns it.
    EXPECT_EQ(PreferenceExtension::GetListString(store, "list", "unused"), c.readBack) << c.text;
  }
  PreferenceStore empty;
  EXPECT_EQ(PreferenceExtension::GetListString(empty, "list", "0"), Strings{"0"});
}

TEST(PreferenceListTest, ARecordThatDoesNotParseReadsAsNone) {
  test::LogCapture log;
  PreferenceStore store;
  // Cut off in the middle of an array, like a write that was not completed.
  store.SetString("record", "{\"troops\": [1, 2");
  EXPECT_FALSE(PreferenceExtension::GetJsonString(store, "record").has_value());
  EXPECT_TRUE(log.Contains("record"));
  // The unreadable text does not block the key: a new record simply replaces it and reads back
  // normally.
  PreferenceExtension::SetJsonString(store, "record", nlohmann::json{{"a", 1}});
  EXPECT_EQ(PreferenceExtension::GetJsonString(store, "record"), (nlohmann::json{{"a", 1}}));
}

TEST_F(ProgressStoreTest, ARecordNestedTooDeepIsDamageAndTheRestOfTheSaveIsKept) {
  const size_t depth = 100'000;
  // The brackets balance, so the text is well-formed JSON and only its depth makes it
  // unacceptable.
  MainModel::Store().SetString("troop-player-merge", std::string(depth, '[') + std::string(depth, ']'));
  MainModel::Store().SetInt("map-level", 12);
  test::LogCapture log;
  MainModel::LoadGame();
  EXPECT_FALSE(MainModel::troopPlayerMerge.has_value());
  EXPECT_EQ(MainModel::level, 12);
  EXPECT_TRUE(log.Contains("\"troop-player-merge\""));
  // The rejected text is kept aside as one row, and the neighbouring level key is not affected.
  ASSERT_EQ(MainModel::Store().SetAsideRows().size(), 1u);
  MainModel::SaveGame();  // the quit that used to overflow the stack in the JSON writer

  // Pins the limit from both sides: exactly kMaxJsonDepth nested arrays parse, and the text with
  // one more pair around them is refused.
  const std::string deepest(PreferenceExtension::kMaxJsonDepth, '[');
  std::string error;
  EXPECT_TRUE(PreferenceExtension::ParseSavedJson(deepest + std::string(deepest.size(), ']'), error)) << error;
  EXPECT_FALSE(PreferenceExtension::ParseSavedJson("[" + deepest + "]" + std::string(deepest.size(), ']'), error));
}

using MoneyTest = CoreTest;

// A gain adds to both the balance and the maximum, while spending lowers only the balance: 100 -
// 50 + 30 leaves 80, but the maximum is 100 + 30 = 130. It is therefore a running total of gains
// rather than the highest balance held.
TEST_F(MoneyTest, TheRecordedMaximumGrowsWithEveryGainAndNeverFalls) {
  MainModel::GainMoney(100, 0);
  MainModel::SpendMoney(50, 0);
  MainModel::GainMoney(30, 0);
  EXPECT_EQ(MainModel::totalGold, 80);
  EXPECT_EQ(MainModel::maximumGold, 130);

  // Spending has no floor: 80 - 200 gives -120 gold, and one diamond from none gives -1. Callers
  // have to check that the player can afford a price.
  MainModel::SpendMoney(200, 1);
  EXPECT_EQ(MainModel::totalGold, -120);
  EXPECT_EQ(MainModel::totalDiamond, -1);
  EXPECT_EQ(MainModel::maximumGold, 130);

  // Here the amounts are compared with the maximum instead of added to it: 5000 replaces 130,
  // where a gain would have recorded 5130.
  MainModel::UpdateMoneyInfo(5000, 3);
  EXPECT_EQ(MainModel::maximumGold, 5000);
  EXPECT_EQ(MainModel::maximumDiamond, 3);
}

// Signed overflow is undefined in C++, so the model has to wrap deliberately. One past the largest
// value is the smallest, spending one goes back again, and adding 2 to the largest gives the
// smallest plus 1.
TEST_F(MoneyTest, BalancesWrapAroundAsThirtyTwoBitNumbers) {
  MainModel::totalGold = INT32_MAX;
  MainModel::maximumGold = INT32_MAX;
  MainModel::GainMoney(1, 0);
  EXPECT_EQ(MainModel::totalGold, INT32_MIN);
  MainModel::SpendMoney(1, 0);
  EXPECT_EQ(MainModel::totalGold, INT32_MAX);
  MainModel::arenaPoint = INT32_MAX;
  MainModel::UpgradeArenaPoint(2);
  EXPECT_EQ(MainModel::arenaPoint, INT32_MIN + 1);
}

using LevelProgressTest = CoreTest;

// With three levels the last index is 2, so an ordinary unlock stays there, while a bonus pass
// moves on to 3, outside the catalogue. Code that reads the saved level must therefore cope with
// an index past the end.
TEST_F(LevelProgressTest, UnlockingStopsAtTheLastLevelWhileABonusPassGoesOnAndCyclesBackgrounds) {
  UseCatalogueOf(3);
  MainModel::level = 2;
  MainModel::UnlockNewLevel();
  EXPECT_EQ(MainModel::level, 2);

  // The backgrounds run from 0 to 4, so passing a bonus level on the last one starts again at 0.
  MainModel::backgroundIndex = 4;
  MainModel::PassLevelBonus();
  EXPECT_EQ(MainModel::level, 3);
  EXPECT_EQ(MainModel::backgroundIndex, 0);
  MainModel::PassLevelBonus();
  EXPECT_EQ(MainModel::backgroundIndex, 1);
}

TEST_F(LevelProgressTest, ALevelOutsideTheCatalogueIsPlayedAsLevelZero) {
  UseCatalogueOf(5);
  struct Case {
    int32_t asked;
    int32_t played;
  };
  // Five levels make 4 the last valid index; 5 is the first one outside, and a negative index is
  // treated the same way.
  for (const Case c : {Case{4, 4}, Case{5, 0}, Case{70, 0}, Case{-1, 0}}) {
    MainModel::SetLevelPlaying(c.asked);
    EXPECT_EQ(MainModel::levelPlaying, c.played) << c.asked;
  }
  MainModel::SetLevelCheat(5);
  EXPECT_EQ(MainModel::level, 0);
  MainModel::SetLevelCheat(3);
  EXPECT_EQ(MainModel::level, 3);
}

// The passed bonus level is the nearest one strictly before the saved level, and the next one is
// the first at or after it. With bonuses at 1 and 4, level 1 has passed none and has itself as
// next, and level 3 lies between 1 and 4. When there is none the answer is -1, and a level far
// past the end still finds 4 behind it.
TEST_F(LevelProgressTest, TheBonusLevelsAroundTheSavedLevelAreFound) {
  UseCatalogue({"normal", "bonus", "normal", "normal", "bonus", "normal"});
  struct Case {
    int32_t level;
    int32_t passed;
    int32_t next;
  };
  for (const Case c : {Case{0, -1, 1}, Case{1, -1, 1}, Case{3, 1, 4}, Case{5, 4, -1}, Case{40, 4, -1}}) {
    MainModel::level = c.level;
    EXPECT_EQ(MainModel::GetLevelBonusPassed(), c.passed) << c.level;
    EXPECT_EQ(MainModel::GetLevelBonusNext(), c.next) << c.level;
  }
}

TEST_F(LevelProgressTest, LevelTypesAreReadAtTheLevelPlayedButChallengesAtTheSavedLevel) {
  UseCatalogue({"normal", "superhard", "bonus", "boss", "bean", "cutscene"});
  MainModel::levelPlaying = 2;
  EXPECT_TRUE(MainModel::isLevelBonus());
  MainModel::levelPlaying = 4;
  EXPECT_TRUE(MainModel::isLevelBean());
  // The type alone is not enough for a cut scene level: the boss girl cut scenes must also be
  // switched on in the tuning.
  MainModel::levelPlaying = 5;
  EXPECT_FALSE(MainModel::isLevelShowCutScene());
  MainModel::tuning.useCutSceneBossGirl = true;
  EXPECT_TRUE(MainModel::isLevelShowCutScene());

  // Level 0 is normal, so a positive answer can only come from the saved level. Boss and superhard
  // levels count as challenges, a bonus level does not.
  MainModel::levelPlaying = 0;
  MainModel::level = 3;
  EXPECT_TRUE(MainModel::isLevelChallenge());
  MainModel::level = 1;
  EXPECT_TRUE(MainModel::isLevelChallenge());
  MainModel::level = 2;
  EXPECT_FALSE(MainModel::isLevelChallenge());

  // Outside the catalogue no type holds, rather than reading past its end.
  MainModel::levelPlaying = 60;
  EXPECT_FALSE(MainModel::isLevelBonus());
  EXPECT_EQ(MainModel::GetLevelType(-3), "");
  MainModel::level = 300;
  EXPECT_FALSE(MainModel::isLevelChallenge());
}

TEST_F(LevelProgressTest, TheOpeningCutSceneWaitsOnLevelZeroUntilWatched) {
  MainModel::tuning.useCutScene = true;
  EXPECT_TRUE(MainModel::isCutScene());
  // Recording the scene as watched is enough to end it; the saved level and the tuning are
  // unchanged.
  MainModel::UpdateShowCutScene(true);
  EXPECT_FALSE(MainModel::isCutScene());

  MainModel::tuning.useCutSceneBossGirl = true;
  MainModel::UpdateShowCutSceneBossGirl(true);
  // The kick scene belongs to the one recorded level: with 7 stored it plays on level 7 and not on
  // level 8.
  MainModel::UpdateLevelShowKickBossGirl(7);
  MainModel::levelPlaying = 7;
  EXPECT_TRUE(MainModel::isCutSceneBossGirl());
  MainModel::levelPlaying = 8;
  EXPECT_FALSE(MainModel::isCutSceneBossGirl());
}

TEST_F(LevelProgressTest, TheRescueTimeIsThatOfTheLevelPlayed) {
  std::vector<CastleModeConfig> levels(2);
  // Only the second level gets a time; the first keeps the default, which means a rescue without a
  // limit.
  levels[1].rescueAlly.time = 12.5f;
  MainModel::levelConfig = CastleLevel(std::move(levels));
  MainModel::levelPlaying = 0;
  EXPECT_FALSE(MainModel::IsLevelRescueAllyWithTime());
  MainModel::levelPlaying = 1;
  EXPECT_TRUE(MainModel::IsLevelRescueAllyWithTime());
  EXPECT_FLOAT_EQ(MainModel::TimeRescueAllyInLevel(), 12.5f);
}

using SkinProgressTest = CoreTest;

// With the defaults a skin belongs to neither group: a rescue level of 0 keeps it out of the
// rescue list, and the treasure flag puts it in the treasure cycle.
SkinInfo Skin(std::string id, int rescue = 0, bool treasure = false) {
  SkinInfo info;
  info.skin = std::move(id);
  info.rescue = rescue;
  info.treasure = treasure;
  return info;
}

TEST_F(SkinProgressTest, UnlocksAreKeptOnceWhileTrialsKeepEveryRepeat) {
  MainModel::AddUnlockSkin("5");
  MainModel::AddUnlockSkin("5");
  EXPECT_EQ(MainModel::unlockedSkins, (Strings{"0", "5"}));

  MainModel::AddTriedSkin("20");
  MainModel::AddTriedSkin("20");
  // The leading empty entry comes from a list that was never written; the trials are appended
  // after it, repeats included.
  EXPECT_EQ(MainModel::triedSkins, (Strings{"", "20", "20"}));
  EXPECT_TRUE(MainModel::isTryingSkin);
  EXPECT_EQ(MainModel::tryingSkin, "20");
  // Ending a trial clears both the flag and the skin, so no stale id is left behind.
  MainModel::ExpireTrySkin();
  EXPECT_FALSE(MainModel::isTryingSkin);
  EXPECT_EQ(MainModel::tryingSkin, "");
}

TEST_F(SkinProgressTest, TheNextRescueSkinIsTheFirstUnlockingAtOrAfterTheLevel) {
  MainModel::skinConfig.skins = {Skin("0"), Skin("3", 10), Skin("4", 0, true), Skin("7", 25), Skin("9", 40)};
  // Keeps the three skins that have a rescue level: 3 at level 10, 7 at 25 and 9 at 40. The
  // searches below work on this list.
  MainModel::GetRescueSkins();
  ASSERT_EQ(MainModel::rescueSkins.size(), 3u);

  MainModel::GetNextRescueSkin(4);
  ASSERT_TRUE(MainModel::nextRescueSkin.has_value());
  EXPECT_EQ(MainModel::nextRescueSkin->skin, "3");
  EXPECT_EQ(MainModel::prevLevelUnlockSkin, 0);

  // The comparison includes the level itself, so at 25 the skin of level 25 is still next, and the
  // previous unlock is the one at 10.
  MainModel::GetNextRescueSkin(25);
  EXPECT_EQ(MainModel::nextRescueSkin->skin, "7");
  EXPECT_EQ(MainModel::prevLevelUnlockSkin, 10);

  MainModel::GetNextRescueSkin(41);
  EXPECT_FALSE(MainModel::nextRescueSkin.has_value());
  // Past the last unlock no skin is next, and the previous level is still 10, not 40.
  EXPECT_EQ(MainModel::prevLevelUnlockSkin, 10);
}

TEST_F(SkinProgressTest, TheTreasureCycleEndsWithMinusOne) {
  test::LogCapture log;
  // The id x1 is not a number, so it is reported and left out, and 9 is not a treasure; the cycle
  // is 4 and then 8.
  MainModel::skinConfig.skins = {Skin("4", 0, true), Skin("x1", 0, true), Skin("8", 0, true), Skin("9")};
  MainModel::GetTreasureSkins();
  EXPECT_EQ(MainModel::treasureSkins, (std::vector<int32_t>{4, 8}));
  EXPECT_TRUE(log.Contains("NOTE FOR DESIGNER"));

  EXPECT_EQ(MainModel::GetCurrentTreasureSkin(), 4);
  MainModel::NextSkinTreasure();
  EXPECT_EQ(MainModel::GetCurrentTreasureSkin(), 8);
  // The index moves on to 2, one past the two skins, and does not start over; a negative index
  // gives the same -1.
  MainModel::NextSkinTreasure();
  EXPECT_EQ(MainModel::GetCurrentTreasureSkin(), -1);
  MainModel::currentTreasureSkinIndex = -2;
  EXPECT_EQ(MainModel::GetCurrentTreasureSkin(), -1);
}

TEST_F(SkinProgressTest, KeysAreCappedAtThreeOnlyFromAbove) {
  struct Case {
    int32_t set;
    int32_t stored;
  };
  // Only values above three are changed: 5 becomes 3, but -1 is stored as given.
  for (const Case c : {Case{5, 3}, Case{3, 3}, Case{2, 2}, Case{-1, -1}}) {
    MainModel::SetKeyCount(c.set);
    EXPECT_EQ(MainModel::keyCount, c.stored) << c.set;
  }
}

using BossGirlProgressTest = CoreTest;

TEST_F(BossGirlProgressTest, TheBossGirlOnTheMeterIsTheFirstLockedOneWhoseLevelIsStillAhead) {
  MainModel::levelPlaying = 12;
  // Levels 5 and 10 are behind; the third boss girl, of level 15, is skin 4.
  EXPECT_EQ(MainModel::GetSkinCollectionBossGirl(), 4);
  // Unlocking skin 4 moves the meter on to the next boss girl, skin 5, although level 15 is still
  // ahead.
  MainModel::AddUnlockCollectionBoss(4);
  EXPECT_EQ(MainModel::GetSkinCollectionBossGirl(), 5);
  MainModel::levelPlaying = 0;
  EXPECT_EQ(MainModel::GetSkinCollectionBossGirl(), 1);
  // Locked boss girls remain, but none has her level ahead of 46, so the answer is -1.
  MainModel::levelPlaying = 46;
  EXPECT_EQ(MainModel::GetSkinCollectionBossGirl(), -1);
}

TEST_F(BossGirlProgressTest, CollectedCardsAreAddedOnceAndRemovedByValue) {
  MainModel::AddCollectionBoss(3);
  MainModel::AddCollectionBoss(3);
  MainModel::AddCollectionBoss(7);
  EXPECT_EQ(MainModel::collectionBoss, (Strings{"", "3", "7"}));
  MainModel::RemoveCollectionBoss(3);
  // Card 9 is not in the list, and removing it changes nothing.
  MainModel::RemoveCollectionBoss(9);
  EXPECT_EQ(MainModel::collectionBoss, (Strings{"", "7"}));
  MainModel::AddUnlockCollectionBoss(7);
  // The answer depends on the unlocked list, not on the collected cards: 7 was just unlocked,
  // while 3 was only removed from the cards and still counts as locked.
  EXPECT_FALSE(MainModel::IsCollectionBossGirl(7));
  EXPECT_TRUE(MainModel::IsCollectionBossGirl(3));
}

using ChallengeProgressTest = CoreTest;

TEST_F(ChallengeProgressTest, PassedAndPaidLevelsAreRecordedOnceByTheirNumber) {
  MainModel::PayLevelChallenge(15);
  MainModel::PayLevelChallenge(15);
  MainModel::PassLevelChallenge(15);
  EXPECT_EQ(MainModel::levelsChallengePaid, (Strings{"", "15"}));
  EXPECT_TRUE(MainModel::IsChallengePaid(15));
  EXPECT_TRUE(MainModel::IsChallengePassed(15));
  // Entries are compared whole, so the recorded 15 does not make level 1 paid.
  EXPECT_FALSE(MainModel::IsChallengePaid(1));

  MainModel::SetCurrentChallengeIndex(4);
  // A negative index is ignored and the earlier choice of 4 stays.
  MainModel::SetCurrentChallengeIndex(-1);
  EXPECT_EQ(MainModel::currentChallengeIndex, 4);
}

using DayCountTest = CoreTest;

TEST_F(DayCountTest, EachUtcCalendarDayCountsOnce) {
  struct Opening {
    int64_t at;
    int32_t days;
  };
  const Opening openings[] = {
      {UtcClock::TicksOf(2024, 12, 31, 9, 0), 1},
      {UtcClock::TicksOf(2024, 12, 31, 23, 59), 1},
      {UtcClock::TicksOf(2025, 1, 1, 0, 1), 2},  // a new year is a new day
      {UtcClock::TicksOf(2025, 1, 1, 18, 0), 2},
      {UtcClock::TicksOf(2026, 1, 1, 8, 0), 3},  // the same day of the year a year later
  };
  int64_t now = 0;
  // The clock reads the local variable by reference, so assigning to it moves the time without
  // installing a new clock.
  UtcClock::SetForTests([&now] { return now; });
  for (const Opening& opening : openings) {
    now = opening.at;
    LoadingScene::LoadDayPlaying();
    EXPECT_EQ(MainModel::dayPlaying, opening.days);
    // Each opening must compare itself with the date of the previous one as saved, so the progress
    // goes through the store between them.
    SaveAndReload();
  }
  EXPECT_EQ(MainModel::timeDayPlaying, UtcClock::TicksOf(2026, 1, 1, 8, 0));
}

TEST(UtcClockTest, TicksCountFromTheFirstDayOfYearOne) {
  EXPECT_EQ(UtcClock::TicksOf(1, 1, 1), 0);
  EXPECT_EQ(UtcClock::TicksOf(1970, 1, 1), UtcClock::kUnixEpochTicks);
  // 2024 is a leap year, so its last day is number 366, and even its last second belongs to that
  // day.
  EXPECT_EQ(UtcClock::DateOf(UtcClock::TicksOf(2024, 12, 31, 23, 59, 59)), (UtcDate{2024, 366}));
  // 31 days of January, 28 of February and 1 of March make day 60.
  EXPECT_EQ(UtcClock::DateOf(UtcClock::TicksOf(2025, 3, 1)), (UtcDate{2025, 60}));
  // One tick before the start falls on the last day of year 0, a leap year in this calendar, so
  // negative ticks must round down and not towards zero.
  EXPECT_EQ(UtcClock::DateOf(-1), (UtcDate{0, 366}));
  const int64_t now = UtcClock::NowTicks();
  // The current time cannot be known in advance, so only a lower bound is checked.
  EXPECT_GT(now, UtcClock::TicksOf(2024, 1, 1));
}

using ScreenShapeTest = CoreTest;

TEST_F(ScreenShapeTest, ATabletIsAtLeastThreeQuartersAsWideAsItIsTall) {
  struct Case {
    Vec2 pixels;
    bool tablet;
  };
  // The limit is inclusive: 1536 / 2048 is exactly 0.75 and counts as a tablet, while one pixel
  // less does not. A wide screen such as 2048 by 1536 is well above it.
  for (const Case c : {Case{{1080, 1920}, false}, Case{{1536, 2048}, true}, Case{{1535, 2048}, false},
                       Case{{2048, 1536}, true}}) {
    test::TestWorld world;
    world.platform().screen.size = c.pixels;
    // Restored for every case, because a tablet overwrites this shared value and a phone leaves it
    // as it is; a phone after a tablet would otherwise see 1600 by 2150.
    MainModel::referenceResolution = {1080, 1920};
    MainModel::SetReferenceResolution();
    EXPECT_EQ(MainModel::isTablet(), c.tablet) << c.pixels.x << "x" << c.pixels.y;
    const Vec2 expected = c.tablet ? Vec2{1600, 2150} : Vec2{1080, 1920};
    EXPECT_EQ(MainModel::referenceResolution, expected);
  }
}

}  // namespace
}  // namespace kf

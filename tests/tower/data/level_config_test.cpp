/*
 * Pins how level and skin files become records and how those records answer questions. A missing
 * key keeps its default in silence, while a file that cannot be read as a whole becomes a default
 * record plus a note in the log; nothing is thrown. Catalogue loading builds on that: a bad file
 * still fills its place in the list. The remaining tests cover the helpers on slots, floors and
 * requirements, and the vocabulary of slot types, which is stricter than the slot helpers.
 */
#include "tower/data/level_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/assets.h"
#include "support/test_world.h"
#include "tower/data/skin_config.h"
#include "tower/data/slot_types.h"

namespace kf {
namespace {

// The second argument names the source of the text, and the note about an unreadable level must
// quote it.
CastleModeConfig Parse(std::string_view text) { return ParseLevel(text, "level-config/test.json"); }

TEST(LevelRecord, MissingKeysKeepTheirDefaults) {
  test::LogCapture log;
  const CastleModeConfig level = Parse(R"({"castles": [{"floors": [{}, {"slot3": {"type": "enemy-1"}}]}]})");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(level.goal, "Kill enemies");
  EXPECT_EQ(level.levelType, "normal");
  EXPECT_EQ(level.gold, 100);
  EXPECT_EQ(level.diamond, 1);
  EXPECT_EQ(level.countTime, 60);
  EXPECT_EQ(level.player.point, 0);
  EXPECT_TRUE(level.require.isFree());
  EXPECT_EQ(level.rescueAlly.time, 0);
  ASSERT_EQ(level.nCastles(), 1);
  ASSERT_EQ(level.castles[0].nFloors(), 2);
  const FloorConfig& bare = level.castles[0].floors[0];
  EXPECT_EQ(bare.locked, "");
  EXPECT_FALSE(bare.specialKey);
  // Slots are numbered from 1 and fill up towards slot3, so 4, one past the last, means that no
  // slot is occupied.
  EXPECT_EQ(bare.frontSlot(), 4);
  EXPECT_EQ(bare.nObject(), 0);
  EXPECT_TRUE(bare.isEmpty());
  const FloorConfig& one = level.castles[0].floors[1];
  EXPECT_EQ(one.frontSlot(), 3);
  // The count follows from the front slot: 4 - 3 = 1 here, and 4 - 4 = 0 on the bare floor.
  EXPECT_EQ(one.nObject(), 1);
  EXPECT_EQ(one.slot3.point, 0);
}

// A null counts as a missing key, both for a number, where gold stays 100, and for a slot's type,
// where the slot stays empty.
TEST(LevelRecord, UnknownKeysAndNullsAreIgnored) {
  test::LogCapture log;
  const CastleModeConfig level =
      Parse(R"({"gold": null, "author": "x", "castles": [{"floors": [{"slot1": {"type": null}}]}]})");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(level.gold, 100);
  EXPECT_TRUE(level.castles[0].floors[0].slot1.isEmpty());
}

TEST(LevelRecord, UnreadableFilesAreNotedAndReadAsDefaults) {
  // Most samples carry a valid gold of 5 besides the fault, which shows whether anything read from
  // a bad file survives. The long row has 13 floors, one more than a castle may hold.
  const std::string_view cases[] = {
      R"({"gold": 5,)",                                                         // not JSON
      R"({"gold": "many"})",                                                    // text for a number
      R"({"gold": 5, "castles": [{"floors": [{"slot3": {"point": true}}]}]})",  // bool for a number
      R"({"gold": 5, "castles": {}})",                                          // object for an array
      R"({"gold": 5, "castles": [{"floors": [{"slot1": 7}]}]})",                // number for a slot
      R"({"gold": 5, "player": {"point": 3000000000}})",                        // beyond 32 bits
      R"({"gold": 5, "rescueAlly": {"time": "soon"}})",
      R"({"gold": 5, "rescueAlly": {"time": 1e300}})",                         // beyond a float
      R"({"gold": 5, "castles": [{"floors": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]}]})",
      R"([1, 2])",
  };
  for (const std::string_view text : cases) {
    test::LogCapture log;
    const CastleModeConfig level = Parse(text);
    // Gold is back at its default of 100 and no castle remains: one bad value discards the whole
    // level, not just its own field.
    EXPECT_EQ(level.gold, 100) << text;
    EXPECT_EQ(level.nCastles(), 0) << text;
    ASSERT_EQ(log.Lines().size(), 1u) << text;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(log.Lines()[0].rfind("=======NOTE FOR DESIGNER", 0), 0u) << log.Lines()[0];
    EXPECT_TRUE(log.Contains("level-config/test.json")) << log.Lines()[0];
  }
}

TEST(LevelRecord, WritingThenReadingGivesTheSameLevel) {
  CastleModeConfig level;
  level.goal = "Save ally";
  level.levelType = "superhard";
  level.player.point = 42;
  level.rescueAlly.time = 12.5f;
  // Zero differs from the default of 100, so a writer that skipped zeros would be found out.
  level.gold = 0;
  level.diamond = 7;
  level.countTime = 45;
  level.require.RequireDiamond(9);
  level.reward = {1, 2, 3, "sword"};
  FloorConfig floor;
  floor.locked = "object-key-2";
  floor.specialKey = true;
  floor.slot2 = {.type = "enemy-3", .point = -5, .shield = 30};
  floor.slot3 = {.type = "object-key-2"};
  // The second floor is empty and must come back as an empty floor, because dropping it would
  // shift the floors that follow.
  level.castles = {CastleConfig{{floor, FloorConfig{}}}};

  const nlohmann::json written = level;
  const CastleModeConfig read = Parse(written.dump());
  EXPECT_EQ(nlohmann::json(read), written);
  // A field the writer forgot would be absent from both JSON values and still compare equal, so a
  // few fields are also checked on the record itself.
  EXPECT_EQ(read.castles[0].floors[0].slot2.shield, 30);
  EXPECT_EQ(read.reward.item, "sword");
  EXPECT_TRUE(read.castles[0].floors[1].isEmpty());
}

// A filled slot need not match any of the kinds, as the archer shows, so a false from isEnemy and
// the rest does not mean that the slot is empty. Boosts cover both weapons and the shield.
TEST(LevelRecord, SlotTestsAreSubstringTests) {
  struct Case {
    std::optional<std::string> type;
    bool empty, obstacle, enemy, boost, treasure, ally;
  };
  const Case cases[] = {
      {std::nullopt, true, false, false, false, false, false},
      {"enemy-1", false, false, true, false, false, false},
      {"boss-3", false, false, true, false, false, false},
      {"archer-2", false, false, false, false, false, false},  // an enemy in play, not for this test
      {"object-boom", false, true, false, false, false, false},
      {"object-pillar", false, true, false, false, false, false},
      {"weapon-7", false, false, false, true, false, false},
      {"object-shield", false, false, false, true, false, false},
      {"object-treasure", false, false, false, false, true, false},
      {"ally-2", false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    const SlotConfig slot{.type = c.type};
    const std::string name = c.type.value_or("(empty)");
    EXPECT_EQ(slot.isEmpty(), c.empty) << name;
    EXPECT_EQ(slot.isObtacle(), c.obstacle) << name;
    EXPECT_EQ(slot.isEnemy(), c.enemy) << name;
    EXPECT_EQ(slot.isBoost(), c.boost) << name;
    EXPECT_EQ(slot.isTreasure(), c.treasure) << name;
    EXPECT_EQ(slot.isAlly(), c.ally) << name;
  }
}

TEST(LevelRecord, SlotsIsAFreshCopy) {
  FloorConfig floor;
  floor.slot2.type = "enemy-1";
  std::array<SlotConfig, 3> slots = floor.slots();
  // The array counts from 0, so index 1 is slot2. Clearing the type here must not reach the floor;
  // a change meant to last has to go through the floor's own slots.
  slots[1].type.reset();
  EXPECT_EQ(floor.frontSlot(), 2);
  // One slot is filled, yet the count is 2: everything from the front slot to slot3 is counted (4
  // - 2), which is right only when no gap lies behind the front slot.
  EXPECT_EQ(floor.nObject(), 2);
}

// Each setter clears the other ways to pay: asking for ads drops the 300 gold, and asking for 4
// diamonds then drops the ads. Calls therefore replace one another and do not add up to a combined
// price.
TEST(LevelRecord, RequirementSettersLeaveOneWayToPay) {
  RequireCondition require;
  require.RequireGold(300);
  require.RequireAds();
  EXPECT_TRUE(require.ads);
  EXPECT_EQ(require.gold, 0);
  require.RequireDiamond(4);
  EXPECT_FALSE(require.ads);
  EXPECT_EQ(require.diamond, 4);
  EXPECT_FALSE(require.isFree());
  require.Free();
  EXPECT_TRUE(require.isFree());
}

TEST(LevelCatalogue, ChallengesAreSuperhardAndRaces) {
  std::vector<CastleModeConfig> levels(4);
  levels[1].levelType = "superhard";
  levels[2].levelType = "boss";
  levels[3].levelType = "hard";
  const CastleLevel catalogue(levels);
  EXPECT_EQ(catalogue.count(), 4);
  const bool expected[] = {false, true, true, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(catalogue.IsLevelChallenge(i), expected[i]) << i;
  // An index outside the catalogue is answered with false, so callers may ask about a level before
  // the first or past the last.
  EXPECT_FALSE(catalogue.IsLevelChallenge(-1));
  EXPECT_FALSE(catalogue.IsLevelChallenge(4));
}

// Gives each test its own asset root, named after the running test and emptied before and after
// it.
class LevelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("kf-level-files-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "level-config");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // The extension is added here, while the names given to CastleLevel::Load go without it.
  void Write(const std::string& name, std::string_view text) {
    std::ofstream(root_ / "level-config" / (name + ".json")) << text;
  }

  std::filesystem::path root_;
};

TEST_F(LevelFiles, ABrokenOrMissingFileDoesNotStopTheCatalogue) {
  Write("level-0", R"({"gold": 7})");
  // The gold of 7 is valid, but the number given as goal spoils the file, so this level reads as
  // 100.
  Write("level-1", R"({"gold": 7, "goal": 3})");
  Write("level-3", R"({"gold": 9})");
  const std::vector<std::string> names{"level-config/level-0", "level-config/level-1", "level-config/level-2",
                                       "level-config/level-3"};
  test::LogCapture log;
  // No file is written for level-2, yet it must still take its place as a default level, or
  // level-3 would move down to index 2.
  const CastleLevel catalogue = CastleLevel::Load(Assets({root_}), names);
  ASSERT_EQ(catalogue.count(), 4);
  EXPECT_EQ(catalogue.levels[0].gold, 7);
  EXPECT_EQ(catalogue.levels[1].gold, 100);
  EXPECT_EQ(catalogue.levels[2].gold, 100);
  EXPECT_EQ(catalogue.levels[3].gold, 9);
  ASSERT_EQ(log.Count("=======NOTE FOR DESIGNER"), 2);
  // The broken file is named by its full path on disk, the missing one by its asset name, since no
  // file was found for it.
  EXPECT_TRUE(log.Contains((root_ / "level-config" / "level-1.json").string()));
  EXPECT_TRUE(log.Contains("level-config/level-2"));
}

TEST(SkinRecord, DefaultsRescueSkinsAndBadFiles) {
  test::LogCapture log;
  const SkinConfig config = ParseSkinConfig(R"({"skins": [{}, {"skin": "7", "rescue": 35}]})", "skins.json");
  EXPECT_TRUE(log.Lines().empty());
  ASSERT_EQ(config.skins.size(), 2u);
  // An entry without a name becomes skin \"90\" and has no way to be obtained.
  EXPECT_EQ(config.skins[0].skin, "90");
  EXPECT_FALSE(config.skins[0].HasWayToObtain());
  const RescueSkinInfo rescue = RescueSkinInfo::From(config.skins[1]);
  EXPECT_EQ(rescue.skin, "7");
  EXPECT_EQ(rescue.levelUnlock, 35);

  // As with levels, one wrong type empties the whole list. The log was checked for silence before
  // this call, so the note can only come from here.
  const SkinConfig broken = ParseSkinConfig(R"({"skins": [{"skin": 7}]})", "skins.json");
  EXPECT_TRUE(broken.skins.empty());
  EXPECT_TRUE(log.Contains("=======NOTE FOR DESIGNER"));
  EXPECT_TRUE(log.Contains("skins.json"));
}

// Unlike the substring helpers, this demands a known name: enemy-6 and alphabet-g fall just
// outside their series and are Unknown. Archers get a kind of their own here, and the shield
// counts as a multiplier.
TEST(SlotVocabulary, TypesFollowTheSpawningRules) {
  const std::pair<std::string_view, SlotKind> cases[] = {
      {"enemy-1", SlotKind::Enemy},
      {"enemy-6", SlotKind::Unknown},
      {"boss-4", SlotKind::Enemy},
      {"alphabet-f", SlotKind::Enemy},
      {"alphabet-g", SlotKind::Unknown},
      {"archer-5", SlotKind::Archer},
      {"ally", SlotKind::Ally},
      {"ally-2", SlotKind::Ally},
      {"weapon", SlotKind::Weapon},
      {"weapon-14", SlotKind::Weapon},
      {"weapon-9", SlotKind::Weapon},
      {"object-food", SlotKind::Multiply},
      {"object-shield", SlotKind::Multiply},
      {"object-flax", SlotKind::Subtract},
      {"object-boom", SlotKind::Divide},
      {"object-treasure", SlotKind::Treasure},
      {"object-key", SlotKind::Key},
      {"object-key-red", SlotKind::Key},
      {"weapon-ally", SlotKind::Unknown},  // named an ally, spawned as a weapon
      {"object-key-boss", SlotKind::Unknown},
      {"", SlotKind::Unknown},
      {"rock", SlotKind::Unknown},
  };
  for (const auto& [type, kind] : cases) EXPECT_EQ(ClassifySlotType(type), kind) << type;
}

// True means wrong. A bare weapon has no index to be wrong, an index that is empty or not a number
// is wrong, and a type that is no weapon is left alone.
TEST(SlotVocabulary, WeaponPicturesRunFromTwoToFifteen) {
  const std::pair<std::string_view, bool> cases[] = {
      {"weapon", false},   {"weapon-2", false}, {"weapon-14", false}, {"weapon-15", false}, {"weapon-1", true},
      {"weapon-16", true}, {"weapon-x", true},  {"weapon-", true},    {"enemy-1", false},
  };
  for (const auto& [type, wrong] : cases) EXPECT_EQ(HasWrongWeaponIndex(type), wrong) << type;
}

}  // namespace
}  // namespace kf

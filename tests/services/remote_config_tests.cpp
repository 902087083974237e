// Remote tuning once per run: it waits for the analytics app, fetches, activates and applies the
// values in table order; values of the wrong type keep their registered default; level slots are
// remapped only to plain level files that exist; overrides win.

#include "core/tuning_overrides.h"
#include "remote_fixture.h"
#include "services/scripted_remote_config.h"

namespace kf::test {
namespace {

class ScriptedRemoteTuningTest : public RemoteTuningTest {
 protected:
  // Shared with the installed services. A test sets `document` before InstallWith and afterwards
  // reads here how often, and with what cache time, a fetch was made.
  std::shared_ptr<ScriptedRemoteConfig> remote = std::make_shared<ScriptedRemoteConfig>();
};

TEST_F(ScriptedRemoteTuningTest, NothingIsFetchedUntilTheAnalyticsAppIsReady) {
  // With this status the dependency check does not report the analytics app as ready, so the
  // tuning has to keep waiting; thirty frames must pass without a fetch.
  analytics->status = DependencyStatus::UnavailableUpdating;
  InstallWith(remote);
  game.Step(30);
  EXPECT_EQ(remote->fetches, 0);
  EXPECT_FALSE(MainModel::isRemoteConfig);
  // The class default is 2 while the registered default is 10, so this value shows that not even
  // the defaults have been applied yet.
  EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, 2) << "the class default stays";

  MainModel::isInitAnalyticsApp = true;  // as a late dependency check would
  ASSERT_TRUE(StepUntilApplied());
  EXPECT_EQ(remote->fetches, 1);
  // A cache time of zero asks for fresh values instead of accepting ones fetched earlier.
  EXPECT_EQ(remote->lastCacheExpiry, std::chrono::seconds(0));
}

TEST_F(ScriptedRemoteTuningTest, AFetchThatFailsStillEndsWithTheRegisteredDefaults) {
  // A value that is neither default is planted first. Finding "6" afterwards proves that the
  // registered default was written and not that the field was merely left alone.
  MainModel::tuning.levelsShowRating = {"99"};
  InstallWith(remote);
  ASSERT_TRUE(StepUntilApplied());
  EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, 10);
  EXPECT_EQ(MainModel::tuning.levelsShowRating, std::vector<std::string>{"6"});
  EXPECT_TRUE(MainModel::tuning.useTutSwordRewarded);
  EXPECT_FLOAT_EQ(MainModel::tuning.timeWaitShowNextButton, 2000.0f);
  for (int level = 0; level < kLevelFiles; ++level) EXPECT_EQ(Files().levels[size_t(level)], SlotFile(level));
  EXPECT_EQ(log.Count("FetchComplete Remote Config = True"), 1);
  game.Step(30);
  EXPECT_EQ(remote->fetches, 1) << "one fetch a run";
}

TEST_F(ScriptedRemoteTuningTest, FetchedValuesOfEveryTypeReachTheirFields) {
  // The types are mixed on purpose: whole numbers arrive as 7, "9" and 30.0, switches as true,
  // "true" and 0, and a time as the text "4". Each must be converted to the type of its field.
  remote->document = R"({
    "LEVEL_SHOW_REWARD": 7, "LEVEL_SHOW_INTER_COMPLETE": "9", "LEVEL_SHOW_POP_UP_2_AD_SWORD": 30.0,
    "TIME_WAIT_SHOW_NEXT_BUTTON": 1500.5, "TIME_WATCH_AD_DEFENSE": "4",
    "USE_BOSS_TAP": true, "USE_CUT_SCENE": "true", "SHOW_NO_INTERNET": 0,
    "LEVEL_SHOW_RATING": "6,12, 20", "LEVEL_SHOW_INTER_FREQUENCY": "", "LEVEL_NOT_SHOW_INTER_REPLAY": "8,9",
    "SOMETHING_ELSE": 1
  })";
  InstallWith(remote);
  ASSERT_TRUE(StepUntilApplied());
  const TuningValues& t = MainModel::tuning;
  EXPECT_EQ(t.levelShowReward, 7);
  EXPECT_EQ(t.levelShowInterComplete, 9);
  EXPECT_EQ(t.levelShowChooseYourWeapon, 30);
  EXPECT_FLOAT_EQ(t.timeWaitShowNextButton, 1500.5f);
  EXPECT_FLOAT_EQ(t.timeWatchAdDefense, 4.0f);
  EXPECT_TRUE(t.useBossTap);
  EXPECT_TRUE(t.useCutScene);
  EXPECT_FALSE(t.showNoInternet);
  // The list is split at the commas and nothing is trimmed, so "6,12, 20" keeps the blank in front
  // of 20.
  EXPECT_EQ(t.levelsShowRating, (std::vector<std::string>{"6", "12", " 20"}));
  EXPECT_TRUE(t.levelsShowInterFrequency.empty());
  EXPECT_EQ(t.levelsNotShowInterReplay, (std::vector<std::string>{"8", "9"}));
  EXPECT_EQ(t.levelShowWatchAdSword, 10) << "a key the document leaves out takes its registered default";
  EXPECT_FALSE(log.Contains("NOTE FOR DESIGNER"));
}

TEST_F(ScriptedRemoteTuningTest, AValueOfTheWrongTypeKeepsItsRegisteredDefaultAndNamesTheKey) {
  // Each bad value fails in its own way: 2.5 is not whole, 18446744073709551615 is larger than a
  // signed 64-bit integer can hold, 1e300 is beyond the range of a float, and the others are text,
  // an array or an object where another type is needed.
  remote->document = R"({"LEVEL_SHOW_REWARD": "lots", "USE_BOSS_TAP": "maybe", "TIME_WATCH_AD_DEFENSE": [1],
                         "LEVEL_SHOW_PIGGY_BANK": 2.5, "LEVEL_SHOW_INTER_FAIL": 18446744073709551615,
                         "TIME_SHOW_INTER_REPLAY": 1e300, "LEVEL_SHOW_RATING": {"a": 1}, "LEVEL_SHOW_INTER_NEXT": 11})";
  InstallWith(remote);
  ASSERT_TRUE(StepUntilApplied());
  const TuningValues& t = MainModel::tuning;
  EXPECT_EQ(t.levelShowReward, 2);
  EXPECT_FALSE(t.useBossTap);
  EXPECT_FLOAT_EQ(t.timeWatchAdDefense, 8.0f);
  EXPECT_EQ(t.levelShowPiggyBank, 3);
  EXPECT_EQ(t.levelShowInterFail, 5);
  EXPECT_FLOAT_EQ(t.timeShowInterReplay, 20.0f);
  EXPECT_EQ(t.levelsShowRating, std::vector<std::string>{"6"});
  EXPECT_EQ(t.levelShowInterNext, 11) << "the good values beside them still apply";
  for (const char* key : {"LEVEL_SHOW_REWARD", "USE_BOSS_TAP", "TIME_WATCH_AD_DEFENSE", "LEVEL_SHOW_PIGGY_BANK",
                          "LEVEL_SHOW_INTER_FAIL", "TIME_SHOW_INTER_REPLAY", "LEVEL_SHOW_RATING"})
    EXPECT_TRUE(log.Contains(Concat("Remote tuning: ", key))) << key;
  EXPECT_TRUE(MainModel::isRemoteConfig);
}

TEST_F(ScriptedRemoteTuningTest, ADocumentThatIsNotAJsonObjectIsIgnoredWithOneLine) {
  // Covers valid JSON that is not an object as well as text that breaks off before its closing
  // brace. The service is driven directly here, without installing the others.
  for (const char* document : {"[1, 2]", "{\"LEVEL_SHOW_REWARD\": 7", "", "\"LEVEL_SHOW_REWARD\""}) {
    SCOPED_TRACE(document);
    ScriptedRemoteConfig service;
    service.SetDefaults(RegisteredTuningDefaults());
    service.document = document;
    log.Clear();
    // Starts empty, so the comparison below also fails if the callback never ran.
    std::optional<FetchStatus> status;
    service.Fetch(std::chrono::seconds(0), [&](FetchStatus s) { status = s; });
    service.Poll();
    EXPECT_EQ(status, FetchStatus::Failure);
    EXPECT_EQ(log.Count("is not a JSON object"), 1);
    // Activating after a failed fetch must leave the registered defaults in place, hence the 2 and
    // not the 7 from the broken document.
    service.Activate({});
    EXPECT_EQ(service.GetInteger("LEVEL_SHOW_REWARD"), 2);
  }
}

TEST_F(ScriptedRemoteTuningTest, SlotsPointOnlyAtPlainLevelFilesThatExistAndTheCatalogueFollows) {
  // Slots 12 and 7 name usable files, one as a number and one as text. Slots 4 and 5 try to name a
  // path, and slot 11 is not mentioned, so it serves as the untouched neighbour in the checks
  // below.
  remote->document = R"({"LEVEL_TEST_12": 40, "LEVEL_TEST_3": "  ", "LEVEL_TEST_4": "../../x",
                         "LEVEL_TEST_5": "/etc/passwd", "LEVEL_TEST_6": "77", "LEVEL_TEST_7": "1",
                         "LEVEL_TEST_200": "40"})";
  InstallWith(remote);
  ASSERT_TRUE(StepUntilApplied());
  const std::vector<std::string>& levels = Files().levels;
  ASSERT_EQ(levels.size(), size_t(kLevelFiles)) << "a slot beyond the level files is ignored";
  EXPECT_EQ(levels[12], SlotFile(40));
  EXPECT_EQ(levels[7], SlotFile(1));
  for (int kept : {3, 4, 5, 6, 11}) EXPECT_EQ(levels[size_t(kept)], SlotFile(kept)) << kept;
  // Five entries change nothing (3, 4, 5, 6 and 200) yet only three lines are expected, so an
  // entry can also be passed over without a line.
  EXPECT_EQ(log.Count("=======NOTE FOR DESIGNER"), 3) << "one line for each refused slot";
  // Slot 12 now takes its type from file 40, while slot 11 next to it keeps its own.
  EXPECT_EQ(MainModel::GetLevelType(12), "bonus") << "the catalogue was rebuilt from the files";
  EXPECT_EQ(MainModel::GetLevelType(11), "normal");
}

TEST_F(ScriptedRemoteTuningTest, OverridesWinOverTheFetchedValuesAndSlots) {
  // Overrides are given as text and converted like fetched values. They are installed before the
  // fetch and must still win after it: the document brings 20 for LEVEL_SHOW_WATCH_AD_SWORD, but
  // the field ends at 3.
  const TuningOverride overrides[] = {{"LEVEL_SHOW_WATCH_AD_SWORD", "3"}, {"USE_BOSS_TAP", "true"}, {"LEVEL_TEST_5", "40"}};
  TuningOverrides::Install(overrides);
  remote->document = R"({"LEVEL_SHOW_WATCH_AD_SWORD": 20, "USE_BOSS_TAP": false, "LEVEL_TEST_5": "6"})";
  InstallWith(remote);
  ASSERT_TRUE(StepUntilApplied());
  EXPECT_EQ(MainModel::tuning.levelShowWatchAdSword, 3);
  EXPECT_TRUE(MainModel::tuning.useBossTap);
  // The fetched "6" would send slot 5 to another file, so finding file 40 shows that the override
  // also wins for level slots.
  EXPECT_EQ(Files().levels[5], SlotFile(40));
}

}  // namespace
}  // namespace kf::test

// Boot end to end on the headless world: what the boot scene loads, how long it waits, where it
// lands, the day count, bad content, and the level files remote tuning may swap.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_constant.h"
#include "core/level_config.h"
#include "core/loading_scene.h"
#include "core/main_model.h"
#include "core/service_hooks.h"
#include "core/utc_clock.h"
#include "core_fixture.h"
#include "engine/platform/app_events.h"
#include "engine/prefs/preference_store.h"
#include "support/test_world.h"

namespace kf {
namespace {

// Valid indices run from 0 to 5, so 6 is the first one outside the catalogue.
constexpr int kLevelCount = 6;
constexpr const char* kSkins = R"({"skins": [{"skin": "0"}, {"skin": "3", "rescue": 4}, {"skin": "7", "treasure": true}]})";

// Launch starts a run, stepping its world moves the boot on, and EndRun closes it. The assets and
// the store belong to the fixture rather than to a run, so a second Launch in the same test sees
// what the first one saved.
class BootTest : public test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    assets.WriteLevels(kLevelCount);
    // Overwrites the normal file just written for level 2, so one level differs from what a
    // defaulted record would read as.
    assets.WriteLevel(2, "bonus");
    assets.Write("skin-config/config-skins.json", kSkins);
  }

  /// One run of the app on `store`: a fresh world with the game registered.
  std::unique_ptr<test::TestWorld> Launch() {
    // No frame is stepped here: the active scene name stays empty until the caller's first Step,
    // which leaves room to raise events or set flags before boot begins.
    auto world = std::make_unique<test::TestWorld>();
    GameOptions options;
    options.store = store;
    options.assetRoots = {assets.Root()};
    RegisterGame(world->world(), options);
    return world;
  }

  /// Frames stepped until the active scene is no longer "Loading"; -1 when it never leaves.
  static int FramesToLeaveLoading(test::TestWorld& world, int limit = 900) {
    // Counts from the call, not from launch, so a caller that has already stepped adds its own
    // frames. The limit of 900 frames is 15 seconds at 60 a second, well past the six seconds of a
    // boot without remote tuning.
    for (int frame = 1; frame <= limit; ++frame) {
      world.Step();
      const std::string& scene = world.world().Scenes().ActiveName();
      // An empty name means no scene is active yet, which must not count as having left the
      // loading screen.
      if (!scene.empty() && scene != "Loading") return frame;
    }
    return -1;
  }

  /// The process ends: the next launch starts from what was saved, not from memory.
  static void EndRun(std::unique_ptr<test::TestWorld>& world) {
    // The world goes first because closing it saves progress out of the statics; resetting them
    // first would save fresh values over the run's progress.
    world.reset();
    test::ResetGameStatics();
  }

  test::ScratchAssets assets;
  std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
};

TEST_F(BootTest, AFreshSaveGoesStraightIntoTheFirstLevel) {
  int banners = 0;
  ServiceHooks::showGameBanner = [&] { ++banners; };
  auto world = Launch();
  EXPECT_EQ(world->world().Scenes().ActiveName(), "");
  world->Step();
  EXPECT_EQ(world->world().Scenes().ActiveName(), "Loading");
  EXPECT_EQ(world->world().Scenes().ActiveIndex(), 0);

  ASSERT_GT(FramesToLeaveLoading(*world), 0);
  EXPECT_EQ(world->world().Scenes().ActiveName(), "InGame");
  EXPECT_NE(world->Find("InGame"), nullptr);
  EXPECT_EQ(MainModel::levelPlaying, 0);
  EXPECT_EQ(banners, 1);
  EXPECT_FALSE(world->platform().screen.sleepAllowed);
  EXPECT_EQ(world->platform().screen.targetFrameRate, 60);
}

TEST_F(BootTest, TheSavedLevelDecidesBetweenTheLevelAndTheHomeScene) {
  struct Case {
    int32_t saved;
    const char* scene;
    int32_t playing;
  };
  // Saved levels 0 and 1 go straight into play, while 2 and 9 land on the home scene. Level 9 lies
  // past the six level files, yet it is kept as the level to play.
  for (const Case c : {Case{0, "InGame", 0}, Case{1, "InGame", 1}, Case{2, "Home", 2}, Case{9, "Home", 9}}) {
    store->SetInt("map-level", c.saved);
    auto world = Launch();
    ASSERT_GT(FramesToLeaveLoading(*world), 0) << c.saved;
    EXPECT_EQ(world->world().Scenes().ActiveName(), c.scene) << c.saved;
    EXPECT_NE(world->Find(c.scene), nullptr) << c.saved;
    EXPECT_EQ(MainModel::levelPlaying, c.playing) << c.saved;
    EndRun(world);
  }
}

TEST_F(BootTest, TheBarFillsInFourSecondsAndTwoMoreAreWaitedOnlyWithoutRemoteTuning) {
  auto world = Launch();
  // The first frame brings up the scene; the other 120, at 60 a second, are two of the four
  // seconds, hence a progress of 0.5.
  world->Step(121);
  const LoadingScene* loading = world->world().FindComponent<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  EXPECT_NEAR(loading->Progress(), 0.5f, 1e-6f);
  const int withoutRemote = 121 + FramesToLeaveLoading(*world);
  EndRun(world);

  world = Launch();
  world->Step(100);
  MainModel::isRemoteConfig = true;  // arrives while the bar fills
  const int withRemote = 100 + FramesToLeaveLoading(*world);

  // Four seconds are 240 frames, plus the first one, with two more allowed for the scene change.
  // The extra two seconds checked below are 120 frames, give or take one.
  EXPECT_GE(withRemote, 241);
  EXPECT_LE(withRemote, 243);
  EXPECT_GE(withoutRemote - withRemote, 119);
  EXPECT_LE(withoutRemote - withRemote, 121);
}

TEST_F(BootTest, AnAppOpenAdvertHoldsTheFullBarUntilItCloses) {
  bool advertShowing = true;
  ServiceHooks::isAppOpenAdShowing = [&] { return advertShowing; };
  MainModel::isRemoteConfig = true;
  auto world = Launch();
  // 400 frames exceed both the 240 of the bar and the 360 of the longer wait, so the advert is
  // what still holds the screen.
  world->Step(400);
  EXPECT_EQ(world->world().Scenes().ActiveName(), "Loading");
  EXPECT_FALSE(world->world().FindComponent<LoadingScene>()->Opened());
  advertShowing = false;
  const int frames = FramesToLeaveLoading(*world);
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 3);
}

TEST_F(BootTest, TheDayCountRisesOncePerUtcDay) {
  struct Run {
    int64_t at;
    int32_t days;
    bool newDay;
  };
  // The date decides, not the hours gone by: nearly 16 hours between the first two runs add
  // nothing, while two minutes across midnight between the last two add a day.
  const Run runs[] = {
      {UtcClock::TicksOf(2025, 6, 1, 8), 1, true},
      {UtcClock::TicksOf(2025, 6, 1, 23, 59), 1, false},
      {UtcClock::TicksOf(2025, 6, 2, 0, 1), 2, true},
  };
  for (const Run& run : runs) {
    // The clock and the hooks are set anew in each round because EndRun puts them back to a fresh
    // start.
    UtcClock::SetForTests([at = run.at] { return at; });
    int32_t reported = -1;
    ServiceHooks::reportDaysPlayed = [&](int32_t days) { reported = days; };
    test::LogCapture log;
    auto world = Launch();
    ASSERT_GT(FramesToLeaveLoading(*world), 0);
    EXPECT_EQ(MainModel::dayPlaying, run.days);
    EXPECT_EQ(reported, run.newDay ? run.days : -1);
    EXPECT_EQ(log.Count("Day Playing = " + std::to_string(run.days)), run.newDay ? 1 : 0);
    EndRun(world);
  }
}

TEST_F(BootTest, BootReadsTheCataloguesAndTheSkinsForTheSavedProgress) {
  store->SetInt("map-level", 3);
  store->SetInt("user-coin", 40);
  auto world = Launch();
  world->Step(2);
  EXPECT_EQ(MainModel::levelConfig.count(), kLevelCount);
  EXPECT_EQ(MainModel::GetLevelType(2), "bonus");
  ASSERT_TRUE(MainModel::nextRescueSkin.has_value());
  EXPECT_EQ(MainModel::nextRescueSkin->skin, "3");
  EXPECT_EQ(MainModel::treasureSkins, (std::vector<int32_t>{7}));
  EXPECT_EQ(MainModel::maximumGold, 40);
  EXPECT_EQ(MainModel::referenceResolution, (Vec2{1080, 1920}));
}

TEST_F(BootTest, ABrokenLevelOrSkinFileIsReportedWithItsPathAndTheRestLoads) {
  // This file is valid JSON with a readable type, but its gold is text. Reading "normal" and 100
  // below shows that one bad field discards the whole record instead of keeping its good half.
  assets.Write("level-config/level-1.json", R"({"levelType": "bonus", "gold": "lots"})");
  assets.Write("level-config/level-4.json", R"({"castles": [)");
  assets.Write("skin-config/config-skins.json", R"({"skins": [{"skin": 5}]})");
  test::LogCapture log;
  auto world = Launch();
  world->Step(2);
  // Broken files keep their slots, so later levels do not shift to lower indices.
  EXPECT_EQ(MainModel::levelConfig.count(), kLevelCount);
  EXPECT_EQ(MainModel::GetLevelType(1), "normal");  // the whole record reads as its defaults
  EXPECT_EQ(MainModel::levelConfig.levels[1].gold, 100);
  EXPECT_EQ(MainModel::GetLevelType(2), "bonus");
  EXPECT_EQ(log.Count("=======NOTE FOR DESIGNER"), 3);
  EXPECT_TRUE(log.Contains((assets.Root() / "level-config/level-1.json").string()));
  EXPECT_TRUE(log.Contains((assets.Root() / "level-config/level-4.json").string()));
  EXPECT_TRUE(MainModel::skinConfig.skins.empty());
  ASSERT_GT(FramesToLeaveLoading(*world), 0);
}

TEST_F(BootTest, LeavingAStandInSceneOrPausingTheAppSavesProgress) {
  auto world = Launch();
  ASSERT_GT(FramesToLeaveLoading(*world), 0);
  MainModel::totalGold = 55;
  AppEvents::Global().onPause();
  EXPECT_EQ(store->GetInt("user-coin"), 55);

  // Differs from the 55 saved on pause, so finding 70 in the store proves that leaving the scene
  // saved again.
  MainModel::totalGold = 70;
  world->world().Scenes().Load("Home");
  world->Step();
  EXPECT_EQ(store->GetInt("user-coin"), 70);
  EXPECT_EQ(world->world().Scenes().ActiveName(), "Home");
}

TEST_F(BootTest, QuittingOnTheLoadingScreenSavesTheDayCountButNeverBeforeTheSaveIsRead) {
  store->SetInt("map-level", 5);
  auto world = Launch();
  AppEvents::Global().onPause();  // before the boot scene's first frame: nothing read, nothing written
  EXPECT_EQ(store->GetInt("day-playing"), 0);
  EXPECT_EQ(store->GetInt("map-level"), 5);
  world->Step(3);
  ASSERT_EQ(world->world().Scenes().ActiveName(), "Loading");
  ASSERT_EQ(MainModel::dayPlaying, 1);
  AppEvents::Global().onPause();
  EXPECT_EQ(store->GetInt("day-playing"), 1);
  EXPECT_EQ(store->GetInt("map-level"), 5);
}

TEST_F(BootTest, ProgressSavedOnLeavingReachesTheNextRunThroughTheSaveFolder) {
  test::ScratchAssets saves;
  // Two runs share one folder: the first finds no save and lands in the level, then its level 2 is
  // saved, so the second lands on the home scene.
  for (const char* expected : {"InGame", "Home"}) {
    auto world = std::make_unique<test::TestWorld>();
    GameOptions options;
    // A folder replaces the fixture's shared store, so progress can reach the second run through
    // the file alone.
    options.saveDir = saves.Root().string();
    options.assetRoots = {assets.Root()};
    RegisterGame(world->world(), options);
    ASSERT_GT(FramesToLeaveLoading(*world), 0);
    EXPECT_EQ(world->world().Scenes().ActiveName(), expected);
    MainModel::level = 2;
    EndRun(world);  // closing the app leaves the scene, which saves
  }
  EXPECT_TRUE(std::filesystem::exists(saves.Root() / kSaveFileName));
}

TEST_F(BootTest, RemoteTuningMayPointALevelOnlyAtAnotherPlainLevelFileThatExists) {
  assets.Write("level-config/level-special.json", "{}");
  // This file exists one folder above the level files, so both names ending in "secret" below
  // would reach it if followed. Their refusal therefore comes from the name, not from a missing
  // file.
  assets.Write("secret.json", "{}");
  auto world = Launch();
  LevelConfig& files = LevelConfig::Instance(&world->world());
  ASSERT_EQ(files.levels.size(), size_t(kLevelCount));
  EXPECT_TRUE(files.IsExistAssetLevel(kLevelCount - 1));
  EXPECT_FALSE(files.IsExistAssetLevel(kLevelCount));
  EXPECT_FALSE(files.IsExistAssetLevel(-1));

  struct Case {
    int level;
    const char* fileName;
    const char* fileAfter;
  };
  const Case cases[] = {
      {1, "level-4", "level-config/level-4"},
      {2, "level-special", "level-config/level-special"},
      {3, "level-40", "level-config/level-3"},     // no such file: the slot keeps its own
      {4, "../secret", "level-config/level-4"},    // not a plain file name
      {4, "level-1/../../secret", "level-config/level-4"},
      {5, "", "level-config/level-5"},
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    files.SetLevelSourceFile(c.level, c.fileName);
    EXPECT_EQ(files.levels[size_t(c.level)], c.fileAfter) << c.fileName;
  }
  // The four refusals are level-40, the two names with a path in them and the empty one, each
  // reported once.
  EXPECT_EQ(log.Count("=======NOTE FOR DESIGNER"), 4);
  files.SetLevelSourceFile(kLevelCount, "level-1");
  EXPECT_EQ(files.levels.size(), size_t(kLevelCount));

  MainModel::LoadLevelConfig(files.levels);
  EXPECT_EQ(MainModel::levelConfig.count(), kLevelCount);
}

// Runs without the fixture, so it resets the statics itself at both ends. The inner block destroys
// the world before the last reset, which also clears anything changed while the world closes.
TEST(ShippedBootTest, TheShippedCataloguesLoadCleanlyAndAFreshPlayerStartsTheFirstLevel) {
  test::ResetGameStatics();
  test::LogCapture log;
  {
    test::TestWorld world;
    GameOptions options;
    options.store = std::make_shared<PreferenceStore>();
    RegisterGame(world.world(), options);
    world.Step(2);
    EXPECT_EQ(MainModel::levelConfig.count(), GameConstant::COUNT_TOTAL_LEVEL);
    EXPECT_EQ(MainModel::halloweenLevelConfig.count(), GameConstant::COUNT_TOTAL_HALLOWEEN_LEVEL);
    EXPECT_FALSE(MainModel::skinConfig.skins.empty());
    EXPECT_EQ(log.Count("NOTE FOR DESIGNER"), 0);
    // Covers the four seconds of the bar and the two of the extra wait, with half a second to
    // spare.
    world.StepSeconds(6.5f);
    EXPECT_EQ(world.world().Scenes().ActiveName(), "InGame");
  }
  test::ResetGameStatics();
}

}  // namespace
}  // namespace kf

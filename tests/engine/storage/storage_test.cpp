// Saved progress and text assets: kinds kept apart, damaged saves set aside, saves whole after a
// kill, malformed records read as defaults, asset names kept inside the asset roots.

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/assets/assets.h"
#include "engine/prefs/preference_store.h"
#include "support/test_world.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() / ("keepfall-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

TEST(PreferenceStoreTest, IntAndStringKindsAreKeptApartAndSurviveReopening) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("level-unlocked", 7);
    store.SetString("skins-bought", "0,20");
    store.SetString("level-unlocked", "not a number");
    store.SetInt("deleted", 1);
    store.DeleteKey("deleted");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("level-unlocked"), 7);
  EXPECT_EQ(store.GetString("level-unlocked"), "not a number");
  EXPECT_EQ(store.GetString("skins-bought"), "0,20");
  EXPECT_EQ(store.GetInt("skins-bought", -5), -5) << "a string key read as an int gives the fallback";
  EXPECT_FALSE(store.HasKey("deleted"));
  store.DeleteAll();
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(PreferenceStore(file).HasKey("level-unlocked"));
}

TEST(PreferenceStoreTest, ADamagedDatabaseIsSetAsideLoggedAndPlayGoesOnFromDefaults) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  WriteFile(file, std::string(4096, 'x'));
  test::LogCapture log;
  PreferenceStore store(file);
  EXPECT_FALSE(store.HasKey("level-unlocked"));
  EXPECT_EQ(log.Count("could not be read"), 1);
  int setAside = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    setAside += entry.path().filename().string().starts_with("prefs.sqlite.damaged-");
  EXPECT_EQ(setAside, 1);
  store.SetInt("level-unlocked", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("level-unlocked"), 3);
}

TEST(PreferenceStoreTest, ASaveKilledHalfwayLeavesThePreviousSaveWhole) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  constexpr int kKeys = 300;
  int checked = 0;
  for (int attempt = 0; attempt < 6; ++attempt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(file);
      for (int generation = store.GetInt("generation") + 1;; ++generation) {
        store.SetInt("generation", generation);
        for (int k = 0; k < kKeys; ++k) {
          store.SetInt("int-" + std::to_string(k), generation);
          store.SetString("text-" + std::to_string(k), std::to_string(generation));
        }
        store.Save();
      }
    }
    usleep(useconds_t(20000 + attempt * 17000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);

    PreferenceStore store(file);
    const int generation = store.GetInt("generation", -1);
    if (generation < 0) continue;  // killed before the first save finished
    ++checked;
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(store.GetInt("int-" + std::to_string(k)), generation) << "attempt " << attempt;
      ASSERT_EQ(store.GetString("text-" + std::to_string(k)), std::to_string(generation));
    }
  }
  EXPECT_GT(checked, 0) << "no save ever finished: the test proved nothing";
}

TEST(PreferenceStoreTest, DataDirectoryComesFromTheOptionThenTheEnvironment) {
  TempDir dir;
  EXPECT_EQ(ResolveDataDirectory((dir.path() / "a").string()), dir.path() / "a");
  EXPECT_TRUE(fs::is_directory(dir.path() / "a"));
  setenv("KEEPFALL_DATA_DIR", (dir.path() / "b").c_str(), 1);
  EXPECT_EQ(ResolveDataDirectory(""), dir.path() / "b");
  unsetenv("KEEPFALL_DATA_DIR");
}

struct Record {
  int gold = 100;
  std::string goal = "Kill enemies";
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, gold, goal)

TEST(AssetsTest, RecordsReadFieldsKeepDefaultsAndSurviveMalformedFiles) {
  TempDir dir;
  WriteFile(dir.path() / "level-config" / "level-3.json", R"({"gold": 250})");
  WriteFile(dir.path() / "level-config" / "level-4.json", R"({"gold": 250,)");
  WriteFile(dir.path() / "level-config" / "level-5.json", R"({"gold": "lots"})");
  const Assets assets({dir.path()});

  const auto three = assets.LoadText("level-config/level-3");
  ASSERT_TRUE(three);
  const Record good = ParseRecord<Record>(*three, "level-config/level-3");
  EXPECT_EQ(good.gold, 250);
  EXPECT_EQ(good.goal, "Kill enemies");

  for (const char* name : {"level-config/level-4", "level-config/level-5"}) {
    std::optional<JsonError> error;
    const Record bad = ParseRecord<Record>(*assets.LoadText(name), name, &error);
    EXPECT_EQ(bad.gold, 100) << name;
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->path, name);
    EXPECT_FALSE(error->message.empty());
  }
  EXPECT_FALSE(assets.LoadText("level-config/level-99"));

  test::LogCapture log;
  EXPECT_EQ(LoadRecord<Record>(assets, "level-config/level-4", "=======NOTE FOR DESIGNER ").gold, 100);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("=======NOTE FOR DESIGNER level-config/level-4: "));
}

TEST(AssetsTest, LaterRootsFillInAndNamesCannotLeaveTheRoots) {
  TempDir shipped, generated;
  WriteFile(shipped.path() / "sounds" / "click.txt", "shipped");
  WriteFile(generated.path() / "sounds" / "click.txt", "generated");
  WriteFile(generated.path() / "sounds" / "boost.txt", "generated");
  WriteFile(shipped.path().parent_path() / "outside.json", "{}");
  const Assets assets({shipped.path(), generated.path()});
  EXPECT_EQ(assets.LoadText("sounds/click"), "shipped");
  EXPECT_EQ(assets.LoadText("sounds/boost"), "generated");
  EXPECT_FALSE(assets.Exists("../outside"));
  EXPECT_FALSE(assets.Exists((shipped.path().parent_path() / "outside").string()));
  fs::remove(shipped.path().parent_path() / "outside.json");
}

}  // namespace
}  // namespace kf

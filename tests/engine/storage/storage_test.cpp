// Saved progress and text assets: kinds kept apart, damaged saves set aside, saves whole after a
// kill, malformed records read as defaults, asset names kept inside the asset roots.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include "engine/assets/assets.h"
#include "engine/prefs/preference_store.h"
#include "support/test_world.h"

namespace kf {
namespace {

namespace fs = std::filesystem;

// Exercises PreferenceStore, ResolveDataDirectory and Assets on real files, with each test working
// in its own temporary folder that is deleted when the test ends. Most store tests follow one
// path: write through a store, let it close, alter or lock the file with raw SQLite or plain
// bytes, then open a new store on the same path, so that what is checked came from disk and not
// from memory. Captured log lines and direct SQL queries show what the store reported and what it
// put aside. The asset tests write small files under one or two roots and read them back by name
// without an extension.
class TempDir {
 public:
  TempDir() {
    // The process id keeps parallel test runs apart, and the counter keeps apart two folders alive
    // in one test, such as the shipped and generated roots below.
    path_ = fs::temp_directory_path() / ("keepfall-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    // Process ids are reused, so a run that was killed may have left a folder of this name;
    // clearing it makes every test start empty.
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

/// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied into a string before Apply runs, because setenv or unsetenv may
    // invalidate the pointer that getenv returned. A variable that was unset leaves old_ empty, so
    // the destructor unsets it again rather than setting it to "".
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) setenv(name_, value->c_str(), 1);
    else unsetenv(name_);
  }
  // Held as a bare pointer, so the name must outlive this object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Goes around PreferenceStore to put rows or tables in the file that its setters would not write.
// sqlite3_open creates a missing file, which the wrong-shape case below relies on. A failed ASSERT
// leaves only this helper, not the calling test.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

/// A real save whose table pages are then overwritten, as a failing disk would leave it.
void WriteSaveWithBrokenPages(const fs::path& file) {
  {
    PreferenceStore store(file);
    // 400 values of 200 bytes come to about 80,000 bytes, enough to spread the table over many
    // pages and reach well past the range overwritten below.
    for (int k = 0; k < 400; ++k) store.SetString("key-" + std::to_string(k), std::string(200, 'v'));
    ASSERT_TRUE(store.Save());
  }
  // The store's scope has ended by now, so its connection cannot write over the damage. Opening
  // with both in and out keeps the existing bytes; out alone would truncate the file.
  std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
  // With 4096-byte pages this skips the first two and ruins the next four, bytes 8192 to 24575.
  // The file header stays intact, so the file still looks like a database and the damage shows
  // only when pages are read.
  bytes.seekp(4096 * 2);
  const std::string garbage(4096 * 4, '\x5a');
  bytes.write(garbage.data(), std::streamsize(garbage.size()));
}

// Counts by file name prefix, adding each comparison as 0 or 1; the live prefs.sqlite does not
// match.
int CountSetAside(const fs::path& dir) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(dir))
    count += entry.path().filename().string().starts_with("prefs.sqlite.damaged-");
  return count;
}

TEST(PreferenceStoreTest, IntAndStringKindsAreKeptApartAndSurviveReopening) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("level-unlocked", 7);
    store.SetString("skins-bought", "0,20");
    // Same key as the int above but another kind: both values must live side by side, so a key
    // alone does not identify an entry.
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
  // A fresh store reads the file here, which proves the deletion reached the disk and not just the
  // memory of the store that made it.
  EXPECT_FALSE(PreferenceStore(file).HasKey("level-unlocked"));
}

// Each case damages the file in a different way and expects the same outcome: one log line naming
// the set-aside file, one more such file in the folder, no old keys, and a store that can save
// again at the original path.
TEST(PreferenceStoreTest, ADamagedDatabaseIsSetAsideLoggedAndPlayGoesOnFromDefaults) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
  };
  const Case cases[] = {
      {"not a database", [](const fs::path& file) { WriteFile(file, std::string(4096, 'x')); }},
      {"a table of the wrong shape",
       [](const fs::path& file) { RunSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value)"); }},
      {"broken pages", WriteSaveWithBrokenPages},
  };
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  int setAside = 0;
  // One after another in the same folder, usually within one second: no set-aside file may be
  // overwritten by the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous round ended with a good save at this path. Without the removal, CREATE TABLE in
    // the second case would fail because prefs already exists.
    fs::remove(file);
    c.damage(file);
    // Must be in place before the store is built, since the damage is found and logged while
    // opening.
    test::LogCapture log;
    PreferenceStore store(file);
    // The broken-pages save did contain key-1, so this also shows that rows from a half-readable
    // file are not picked up.
    EXPECT_FALSE(store.HasKey("key-1"));
    ASSERT_EQ(log.Count("could not be read"), 1);
    EXPECT_TRUE(log.Contains(file.string() + ".damaged-"));
    // The expected count grows 1, 2, 3 over the rounds; a reused file name would leave it one
    // short.
    EXPECT_EQ(CountSetAside(dir.path()), ++setAside);
    store.SetInt("level-unlocked", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(file).GetInt("level-unlocked"), 3);
  }
}

TEST(PreferenceStoreTest, ALockedDatabaseIsLeftAlone) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("level-unlocked", 4);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // An exclusive transaction in rollback-journal mode keeps other connections from reading, so the
  // store below meets a healthy file it cannot get into.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    test::LogCapture log;
    PreferenceStore locked(file);
    EXPECT_EQ(log.Count("could not be read"), 0) << "a busy save is not a damaged one";
    EXPECT_EQ(CountSetAside(dir.path()), 0);
  }
  // The lock has to go before the last check, which reads the file again to show that the saved 4
  // is still there.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(PreferenceStore(file).GetInt("level-unlocked"), 4);
}

/// The first column of the first row of `sql`, as text ("" when there is none).
std::string QueryText(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // SQLite owns this text and frees it with the statement, so it is copied before finalize. An
      // SQL NULL gives a null pointer and leaves the result "", just like a missing row or a
      // failed query.
      if (value) text = value;
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return text;
}

TEST(PreferenceStoreTest, AValueThatDoesNotFitItsKindKeepsItsDefaultAndItsRowIsKeptAside) {
  struct Case {
    const char* key;
    const char* kind;
    const char* storedValue;  // as SQL
  };
  // The numbers are picked so that careless narrowing gives a believable result: 4294967301 is
  // 2^32 + 5 and would wrap to 5, 1099511627781 is 2^40 + 5 and would do the same, and -2147483649
  // would become 2147483647. 2147483648 is one past the largest int, '12abc' would parse as 12 by
  // its prefix, and 7.9 would truncate to 7. The x'' values are blobs, which fit neither kind.
  const Case cases[] = {
      {"coins", "int", "4294967301"},        {"diamonds", "int", "2147483648"},
      {"map-level", "int", "1099511627781"}, {"arena-level", "int", "-2147483649"},
      {"level", "int", "'abc'"},             {"link-level", "int", "'12abc'"},
      {"piggy-bank", "int", "7.9"},          {"current-skin", "string", "x'00ff'"},
      {"keys-blob", "int", "x'01'"},
  };
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  {
    PreferenceStore store(file);
    store.SetInt("keys", 3);
    ASSERT_TRUE(store.Save());
  }
  for (const Case& c : cases)
    RunSql(file, Concat("INSERT INTO prefs VALUES ('", c.key, "', '", c.kind, "', ", c.storedValue, ")").c_str());
  {
    test::LogCapture log;
    PreferenceStore store(file);
    ASSERT_TRUE(store.Usable());
    EXPECT_EQ(store.GetInt("keys"), 3) << "the sound rows are kept";
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      EXPECT_FALSE(store.HasKey(c.key)) << "a damaged value never reads as a wrapped or truncated one";
      // The quotes are part of the search, so "level" is not satisfied by a line about
      // "map-level".
      EXPECT_TRUE(log.Contains(Concat("\"", c.key, "\""))) << "the log names the key";
    }
    EXPECT_EQ(store.SetAsideRows().size(), std::size(cases));
    // Writes a good value over a damaged key, so the queries below can tell that the copy in
    // prefs_set_aside outlives the row it came from.
    store.SetInt("coins", 0);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened(file);
  EXPECT_TRUE(reopened.SetAsideRows().empty()) << "the save overwrote the damaged rows, so nothing is new";
  EXPECT_EQ(QueryText(file, "SELECT value FROM prefs_set_aside WHERE key = 'coins'"), "4294967301");
  EXPECT_EQ(QueryText(file, "SELECT value FROM prefs_set_aside WHERE key = 'level'"), "abc");
  RunSql(file, "INSERT INTO prefs VALUES (x'6b6579', 'int', 'abc')");  // a key stored as a blob is kept aside too
  // No Save is called on this temporary store, yet the next query finds the row: setting aside
  // happens without one.
  EXPECT_EQ(PreferenceStore(file).SetAsideRows().size(), 1u);
  // SQLite does not treat text and a blob as equal even when their bytes match, so the cast makes
  // the comparison work however the key was stored.
  EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs_set_aside WHERE CAST(key AS BLOB) = x'6b6579'"), "1");
  // Nine cases plus the blob key make ten rows, so opening the file repeatedly added no second
  // copies.
  EXPECT_EQ(QueryText(file, "SELECT count(*) FROM prefs_set_aside"), std::to_string(std::size(cases) + 1));
}

TEST(PreferenceStoreTest, KeysKeepTheirFullLengthAndAKeyWithANulIsRefused) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  // The length is given because the plain string constructor would stop at the NUL: 9 characters,
  // the NUL and the x make 11.
  const std::string nulKey("map-level\0x", 11);
  {
    PreferenceStore store(file);
    store.SetInt("map-level", 7);
    test::LogCapture log;
    store.SetInt(nulKey, 9);
    store.SetString(nulKey, "9");
    EXPECT_EQ(log.Count("NUL"), 2);
    // A key cut at its NUL would have replaced this 7 with 9.
    EXPECT_EQ(store.GetInt("map-level"), 7);
    ASSERT_TRUE(store.Save());
  }
  // A key with a NUL written to the file by something else is read whole, and set aside.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs VALUES (?, 'int', 9)", -1, &insert, nullptr), SQLITE_OK);
  // The explicit byte count carries the NUL into the file. SQLITE_STATIC makes no copy, so nulKey
  // must stay alive until the statement is finalized.
  sqlite3_bind_text(insert, 1, nulKey.data(), int(nulKey.size()), SQLITE_STATIC);
  EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
  sqlite3_finalize(insert);
  sqlite3_close(db);
  PreferenceStore store(file);
  EXPECT_EQ(store.GetInt("map-level"), 7);
  ASSERT_EQ(store.SetAsideRows().size(), 1u);
  EXPECT_EQ(store.SetAsideRows().front().key, nulKey);
}

// A child writes complete sets of keys in a loop and is killed at random moments, half of them
// while its journal is on disk, when a torn save would show. After each kill the save opens,
// passes SQLite's integrity check and holds one complete set, never older than the last one seen.
TEST(PreferenceStoreTest, ASaveKilledAtAnyMomentOpensWholeWithTheOldOrTheNewSet) {
  TempDir dir;
  const fs::path file = dir.path() / "prefs.sqlite";
  const fs::path journal = file.string() + "-journal";
  constexpr int kKeys = 120;
  constexpr int kKills = 300;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  // A fixed seed repeats the same delays on every run, though the moment a kill lands still
  // depends on scheduling.
  std::mt19937 random(20261224);
  int kills = 0;
  int inJournal = 0;
  int lastGeneration = -1;
  for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
    // SQLite connections must not be carried across a fork. The parent's store lives inside the
    // loop body and is closed before the next round, so none is open here.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(file);
      // Picks up from the last complete save, so generations keep rising across kills. The loop
      // has no exit: the child ends by SIGKILL and so never runs the parent's test code or deletes
      // the shared folder.
      for (int generation = store.GetInt("generation") + 1;; ++generation) {
        store.SetInt("generation", generation);
        for (int k = 0; k < kKeys; ++k) {
          store.SetInt("int-" + std::to_string(k), generation);
          // The length runs from 1 to 50 and changes with each generation (49 gives 50, 50 gives
          // 1), so text left from a neighbouring generation is caught.
          store.SetString("text-" + std::to_string(k), std::string(size_t(generation % 50 + 1), 'g'));
        }
        store.Save();
      }
    }
    if (kills % 2 == 1) {
      // Wait for the journal to appear (a save under way), then kill within a few milliseconds.
      for (int polls = 0; polls < 4000 && !fs::exists(journal); ++polls) usleep(50);
      // Counted only if the journal is there at this check; the poll gives up after about 4000 x
      // 50 microseconds, 0.2 s, and the kill then goes ahead anyway.
      inJournal += fs::exists(journal);
      usleep(useconds_t(random() % 4000));
    } else {
      usleep(useconds_t(random() % 40000));
    }
    kill(child, SIGKILL);
    // Waits until the child is really gone, so its file locks are released before the parent opens
    // the save, and no zombie is left behind.
    waitpid(child, nullptr, 0);

    // This is the first read after the kill, so SQLite rolls back any leftover journal here. A
    // journal seen in the next round therefore belongs to a new save.
    ASSERT_EQ(QueryText(file, "PRAGMA integrity_check"), "ok") << "kill " << kills;
    PreferenceStore store(file);
    ASSERT_TRUE(store.Usable());
    ASSERT_TRUE(store.SetAsideRows().empty());
    const int generation = store.GetInt("generation", -1);
    // Checked before the early continue: once a generation has been seen, falling back to the -1
    // default fails too.
    ASSERT_GE(generation, lastGeneration) << "a finished save was lost at kill " << kills;
    if (generation < 0) continue;  // killed before the first save finished
    lastGeneration = generation;
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(store.GetInt("int-" + std::to_string(k)), generation) << "kill " << kills;
      ASSERT_EQ(store.GetString("text-" + std::to_string(k)), std::string(size_t(generation % 50 + 1), 'g'));
    }
  }
  EXPECT_GE(kills, 100) << "too few kills in the time allowed";
  // Only odd rounds can count, so 300 kills give at most 150, and more than 75 must have met a
  // journal.
  EXPECT_GT(inJournal, kills / 4) << "too few kills landed inside a save";
  EXPECT_GT(lastGeneration, 0) << "no save ever finished: the test proved nothing";
}

TEST(PreferenceStoreTest, DataDirectoryComesFromTheOptionThenTheEnvironmentThenXdg) {
  TempDir dir;
  const std::string root = dir.path().string();
  struct Case {
    std::optional<std::string> option;
    std::optional<std::string> dataDir, xdg;
    fs::path expected;
  };
  const Case cases[] = {
      {root + "/option", root + "/env", root + "/xdg", dir.path() / "option"},
      {std::nullopt, root + "/env", root + "/xdg", dir.path() / "env"},
      {std::nullopt, std::nullopt, root + "/xdg", dir.path() / "xdg" / "keepfall"},
  };
  for (const Case& c : cases) {
    // An empty optional unsets the variable, so a value from the developer's own shell cannot
    // decide the result.
    ScopedEnv dataDir("KEEPFALL_DATA_DIR", c.dataDir);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    std::string error;
    EXPECT_EQ(ResolveDataDirectory(c.option, error), c.expected) << error;
    // TempDir made only the root, so the folder exists here because resolving it created it. Only
    // the XDG path gets a "keepfall" subfolder; the other two are used as given.
    EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
  }
}

TEST(PreferenceStoreTest, AnUnusableSaveFolderIsRefusedWithItsReasonAndNeverReplaced) {
  TempDir dir;
  WriteFile(dir.path() / "a-file", "x");
  struct Case {
    std::string option;
    std::string reason;
  };
  const Case cases[] = {
      {"", "empty"},
      {(dir.path() / "a-file").string(), "a-file"},
      {(dir.path() / "a-file" / "below").string(), "a-file"},
      {"/proc", "/proc"},
      {dir.path().string() + "/" + std::string(5000, 'n'), "too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ResolveDataDirectory(c.option, error), std::nullopt) << c.option;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

struct Record {
  int gold = 100;
  std::string goal = "Kill enemies";
};
// Fields absent from the JSON take their values from a default-constructed Record. The macro has
// to stand in Record's own namespace so that the JSON library finds the generated functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Record, gold, goal)

TEST(AssetsTest, RecordsReadFieldsKeepDefaultsAndSurviveMalformedFiles) {
  TempDir dir;
  WriteFile(dir.path() / "level-config" / "level-3.json", R"({"gold": 250})");
  // Broken syntax here, and valid JSON with a field of the wrong type in level-5: both must end in
  // defaults plus an error.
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

  std::optional<JsonError> readerSays;
  // Fetches the parser's own message, so the expected log line below does not depend on the
  // library's wording.
  ParseRecord<Record>(*assets.LoadText("level-config/level-4"), "", &readerSays);
  test::LogCapture log;
  EXPECT_EQ(LoadRecord<Record>(assets, "level-config/level-4", "=======NOTE FOR DESIGNER ").gold, 100);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0], "=======NOTE FOR DESIGNER level-config/level-4: " + readerSays->message);
}

TEST(AssetsTest, LaterRootsFillInAndNamesCannotLeaveTheRoots) {
  TempDir shipped, generated;
  WriteFile(shipped.path() / "sounds" / "click.txt", "shipped");
  WriteFile(generated.path() / "sounds" / "click.txt", "generated");
  WriteFile(generated.path() / "sounds" / "boost.txt", "generated");
  // A real file in the parent folder of both roots. The two refusals below would prove nothing if
  // the file were missing.
  WriteFile(shipped.path().parent_path() / "outside.json", "{}");
  const Assets assets({shipped.path(), generated.path()});
  EXPECT_EQ(assets.LoadText("sounds/click"), "shipped");
  EXPECT_EQ(assets.LoadText("sounds/boost"), "generated");
  EXPECT_FALSE(assets.Exists("../outside"));
  EXPECT_FALSE(assets.Exists((shipped.path().parent_path() / "outside").string()));
  // It lies outside both temporary folders, so their destructors would not remove it.
  fs::remove(shipped.path().parent_path() / "outside.json");
}

}  // namespace
}  // namespace kf

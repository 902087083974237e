#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "engine/log/log.h"

namespace kf {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'string')),"
    " value,"
    " PRIMARY KEY (key, kind))";

/// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { status_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return status_ == SQLITE_OK && statement_; }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int status_ = SQLITE_ERROR;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

std::filesystem::path FreeName(const std::filesystem::path& base) {
  std::error_code ec;
  std::filesystem::path candidate = base;
  for (int n = 1; std::filesystem::exists(candidate, ec); ++n) candidate = base.string() + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

void PreferenceStore::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  if (OpenDatabase() && LoadAll()) return;
  SetAside();
  if (!OpenDatabase()) Log::Error(Concat("Progress cannot be saved: ", file_.string(), " cannot be opened"));
}

PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::OpenDatabase() {
  sqlite3* raw = nullptr;
  const int status = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  db_.reset(raw);
  if (status != SQLITE_OK) return false;
  sqlite3_busy_timeout(raw, 2000);
  return Exec(raw, "PRAGMA synchronous = FULL") && Exec(raw, kCreateTable);
}

bool PreferenceStore::LoadAll() {
  sqlite3* db = db_.get();
  {
    Statement check(db, "PRAGMA quick_check");
    if (!check.Ok() || sqlite3_step(check.get()) != SQLITE_ROW) return false;
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok") return false;
  }
  Statement rows(db, "SELECT key, kind, value FROM prefs");
  if (!rows.Ok()) return false;
  ints_.clear();
  strings_.clear();
  int status;
  while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
    const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
    if (!key || !kind) continue;
    if (std::string_view(kind) == "int") {
      ints_[key] = int32_t(sqlite3_column_int64(rows.get(), 2));
    } else {
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 2));
      strings_[key] = value ? value : "";
    }
  }
  return status == SQLITE_DONE;
}

void PreferenceStore::SetAside() {
  db_.reset();
  ints_.clear();
  strings_.clear();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  const std::filesystem::path aside = FreeName(file_.string() + ".damaged-" + UtcStamp());
  std::filesystem::rename(file_, aside, ec);
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path companion = file_.string() + suffix;
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  Log::Error(Concat("Saved progress in ", file_.string(), " could not be read; it was moved to ", aside.string(),
                    " and play goes on from a fresh start"));
}

int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
  const auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = strings_.find(key);
  return it == strings_.end() ? fallback : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) { ints_[key] = value; }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { strings_[key] = value; }
bool PreferenceStore::HasKey(const std::string& key) const { return ints_.contains(key) || strings_.contains(key); }

void PreferenceStore::DeleteKey(const std::string& key) {
  ints_.erase(key);
  strings_.erase(key);
}

void PreferenceStore::DeleteAll() {
  ints_.clear();
  strings_.clear();
}

bool PreferenceStore::Save() {
  sqlite3* db = db_.get();
  if (!db) return file_.empty();
  bool ok = Exec(db, "BEGIN IMMEDIATE") && Exec(db, "DELETE FROM prefs");
  if (ok) {
    Statement insert(db, "INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)");
    ok = insert.Ok();
    auto write = [&](const std::string& key, const char* kind, auto bindValue) {
      if (!ok) return;
      sqlite3_reset(insert.get());
      sqlite3_bind_text(insert.get(), 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(insert.get(), 2, kind, -1, SQLITE_STATIC);
      bindValue(insert.get());
      ok = sqlite3_step(insert.get()) == SQLITE_DONE;
    };
    for (const auto& [key, value] : ints_)
      write(key, "int", [value = value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
    for (const auto& [key, value] : strings_)
      write(key, "string", [&value = value](sqlite3_stmt* s) {
        sqlite3_bind_text(s, 3, value.c_str(), int(value.size()), SQLITE_TRANSIENT);
      });
  }
  if (ok) ok = Exec(db, "COMMIT");
  if (!ok) {
    Log::Error(Concat("Progress could not be saved to ", file_.string(), ": ", sqlite3_errmsg(db)));
    Exec(db, "ROLLBACK");
  }
  return ok;
}

std::filesystem::path ResolveDataDirectory(const std::string& saveDirOption) {
  std::filesystem::path dir;
  if (!saveDirOption.empty()) {
    dir = saveDirOption;
  } else if (const char* env = std::getenv("KEEPFALL_DATA_DIR"); env && *env) {
    dir = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::filesystem::path(xdg) / "keepfall";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "keepfall";
  } else {
    dir = ".";
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error(Concat("The data directory ", dir.string(), " cannot be made (", ec.message(),
                      "); saving in the current directory"));
    return std::filesystem::current_path(ec);
  }
  return dir;
}

}  // namespace kf

/*
 * Keeps integer and string preferences in two maps and stores them in an SQLite file. The
 * constructor opens the file and fills the maps; getters, setters and deletes touch only the maps,
 * and changes reach the disk when Save rewrites the table in one transaction. Damage is handled at
 * two levels: an unreadable file is renamed and replaced by a new one, while a single bad row is
 * copied to a side table and skipped. If no database can be opened, db_ stays null and the store
 * works from memory. ResolveDataDirectory separately picks and tests a folder for the saves.
 */
#include "engine/prefs/preference_store.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string_view>

#include "engine/log/log.h"

namespace kf {
namespace {

// Key and kind together form the primary key, so one key may hold an int and a string side by
// side. The value column has no declared type, which is why WrongValue checks each value on
// loading.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'string')),"
    " value,"
    " PRIMARY KEY (key, kind))";

// Has no key and no checks, so a bad row fits in whatever form it was found.
constexpr const char* kCreateSetAsideTable =
    "CREATE TABLE IF NOT EXISTS prefs_set_aside (key, kind, value, reason TEXT, found TEXT)";

/// The copy skips a row already kept with the same value, so reopening does not repeat it. The
/// key is matched by its bytes, whether it was stored as text or as a blob.
constexpr const char* kCopyRowAside =
    "INSERT INTO prefs_set_aside (key, kind, value, reason, found)"
    " SELECT key, kind, value, ?3, ?4 FROM prefs p WHERE CAST(key AS BLOB) = ?1 AND kind = ?2 AND NOT EXISTS"
    " (SELECT 1 FROM prefs_set_aside a WHERE a.key = p.key AND a.kind = p.kind AND a.value IS p.value)";

/// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { status_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
  // After a failed prepare the pointer is null, which sqlite3_finalize accepts.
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

/// Only a file SQLite calls corrupt or not a database is damage; locks and permissions are not.
bool IsDamage(int status) {
  // Extended codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
  // 0xff is 11, SQLITE_CORRUPT.
  const int primary = status & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool PassesQuickCheck(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  // The first row is enough: a sound database gives the single row "ok", a faulty one starts with
  // a description of a fault.
  if (!check.Ok() || sqlite3_step(check.get()) != SQLITE_ROW) return false;
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  return verdict && std::string_view(verdict) == "ok";
}

/// The columns of `prefs` and their places in the primary key (0 for none).
bool HasExpectedShape(sqlite3* db) {
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so its columns have to be
  // compared here. Field 1 of each row is the column name and field 5 its place in the key. An
  // extra, missing or differently keyed column fails the comparison.
  Statement info(db, "PRAGMA table_info(prefs)");
  if (!info.Ok()) return false;
  std::map<std::string, int> keyPlaces;
  while (sqlite3_step(info.get()) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1));
    keyPlaces[name ? name : ""] = sqlite3_column_int(info.get(), 5);
  }
  return keyPlaces == std::map<std::string, int>{{"key", 1}, {"kind", 2}, {"value", 0}};
}

/// A column's text with its full length (NUL bytes included).
std::string ColumnText(sqlite3_stmt* statement, int column) {
  // The text is fetched before its size because the fetch may convert the value and change its
  // length. NULL becomes an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

/// Why a stored value does not hold its kind; none when it does.
std::optional<std::string> WrongValue(sqlite3_stmt* row, std::string_view kind) {
  // Must run before the value is read as text, since SQLite leaves the type undefined after a
  // conversion.
  const int type = sqlite3_column_type(row, 2);
  if (kind == "int") {
    if (type != SQLITE_INTEGER) return "it is not a whole number";
    const sqlite3_int64 value = sqlite3_column_int64(row, 2);
    // A stored 3000000000 is above 2147483647 and is refused here; the cast in LoadAll would
    // otherwise change it silently.
    if (value < INT32_MIN || value > INT32_MAX) return Concat(value, " does not fit in 32 bits");
    return std::nullopt;
  }
  // NULL is accepted for a string and loads as an empty one.
  if (type != SQLITE_TEXT && type != SQLITE_NULL) return "it is not a text";
  return std::nullopt;
}

bool HasNul(std::string_view key) { return key.find('\0') != std::string_view::npos; }

/// A key as a log line can show it.
std::string Printable(std::string_view key) {
  std::string shown;
  for (const char c : key) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return shown;
}

/// Whether a file can be made in `dir` (a permission check alone says yes to root in /proc).
std::error_code ProbeWrite(const std::filesystem::path& dir) {
  const std::filesystem::path probe = dir / Concat(".keepfall-probe-", getpid());
  // O_EXCL refuses an existing file, so the unlink below removes only the file made here. The
  // process id in the name keeps two running copies from colliding.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

std::filesystem::path FreeName(const std::filesystem::path& base) {
  std::error_code ec;
  std::filesystem::path candidate = base;
  // Tries base, then base-1, base-2 and so on. An error from exists counts as "not there" and ends
  // the search.
  for (int n = 1; std::filesystem::exists(candidate, ec); ++n) candidate = base.string() + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

// sqlite3_close refuses to close while a statement is still open, so every Statement must be gone
// before db_ is reset.
void PreferenceStore::Closer::operator()(sqlite3* db) const { sqlite3_close(db); }

// With no file and no database the store lives in memory only, and Save reports success.
PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, the open fails and reports it.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  switch (OpenAndLoad()) {
    case OpenResult::Ready:
      return;
    case OpenResult::Damaged:
      SetAsideFile();
      // Tried only once more. If the damaged file could not be moved away, this fails again and
      // the store falls back to memory.
      if (OpenAndLoad() == OpenResult::Ready) return;
      break;
    case OpenResult::Unavailable:
      break;
  }
  // The message is built before db_ is reset because it is read from the open connection.
  problem_ = Concat(file_.string(), " cannot be opened (", db_ ? sqlite3_errmsg(db_.get()) : "out of memory", ")");
  Log::Error(Concat("Progress cannot be saved: ", problem_, "; play goes on from a fresh start"));
  db_.reset();
  // A load that broke off halfway may have left some rows in the maps.
  DeleteAll();
}

PreferenceStore::~PreferenceStore() = default;

PreferenceStore::OpenResult PreferenceStore::OpenAndLoad() {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Taken over even when the open failed, since SQLite usually still returns a handle that must be
  // closed and that holds the error message. It is null when memory ran out.
  db_.reset(raw);
  if (opened != SQLITE_OK) return IsDamage(opened) ? OpenResult::Damaged : OpenResult::Unavailable;
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(raw, 2000);
  // Reads the error of the latest call on the connection, so it has to be called before any other
  // statement runs.
  const auto failed = [raw] {
    return IsDamage(sqlite3_extended_errcode(raw)) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  // Makes a commit wait until the data has been synced to disk.
  if (!Exec(raw, "PRAGMA synchronous = FULL")) return failed();
  if (!PassesQuickCheck(raw)) {
    const int status = sqlite3_extended_errcode(raw);
    // A check that ran and found faults leaves SQLITE_OK behind; one that could not run says why.
    return status == SQLITE_OK || status == SQLITE_ROW || IsDamage(status) ? OpenResult::Damaged
                                                                           : OpenResult::Unavailable;
  }
  if (!Exec(raw, kCreateTable) || !Exec(raw, kCreateSetAsideTable)) return failed();
  // A table of another shape is treated like a damaged file and moved away whole, because Save
  // could not rely on its columns.
  if (!HasExpectedShape(raw)) return OpenResult::Damaged;
  return LoadAll() ? OpenResult::Ready : failed();
}

bool PreferenceStore::LoadAll() {
  // Bad rows are only collected during the loop; SetAside writes to the database once the inner
  // block has finalised the SELECT.
  std::vector<SetAsideRow> damaged;
  {
    Statement rows(db_.get(), "SELECT key, kind, value FROM prefs");
    if (!rows.Ok()) return false;
    DeleteAll();
    int status;
    while ((status = sqlite3_step(rows.get())) == SQLITE_ROW) {
      std::string key = ColumnText(rows.get(), 0);
      const std::string kind = ColumnText(rows.get(), 1);
      std::optional<std::string> wrong = WrongValue(rows.get(), kind);
      if (!wrong && HasNul(key)) wrong = "the key holds a NUL byte";
      if (wrong) {
        damaged.push_back({std::move(key), kind, *wrong});
      } else if (kind == "int") {
        ints_[key] = int32_t(sqlite3_column_int64(rows.get(), 2));
      } else {
        strings_[key] = ColumnText(rows.get(), 2);
      }
    }
    // A loop ended by anything but SQLITE_DONE broke off on an error, and a partial load must not
    // count as Ready, or the next Save would drop the rows not yet read.
    if (status != SQLITE_DONE) return false;
  }
  setAside_.clear();
  for (const SetAsideRow& row : damaged) SetAside(row.key, row.kind, row.reason);
  return true;
}

// Reports, copies and records one bad row. The row stays in prefs until the next Save, which
// deletes all rows and writes back only the maps; from then on the copy in prefs_set_aside is the
// one that remains.
void PreferenceStore::SetAside(std::string_view key, std::string_view kind, std::string_view reason) {
  SetAsideRow row{std::string(key), std::string(kind), std::string(reason)};
  Log::Error(Concat("Saved progress: the ", kind, " \"", Printable(key), "\" cannot be read (", reason,
                    "); it keeps its default", db_ ? " and the stored row is kept in prefs_set_aside" : ""));
  CopyRowAside(row);
  // Moved last because the copy above still reads the row.
  setAside_.push_back(std::move(row));
}

void PreferenceStore::CopyRowAside(const SetAsideRow& row) {
  if (!db_) return;
  Statement copy(db_.get(), kCopyRowAside);
  const std::string found = UtcStamp();
  if (copy.Ok()) {
    // Bound as a blob to match the CAST in the query: SQLite never treats a text and a blob as
    // equal.
    sqlite3_bind_blob(copy.get(), 1, row.key.data(), int(row.key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy.get(), 2, row.kind.data(), int(row.kind.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy.get(), 3, row.reason.data(), int(row.reason.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy.get(), 4, found.data(), int(found.size()), SQLITE_TRANSIENT);
  }
  // SQLITE_DONE also comes back when the row was already kept and nothing was inserted.
  if (!copy.Ok() || sqlite3_step(copy.get()) != SQLITE_DONE)
    Log::Error(Concat("Saved progress: the damaged row \"", Printable(row.key), "\" could not be kept aside: ",
                      sqlite3_errmsg(db_.get())));
}

void PreferenceStore::SetAsideFile() {
  // The connection is closed before the rename so that SQLite no longer holds the file or its
  // journal.
  db_.reset();
  DeleteAll();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  // The stamp counts whole seconds; FreeName adds a number if that name is already taken.
  const std::filesystem::path aside = FreeName(file_.string() + ".damaged-" + UtcStamp());
  std::filesystem::rename(file_, aside, ec);
  // A journal left behind could be applied to the new database of the same name. Keeping the
  // suffix lets it still match the moved file.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::filesystem::path companion = file_.string() + suffix;
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, aside.string() + suffix, ec);
  }
  Log::Error(Concat("Saved progress in ", file_.string(), " could not be read; it was moved to ", aside.string(),
                    " and play goes on from a fresh start"));
}

// Looks only at the ints: a key stored just as a string gives the fallback.
int32_t PreferenceStore::GetInt(const std::string& key, int32_t fallback) const {
  const auto it = ints_.find(key);
  return it == ints_.end() ? fallback : it->second;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = strings_.find(key);
  return it == strings_.end() ? fallback : it->second;
}

void PreferenceStore::SetInt(const std::string& key, int32_t value) {
  // LoadAll sets such keys aside, so the value would be lost at the next start. Any value already
  // in the map is left alone.
  if (HasNul(key)) {
    Log::Error(Concat("Saved progress: the key \"", Printable(key), "\" holds a NUL byte and is not stored"));
    return;
  }
  ints_[key] = value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  if (HasNul(key)) {
    Log::Error(Concat("Saved progress: the key \"", Printable(key), "\" holds a NUL byte and is not stored"));
    return;
  }
  strings_[key] = value;
}
bool PreferenceStore::HasKey(const std::string& key) const { return ints_.contains(key) || strings_.contains(key); }

// Removes the key under both kinds.
void PreferenceStore::DeleteKey(const std::string& key) {
  ints_.erase(key);
  strings_.erase(key);
}

void PreferenceStore::DeleteAll() {
  ints_.clear();
  strings_.clear();
}

// Replaces the whole table, so deleted keys vanish without being tracked. The transaction leaves
// either the old rows or the new ones, never a mixture.
bool PreferenceStore::Save() {
  sqlite3* db = db_.get();
  if (!db) {
    if (!file_.empty()) Log::Error(Concat("Progress could not be saved to ", file_.string(), ": it is not open"));
    // A store made without a file has nothing to save and succeeds; one whose file could not be
    // opened fails.
    return file_.empty();
  }
  // IMMEDIATE takes the write lock at the start, so a busy database is noticed before any row is
  // deleted.
  bool ok = Exec(db, "BEGIN IMMEDIATE") && Exec(db, "DELETE FROM prefs");
  if (ok) {
    Statement insert(db, "INSERT INTO prefs (key, kind, value) VALUES (?, ?, ?)");
    ok = insert.Ok();
    auto write = [&](const std::string& key, const char* kind, auto bindValue) {
      // After the first failure the remaining rows are skipped, so the error message still belongs
      // to the row that failed.
      if (!ok) return;
      // A statement that has been stepped must be reset before it accepts new bindings; on the
      // first row this does nothing.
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
    // The message is read before ROLLBACK, which would overwrite it. The rollback brings the
    // deleted rows back.
    Log::Error(Concat("Progress could not be saved to ", file_.string(), ": ", sqlite3_errmsg(db)));
    Exec(db, "ROLLBACK");
  }
  return ok;
}

// Takes the first source that is set: the option, KEEPFALL_DATA_DIR, XDG_DATA_HOME, then HOME. An
// empty option is an error, while an empty variable is passed over. The first two name the folder
// itself; the last two get a subfolder.
std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::string>& saveDirOption,
                                                          std::string& error) {
  std::filesystem::path dir;
  if (saveDirOption) {
    if (saveDirOption->empty()) {
      error = "--save-dir is empty: name a folder for the saves";
      return std::nullopt;
    }
    dir = *saveDirOption;
  } else if (const char* env = std::getenv("KEEPFALL_DATA_DIR"); env && *env) {
    dir = env;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = std::filesystem::path(xdg) / "keepfall";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".local" / "share" / "keepfall";
  } else {
    error = "there is no folder for the saves: HOME is not set; give one with --save-dir DIR";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Each check runs only if the ones before it passed, so ec keeps the first failure for the
  // message.
  if (!ec && !std::filesystem::is_directory(dir, ec)) ec = std::make_error_code(std::errc::not_a_directory);
  if (!ec) ec = ProbeWrite(dir);
  if (ec) {
    error = Concat("the save folder ", dir.string(), " cannot be used: ", ec.message());
    return std::nullopt;
  }
  return dir;
}

}  // namespace kf

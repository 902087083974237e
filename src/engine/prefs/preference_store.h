#pragma once
// Saved progress: an int and a string value per key, the two kinds kept apart, held in memory
// and written to a SQLite database by Save() in one transaction. A database that cannot be read
// is moved aside under a timestamped name, logged, and the store starts empty. A single row that
// does not hold its kind (a number beyond 32 bits, a text where a number belongs, a key with a
// NUL byte) is logged with its key, copied to the table "prefs_set_aside" of the same database
// so the player's progress can be recovered by hand, and reads as absent; the rest is kept.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kf {

class PreferenceStore {
 public:
  /// An in-memory store that never touches a disk (tests, tools).
  PreferenceStore();
  /// Opens or creates `file`; a damaged file is set aside as "<file>.damaged-YYYYMMDD-HHMMSS".
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  /// A row read as damaged, and why; kept in "prefs_set_aside" when the store has a file.
  struct SetAsideRow {
    std::string key;
    std::string kind;  ///< "int" or "string"
    std::string reason;
  };

  /// A key saved only as the other kind reads as `fallback`.
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  /// A key holding a NUL byte is refused (logged, nothing stored): keys are texts.
  void SetInt(const std::string& key, int32_t value);
  void SetString(const std::string& key, const std::string& value);
  /// True when the key holds a value of either kind.
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Every value held, by kind, in key order.
  const std::map<std::string, int32_t>& Ints() const { return ints_; }
  const std::map<std::string, std::string>& Strings() const { return strings_; }

  /// Writes every key in one transaction; false (and a log line) when the disk refused.
  bool Save();

  /// The path of the database, empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }
  /// False when a file was asked for but cannot be used (another program holds it, no
  /// permission): play from here cannot be saved, and Problem() says why.
  bool Usable() const { return file_.empty() || db_ != nullptr; }
  const std::string& Problem() const { return problem_; }

  /// For readers above the store that find a value they cannot use (a record too deep, a
  /// number that is not one): logs it and keeps a copy of the row aside, as LoadAll does.
  void SetAside(std::string_view key, std::string_view kind, std::string_view reason);
  /// The rows set aside since this store opened.
  const std::vector<SetAsideRow>& SetAsideRows() const { return setAside_; }

 private:
  struct Closer { void operator()(sqlite3* db) const; };
  /// Unavailable is a file that exists but cannot be used now (locked, no permission): it is
  /// left alone; only a Damaged one is set aside.
  enum class OpenResult { Ready, Damaged, Unavailable };
  OpenResult OpenAndLoad();
  bool LoadAll();
  void SetAsideFile();
  void CopyRowAside(const SetAsideRow& row);

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, Closer> db_;
  std::map<std::string, int32_t> ints_;
  std::map<std::string, std::string> strings_;
  std::vector<SetAsideRow> setAside_;
  std::string problem_;
};

/// The directory for saves and the log: `saveDirOption` when given, else KEEPFALL_DATA_DIR,
/// else $XDG_DATA_HOME/keepfall, else ~/.local/share/keepfall. Created if missing. None, with
/// `error` saying why, when that directory cannot hold saves (an empty name, a file, a folder
/// that cannot be made or written to): there is no silent fallback to another place.
std::optional<std::filesystem::path> ResolveDataDirectory(const std::optional<std::string>& saveDirOption,
                                                          std::string& error);

}  // namespace kf

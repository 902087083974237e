#pragma once
// Saved progress: an int and a string value per key, the two kinds kept apart, held in memory
// and written to a SQLite database by Save() in one transaction. A database that cannot be read
// is moved aside under a timestamped name, logged, and the store starts empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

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

  /// A key saved only as the other kind reads as `fallback`.
  int32_t GetInt(const std::string& key, int32_t fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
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

 private:
  struct Closer { void operator()(sqlite3* db) const; };
  /// Unavailable is a file that exists but cannot be used now (locked, no permission): it is
  /// left alone; only a Damaged one is set aside.
  enum class OpenResult { Ready, Damaged, Unavailable };
  OpenResult OpenAndLoad();
  bool LoadAll();
  void SetAside();

  std::filesystem::path file_;
  std::unique_ptr<sqlite3, Closer> db_;
  std::map<std::string, int32_t> ints_;
  std::map<std::string, std::string> strings_;
};

/// The directory for saves and the log: `saveDirOption` if not empty, else KEEPFALL_DATA_DIR,
/// else $XDG_DATA_HOME/keepfall, else ~/.local/share/keepfall. Created if missing.
std::filesystem::path ResolveDataDirectory(const std::string& saveDirOption);

}  // namespace kf

#pragma once
// Preferences kept in one SQLite database file (the game uses <data-dir>/prefs.sqlite3).
//
// Table `prefs`: key (text, primary key), kind (0 int, 1 float, 2 text), value. Ints are
// stored as integers, floats as 8-byte reals (every single-precision value, infinities and
// -0 included, reads back bit-exactly; a NaN is stored as NULL and reads back as the quiet
// NaN because SQLite keeps no NaN), text as UTF-8 bytes.
//
// Every Write/Delete/DeleteAll is one autocommit statement on a prepared statement with bound
// parameters, so each call is atomic and, once it returned true, survives a killed process.
//
// Failures never throw and never stop the game:
//   - a file that is not a database or has corrupt pages is renamed to
//     `<path>.damaged-YYYYMMDD-HHMMSS` (with its -wal/-shm companions), logged, and an empty
//     database is started in its place;
//   - a database that cannot be opened (folder missing and not creatable, read-only folder,
//     schema it cannot use) or a write that fails (full disk, locked) is logged once per store;
//     the caller keeps the values in memory. Later writes are still tried, so a store that
//     comes back (space freed, lock released) is written again, silently.
//
// Not thread-safe: one store is used from one thread (the game's main thread).
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public PreferencesStore {
 public:
  // Opens or creates the database at `path`; never fails (see ok()). Called once at start.
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  // The entries read while opening, the first time; a fresh read afterwards.
  std::vector<std::pair<std::string, PrefValue>> LoadAll() override;
  bool Write(const std::string& key, const PrefValue& value) override;
  bool Delete(const std::string& key) override;
  bool DeleteAll() override;

  // True when the database is open for writing (individual writes may still fail).
  bool ok() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  // Where a damaged file was moved at open (empty when none was).
  const std::string& movedAsidePath() const { return movedAside_; }
  // The last SQLite error seen, for messages (empty when none).
  const std::string& lastError() const { return lastError_; }

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  OpenResult TryOpen();
  bool ReadAll(std::vector<std::pair<std::string, PrefValue>>& out, int& rc);
  void Close();
  bool MoveAside();
  // Runs a prepared statement that returns no rows; resets it either way.
  bool Step(sqlite3_stmt* stmt, const char* what);
  void Fail(const char* what, int rc);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  std::vector<std::pair<std::string, PrefValue>> loaded_;
  bool loadedTaken_ = false;
  bool failureLogged_ = false;
  std::string movedAside_;
  std::string lastError_;
};

}  // namespace engine

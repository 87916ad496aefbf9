#pragma once
// Preferences kept in one SQLite database file (the game uses <data-dir>/prefs.sqlite3).
//
// Table `prefs`: key (text, primary key), kind (0 int, 1 float, 2 text), value. Ints are
// stored as integers, floats as 8-byte reals (every single-precision value, infinities and
// -0 included, reads back bit-exactly; a NaN is stored as NULL and reads back as the quiet
// NaN because SQLite keeps no NaN), text as UTF-8 bytes.
//
// Every Apply is one SQLite transaction (a single change: one autocommit statement) on prepared
// statements with bound parameters, so each call is atomic and, once it returned true,
// survives a killed process.
//
// Failures never throw and never stop the game:
//   - a file that is not a database or has corrupt pages is renamed to
//     `<path>.damaged-YYYYMMDD-HHMMSS` (with its -wal/-shm companions), logged, and an empty
//     database is started in its place;
//   - a database that cannot be opened for writing (read-only folder or file system, a full
//     disk that cannot hold a new file) is opened for reading only, so its values load; one
//     that cannot be opened at all, or a write that fails (full disk, locked), is logged once
//     per store; the caller keeps the values in memory. Later writes are still tried (a store
//     opened for reading is reopened for writing first), so a store that comes back (space
//     freed, folder writable again, lock released) is written again.
//
// Not thread-safe: one store is used from one thread (the game's main thread).
#include <functional>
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
  bool Apply(const std::vector<PrefChange>& changes, bool clearFirst) override;
  std::string problem() const override { return problem_; }

  // True when the database is open (for reading at least; individual writes may still fail).
  bool ok() const { return db_ != nullptr; }
  // Open for reading only: it could not be opened for writing (see problem()).
  bool readOnly() const { return readOnly_; }
  const std::string& path() const { return path_; }
  // Where a damaged file was moved at open (empty when none was).
  const std::string& movedAsidePath() const { return movedAside_; }
  // The last SQLite error seen, for messages (empty when none).
  const std::string& lastError() const { return lastError_; }

  // Fault injection for tests: when set, called before every statement that changes the file
  // (each change, and BEGIN and COMMIT around several), numbered from 1 across the process.
  // Returning false makes that statement fail as a full disk would; the hook may also end the
  // process there, which is what a kill at that write leaves behind.
  using WriteHook = std::function<bool(int writeNumber, const char* what)>;
  static void SetWriteHook(WriteHook hook);

 private:
  enum class OpenResult { Ok, Damaged, Failed };
  enum class Mode { ReadWrite, ReadOnly, Immutable };
  OpenResult TryOpen(Mode mode, bool load);
  // Opens the file for writing again after it was opened for reading only (or not at all).
  bool Reopen();
  bool Exec(const char* sql, const char* what);
  bool BeforeWrite(const char* what);
  bool ReadAll(std::vector<std::pair<std::string, PrefValue>>& out, int& rc);
  void Close();
  bool MoveAside();
  // Runs a prepared statement that returns no rows; resets it either way.
  bool Step(sqlite3_stmt* stmt, const char* what);
  void Fail(const char* what, int rc);
  // Player-facing words for the last failure.
  void NoteProblem(int rc);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* selectAll_ = nullptr;
  std::vector<std::pair<std::string, PrefValue>> loaded_;
  bool loadedTaken_ = false;
  bool failureLogged_ = false;
  bool readOnly_ = false;
  std::string problem_;
  std::string movedAside_;
  std::string lastError_;
};

}  // namespace engine

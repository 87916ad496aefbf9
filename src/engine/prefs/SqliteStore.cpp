#include "engine/prefs/SqliteStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Another connection (the `quorvel prefs` command) may hold the write lock for a moment; wait
// that long for it, not more: the game calls us from its frame.
constexpr int kBusyTimeoutMs = 200;

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// The files SQLite keeps next to a database. A damaged database keeps them under its new
// name, so that the set can still be opened together for a look.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// True when the file exists, is not empty and does not start like an SQLite database. Checked
// before SQLite opens it: SQLite would otherwise reset the -wal and -shm files next to it
// while finding out, and those belong with the damaged file.
bool IsForeignFile(const std::string& path) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;  // missing (created next) or unreadable (SQLite reports it)
  char header[sizeof kMagic] = {};
  std::size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (n == 0) return false;  // an empty file is an empty database
  return n < sizeof header || std::memcmp(header, kMagic, sizeof header) != 0;
}

// `path` as the path part of a file: URI.
std::string UriPath(const std::string& path) {
  std::string out;
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  OpenResult result = TryOpen(Mode::ReadWrite, true);
  if (result == OpenResult::Damaged) {
    std::string why = lastError_;
    // Leave the damaged file and its -wal exactly as they are: no checkpoint into it on close.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    if (MoveAside()) {
      Log::Warn("preferences: {} is damaged ({}); moved it to {} and started an empty store", path_, why, movedAside_);
      result = TryOpen(Mode::ReadWrite, true);
      // A fresh file that is damaged again is beyond repair here.
      if (result == OpenResult::Damaged) result = OpenResult::Failed;
    } else {
      result = OpenResult::Failed;
    }
  }
  if (result == OpenResult::Failed) {
    Close();
    const std::string writeError = lastError_;
    const std::string why = problem_.empty() ? std::string("the save file cannot be written") : problem_;
    // The player's progress is still worth showing when it cannot be saved: read what is there.
    // A folder that cannot hold the -shm file needs the file opened as immutable; nothing else
    // writes it while it cannot be written.
    for (Mode mode : {Mode::ReadOnly, Mode::Immutable}) {
      if (TryOpen(mode, true) == OpenResult::Ok) {
        readOnly_ = true;
        break;
      }
      Close();
    }
    problem_ = why;
    lastError_ = writeError;
    if (readOnly_)
      Log::Error(
          "preferences: cannot write {} ({}); opened it for reading, so progress shows but is not saved "
          "until it can be written",
          path_, writeError);
    else
      Log::Error("preferences: cannot open {} ({}); values are kept in memory only this session", path_, writeError);
    failureLogged_ = true;
  }
}

SqliteStore::~SqliteStore() { Close(); }

SqliteStore::OpenResult SqliteStore::TryOpen(Mode mode, bool load) {
  if (load) loaded_.clear();
  if (IsForeignFile(path_)) {
    lastError_ = "not an SQLite database";
    return mode == Mode::ReadWrite ? OpenResult::Damaged : OpenResult::Failed;
  }
  const bool writable = mode == Mode::ReadWrite;
  int rc = SQLITE_OK;
  if (writable) {
    rc =
        sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  } else {
    // A reader must not create the file to find it empty.
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) {
      lastError_ = "no file";
      return OpenResult::Failed;
    }
    std::string uri = "file:" + UriPath(path_) + (mode == Mode::Immutable ? "?immutable=1" : "");
    rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  auto failWith = [&](int code) {
    lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    if (writable) NoteProblem(code);
    // Only a file opened for writing can be moved aside and replaced.
    return IsDamage(code) && writable ? OpenResult::Damaged : OpenResult::Failed;
  };
  if (rc != SQLITE_OK) return failWith(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // The first row's text of a pragma; the SQLite result code.
  auto queryText = [&](const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(stmt);
    if (code == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
      code = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return code;
  };

  // WAL: a write appends to the -wal file and never rewrites pages in place, and readers do
  // not block the writer.
  // synchronous=NORMAL: in WAL mode a commit has write()n its frames into the -wal file before
  // sqlite3_step returns, so the data sits in the OS page cache, which a killed process
  // (SIGKILL, the phone OS ending the app) cannot take back: nothing acknowledged is lost.
  // Only a power cut or kernel crash may drop the last few commits, never corrupt the file
  // (frames are checksummed); fsync runs at checkpoints only. FULL would fsync every Set,
  // milliseconds each on phone flash, for protection against power loss alone.
  if (writable) {
    std::string journal;
    rc = queryText("PRAGMA journal_mode=WAL", journal);
    if (rc != SQLITE_OK) return failWith(rc);
    if (journal != "wal")
      Log::Warn("preferences: {} cannot use WAL (journal mode is '{}'); writes are still atomic", path_, journal);
    rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
  }

  // Corrupt pages are found here at open, not later when a write lands on one of them. A
  // reopen during play skips it: the file was checked when the game started.
  std::string verdict = "ok";
  if (load) rc = queryText("PRAGMA quick_check", verdict);
  if (rc != SQLITE_OK) return failWith(rc);
  if (verdict != "ok") {
    // The report spans lines; one log line is enough to say why.
    for (char& c : verdict)
      if (c == '\n') c = ' ';
    if (verdict.size() > 200) verdict.resize(200);
    lastError_ = "integrity check: " + verdict;
    return writable ? OpenResult::Damaged : OpenResult::Failed;
  }

  if (!writable) {
    // A file that never got its table holds nothing yet.
    rc = sqlite3_prepare_v3(db_, "SELECT key, kind, value FROM prefs", -1, 0, &selectAll_, nullptr);
    if (rc != SQLITE_OK) {
      if (std::strstr(sqlite3_errmsg(db_), "no such table")) return OpenResult::Ok;
      return failWith(rc);
    }
    if (!ReadAll(loaded_, rc)) return failWith(rc);
    return OpenResult::Ok;
  }

  rc = sqlite3_exec(db_,
                    "CREATE TABLE IF NOT EXISTS prefs("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;",
                    nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failWith(rc);

  // The value column has no declared type on purpose: a REAL column would store a float with
  // no fraction as an integer and give -0 back as +0.
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&upsert_,
       "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
      {&selectAll_, "SELECT key, kind, value FROM prefs"},
  };
  for (auto& s : statements) {
    rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
    if (rc != SQLITE_OK) return failWith(rc);
  }

  if (load && !ReadAll(loaded_, rc)) return failWith(rc);
  return OpenResult::Ok;
}

bool SqliteStore::ReadAll(std::vector<std::pair<std::string, PrefValue>>& out, int& rc) {
  out.clear();
  int unreadable = 0;
  while ((rc = sqlite3_step(selectAll_)) == SQLITE_ROW) {
    const unsigned char* keyText = sqlite3_column_text(selectAll_, 0);
    std::string key(keyText ? reinterpret_cast<const char*>(keyText) : "",
                    static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 0)));
    sqlite3_int64 kind = sqlite3_column_int64(selectAll_, 1);
    int type = sqlite3_column_type(selectAll_, 2);
    if (kind == static_cast<int>(PrefKind::Int) && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(selectAll_, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        out.emplace_back(std::move(key), static_cast<std::int32_t>(v));
        continue;
      }
    } else if (kind == static_cast<int>(PrefKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      out.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(selectAll_, 2)));
      continue;
    } else if (kind == static_cast<int>(PrefKind::Float) && type == SQLITE_NULL) {
      out.emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (kind == static_cast<int>(PrefKind::Text) && type == SQLITE_TEXT) {
      const unsigned char* text = sqlite3_column_text(selectAll_, 2);
      out.emplace_back(std::move(key), std::string(text ? reinterpret_cast<const char*>(text) : "",
                                                   static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, 2))));
      continue;
    }
    ++unreadable;  // left in the file; its key reads as the caller's default until rewritten
  }
  sqlite3_reset(selectAll_);
  if (rc != SQLITE_DONE) return false;
  rc = SQLITE_OK;
  if (unreadable > 0)
    Log::Warn(
        "preferences: {} stored value(s) in {} have an unknown kind or a bad value; those keys read "
        "as their defaults",
        unreadable, path_);
  return true;
}

std::vector<std::pair<std::string, PrefValue>> SqliteStore::LoadAll() {
  if (!loadedTaken_) {
    loadedTaken_ = true;
    return std::move(loaded_);
  }
  std::vector<std::pair<std::string, PrefValue>> out;
  if (!db_ || !selectAll_) return out;
  int rc = SQLITE_OK;
  if (!ReadAll(out, rc)) Fail("read", rc);
  return out;
}

namespace {
SqliteStore::WriteHook& Hook() {
  static SqliteStore::WriteHook hook;
  return hook;
}
int gWriteNumber = 0;
}  // namespace

void SqliteStore::SetWriteHook(WriteHook hook) {
  Hook() = std::move(hook);
  gWriteNumber = 0;
}

bool SqliteStore::BeforeWrite(const char* what) {
  if (!Hook()) return true;
  if (Hook()(++gWriteNumber, what)) return true;
  lastError_ = "injected write failure";
  problem_ = "the disk is full";
  if (!failureLogged_) {
    failureLogged_ = true;
    Log::Error("preferences: {} to {} failed ({}); values are kept in memory, later writes are still tried", what,
               path_, lastError_);
  }
  return false;
}

bool SqliteStore::Reopen() {
  Close();
  readOnly_ = false;
  if (TryOpen(Mode::ReadWrite, false) == OpenResult::Ok) {
    Log::Info("preferences: {} can be written again", path_);
    return true;
  }
  Close();
  return false;
}

bool SqliteStore::Exec(const char* sql, const char* what) {
  if (!BeforeWrite(what)) return false;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  Fail(what, rc);
  return false;
}

bool SqliteStore::Apply(const std::vector<PrefChange>& changes, bool clearFirst) {
  if ((!db_ || readOnly_) && !Reopen()) return false;
  // One change needs no explicit transaction: the statement is its own.
  const bool several = changes.size() + (clearFirst ? 1 : 0) > 1;
  if (several && !Exec("BEGIN IMMEDIATE", "begin")) return false;
  auto rollback = [&] {
    if (several && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  };
  if (clearFirst && !(BeforeWrite("delete all") && Step(deleteAll_, "delete all"))) return rollback();
  for (const PrefChange& c : changes) {
    bool ok = false;
    if (!c.value) {
      ok = BeforeWrite("delete");
      if (ok) {
        sqlite3_bind_text(delete_, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        ok = Step(delete_, "delete");
      }
    } else {
      ok = BeforeWrite("write");
      if (ok) {
        const PrefValue& value = *c.value;
        // SQLITE_STATIC: the strings outlive the step; Step() clears the bindings before returning.
        sqlite3_bind_text(upsert_, 1, c.key.data(), static_cast<int>(c.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(KindOf(value)));
        if (auto* i = std::get_if<std::int32_t>(&value)) {
          sqlite3_bind_int(upsert_, 3, *i);
        } else if (auto* f = std::get_if<float>(&value)) {
          if (std::isnan(*f))
            sqlite3_bind_null(upsert_, 3);
          else
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
          const std::string& s = std::get<std::string>(value);
          sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = Step(upsert_, "write");
      }
    }
    if (!ok) return rollback();
  }
  if (several && !Exec("COMMIT", "commit")) return rollback();
  problem_.clear();
  failureLogged_ = false;  // a later failure is news again
  return true;
}

bool SqliteStore::Step(sqlite3_stmt* stmt, const char* what) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  if (rc == SQLITE_DONE) return true;
  Fail(what, rc);
  return false;
}

void SqliteStore::NoteProblem(int rc) {
  const int primary = rc & 0xff;
  const int sys = db_ ? sqlite3_system_errno(db_) : 0;
  // SQLite opens a file it may not write for reading and then fails to make its -wal and -shm
  // files, which it reports as a file it cannot open; the folder tells why.
  bool folderReadOnly = false;
  if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_IOERR) {
    std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    if (folder.empty()) folder = ".";
    folderReadOnly = ::access(folder.c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES || errno == EPERM);
  }
  if (folderReadOnly)
    problem_ = "the save folder is read-only";
  else if (primary == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT || sys == EFBIG)
    problem_ = "the disk is full";
  else if (primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_AUTH || sys == EROFS ||
           sys == EACCES || sys == EPERM)
    problem_ = "the save folder is read-only";
  else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    problem_ = "another program is using the save file";
  else if (primary == SQLITE_CANTOPEN)
    problem_ = "the save folder cannot be opened";
  else if (primary == SQLITE_IOERR)
    problem_ = "the disk refused the write (full or failing)";
  else
    problem_ = "the save file cannot be written";
}

void SqliteStore::Fail(const char* what, int rc) {
  lastError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  NoteProblem(rc);
  if (failureLogged_) return;
  failureLogged_ = true;
  Log::Error("preferences: {} to {} failed ({}); values are kept in memory, later writes are still tried", what, path_,
             lastError_);
}

void SqliteStore::Close() {
  for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_, &selectAll_}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool SqliteStore::MoveAside() {
  namespace fs = std::filesystem;
  const std::string base = path_ + ".damaged-" + TimeStamp();
  std::string target = base;
  std::error_code ec;
  // Two damaged files within one second keep both.
  for (int n = 2; fs::exists(target, ec) && n < 100; ++n) target = base + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    lastError_ = "cannot move the damaged file aside: " + ec.message();
    return false;
  }
  movedAside_ = target;
  for (const char* suffix : kCompanions) {
    std::error_code companionEc;
    if (fs::exists(path_ + suffix, companionEc)) fs::rename(path_ + suffix, target + suffix, companionEc);
    // A companion left behind would be paired with the new database; remove it instead.
    if (companionEc) fs::remove(path_ + suffix, companionEc);
  }
  return true;
}

}  // namespace engine

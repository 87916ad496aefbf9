// Preferences over SQLite: defaults, round trips across reopen, failures that must not stop
// the game, damaged files, a writer killed mid-run, and the `quorvel prefs` command.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/SqliteStore.h"

namespace fs = std::filesystem;
using engine::Preferences;
using engine::PrefKind;
using engine::PrefValue;

namespace {

// "k" + std::to_string(i) trips a false -Wrestrict in GCC 12 at -O3; this does not.
std::string Name(const char* prefix, long long n) {
  std::string s(prefix);
  s += std::to_string(n);
  return s;
}

// Compares floats by bit pattern, since == treats -0.0 and 0.0 as equal and would miss a lost
// sign. memcpy reads the bits without breaking the aliasing rules.
std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Uses the string's length, so zero bytes inside garbage are written too. The stream closes on
// return, so a store opened next sees the whole file.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The standard fixes the output of mt19937, so a given seed produces the same damage on each run.
std::string Garbage(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(rng() & 0xff);
  return s;
}

// prefs.sqlite3.damaged-YYYYMMDD-HHMMSS, perhaps with -N after it.
bool IsDamagedName(const std::string& name) {
  const std::string prefix = "prefs.sqlite3.damaged-";
  if (name.rfind(prefix, 0) != 0) return false;
  std::string rest = name.substr(prefix.size());
  // Fifteen characters is the bare date and time, with the inner dash at index 8.
  if (rest.size() < 15 || rest[8] != '-') return false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(rest[i])) != 0;
    // Index 15 must be a dash only when something follows it, so a name ending in a bare "-"
    // fails. Companions such as "...-wal" fail as well, because the letters after the dash are not
    // digits; that keeps them out of the DamagedFiles() count.
    if (i == 8 || (i == 15 && rest.size() > 16)) {
      if (rest[i] != '-') return false;
    } else if (!digit) {
      return false;
    }
  }
  return true;
}

// A second, raw connection for looking at what is really in the file.
struct RawDb {
  sqlite3* db = nullptr;
  // There is no SQLITE_OPEN_CREATE here, so looking at a missing database fails instead of
  // creating an empty one.
  explicit RawDb(const fs::path& p) { sqlite3_open_v2(p.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); }
  ~RawDb() { sqlite3_close_v2(db); }
  // Returns the first column of the first row. A failed prepare or an empty result gives
  // "<error>", while SQL NULL gives "". The text is copied before sqlite3_finalize, which frees
  // the buffer it points into.
  std::string Text(const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      out = t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_finalize(s);
    return out;
  }
  int Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
};

// Gives each test its own temporary folder and a runtime whose log goes to capture_, so tests can
// check both what is stored and how often trouble was reported.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "quorvel-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and tmpl holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::RuntimeOptions options;
    options.logToStderr = false;
    options.logCapture = capture_;
    runtime_ = std::make_unique<engine::Runtime>(options);
  }
  void TearDown() override {
    runtime_.reset();
    std::error_code ec;
    // A test may leave a folder without write permission, and remove_all could not empty it. Owner
    // permissions are put back first.
    for (auto& e : fs::recursive_directory_iterator(dir_, ec))
      if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  fs::path DbPath() const { return dir_ / "prefs.sqlite3"; }
  // Each call builds a separate Preferences on the same file. In a statement such as
  // Open()->SetInt(...) the object is destroyed at the semicolon, so the next Open() has to find
  // the value in the file.
  std::unique_ptr<Preferences> Open() { return Preferences::OpenSqlite(DbPath().string()); }
  // A query that fails yields "<error>", which atoi turns into 0, so a missing table looks like an
  // empty one.
  int RowCount() { return std::atoi(RawDb(DbPath()).Text("SELECT count(*) FROM prefs").c_str()); }
  // Messages the preferences logged.
  int PrefsLogCount() {
    int n = 0;
    for (auto& e : capture_->entries())
      if (e.text.find("preferences:") != std::string::npos) ++n;
    return n;
  }
  std::vector<fs::path> DamagedFiles() {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(dir_))
      if (IsDamagedName(e.path().filename().string())) out.push_back(e.path());
    return out;
  }

  fs::path dir_;
  std::shared_ptr<engine::LogCapture> capture_ = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(PreferencesTest, ReadsGiveDefaultsAndNeverWrite) {
  {
    auto prefs = Open();
    prefs->SetInt("stored", 3);
    EXPECT_EQ(prefs->GetInt("missing", 7), 7);
    EXPECT_EQ(prefs->GetInt("missing"), 0);
    EXPECT_EQ(Bits(prefs->GetFloat("missing", -2.5f)), Bits(-2.5f));
    EXPECT_EQ(prefs->GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(prefs->GetString("missing"), "");
    EXPECT_FALSE(prefs->HasKey("missing"));
    EXPECT_FALSE(prefs->Get("missing").has_value());
    // The reads above must not have added "missing" as a key, not even in memory. The row count
    // after the block checks the same for the file.
    EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"stored"});
  }
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(PrefsLogCount(), 0);
}

TEST_F(PreferencesTest, EveryKindRoundTripsAcrossReopen) {
  // A float has 24 significant bits, so near 2^25 neighbouring values are 4 apart and 33554433
  // rounds to 33554432. The int case with the same number must stay exact, which would fail if
  // ints passed through a float on the way.
  const float twoPow25Plus1 = static_cast<float>(33554433);  // not representable: 2^25
  // Keys and values that look like SQL must be handled as plain data. The text with a zero byte is
  // built with an explicit length of 3, because the constructor would otherwise stop at "a".
  const std::vector<std::pair<std::string, PrefValue>> cases = {
      {"int.zero", std::int32_t{0}},
      {"int.neg", std::int32_t{-1}},
      {"int.min", std::numeric_limits<std::int32_t>::min()},
      {"int.max", std::numeric_limits<std::int32_t>::max()},
      {"int.2^25+1", std::int32_t{33554433}},
      {"float.half", 1.5f},
      {"float.tenth", 0.1f},
      {"float.neg", -3.2500001f},
      {"float.2^25+1", twoPow25Plus1},
      {"float.negzero", -0.0f},
      {"float.whole", 250.0f},
      {"float.denorm", std::numeric_limits<float>::denorm_min()},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.lowest", std::numeric_limits<float>::lowest()},
      {"float.inf", std::numeric_limits<float>::infinity()},
      {"float.-inf", -std::numeric_limits<float>::infinity()},
      {"text.empty", std::string()},
      {"text.quotes", std::string("it's \"quoted\"; -- not SQL")},
      {"text.unicode", std::string("Ünïcødé 日本語 🏹")},
      {"text.nul", std::string("a\0b", 3)},
      {"text.lines", std::string("one\ntwo\tthree")},
      {"a'); DROP TABLE prefs;--", std::string("key with SQL in it")},
      {"\"; DELETE FROM prefs; --", std::int32_t{5}},
      {"%_*", 2.0f},
      {"", std::string("empty key")},
      {"ключ", std::string("unicode key")},
  };
  {
    auto prefs = Open();
    for (auto& [k, v] : cases) prefs->Set(k, v);
    EXPECT_EQ(prefs->failedWrites(), 0);
  }
  EXPECT_EQ(RowCount(), static_cast<int>(cases.size()));
  // WAL mode is recorded in the database file itself, so this separate connection can see what the
  // store chose.
  EXPECT_EQ(RawDb(DbPath()).Text("PRAGMA journal_mode"), "wal");

  auto prefs = Open();
  ASSERT_EQ(prefs->Keys().size(), cases.size());
  for (auto& [k, v] : cases) {
    SCOPED_TRACE("key '" + k + "'");
    std::optional<PrefValue> got = prefs->Get(k);
    ASSERT_TRUE(got.has_value());
    // The kind must match before std::get is used below, since std::get throws when the variant
    // holds another alternative.
    ASSERT_EQ(got->index(), v.index());
    if (auto* f = std::get_if<float>(&v)) {
      EXPECT_EQ(Bits(std::get<float>(*got)), Bits(*f));
      // The defaults 99 and "default" match no stored value, so a read that wrongly fell back
      // would show up.
      EXPECT_EQ(Bits(prefs->GetFloat(k, 99.0f)), Bits(*f));
    } else if (auto* i = std::get_if<std::int32_t>(&v)) {
      EXPECT_EQ(prefs->GetInt(k, 99), *i);
    } else {
      EXPECT_EQ(prefs->GetString(k, "default"), std::get<std::string>(v));
    }
  }
  EXPECT_EQ(PrefsLogCount(), 0);
}

TEST_F(PreferencesTest, NanComesBackAsNan) {
  // NaN is kept out of the table above because only its being NaN is promised here, not its exact
  // bits. SQLite turns a NaN bound as a real into NULL, so this kind of value can easily be lost
  // in storage.
  Open()->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  auto prefs = Open();
  ASSERT_TRUE(prefs->HasKey("nan"));
  EXPECT_TRUE(std::isnan(prefs->GetFloat("nan", 1.0f)));
}

TEST_F(PreferencesTest, KindMismatchReadsTheDefault) {
  // The first pass reads through the object that did the writing, the second through a new one
  // that starts from the file. The kind has to be remembered in both.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "before reopen" : "after reopen");
    auto prefs = Open();
    if (pass == 0) {
      prefs->SetInt("i", 5);
      prefs->SetFloat("f", 1.25f);
      // Text that looks like a number must still not be readable as an int or a float.
      prefs->SetString("s", "7");
      prefs->SetString("changed", "was text");
      prefs->SetInt("changed", 9);  // a write may change the kind
    }
    EXPECT_EQ(Bits(prefs->GetFloat("i", -1.0f)), Bits(-1.0f));
    EXPECT_EQ(prefs->GetString("i", "d"), "d");
    EXPECT_EQ(prefs->GetInt("f", -1), -1);
    EXPECT_EQ(prefs->GetString("f", "d"), "d");
    EXPECT_EQ(prefs->GetInt("s", -1), -1);
    EXPECT_EQ(Bits(prefs->GetFloat("s", -1.0f)), Bits(-1.0f));
    EXPECT_EQ(prefs->GetInt("changed", -1), 9);
    EXPECT_EQ(prefs->GetString("changed", "d"), "d");
    EXPECT_TRUE(prefs->HasKey("i"));
  }
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllPersist) {
  {
    auto prefs = Open();
    prefs->SetInt("a", 1);
    prefs->SetFloat("b", 2.0f);
    prefs->SetString("c", "3");
    prefs->DeleteKey("b");
    // Deleting a key that does not exist is no error; the log count at the end must still be 0.
    prefs->DeleteKey("never-stored");
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(Bits(prefs->GetFloat("b", 8.0f)), Bits(8.0f));
  }
  {
    auto prefs = Open();
    EXPECT_TRUE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_TRUE(prefs->HasKey("c"));
    prefs->DeleteAll();
    EXPECT_TRUE(prefs->Keys().empty());
    EXPECT_FALSE(prefs->HasKey("a"));
  }
  {
    auto prefs = Open();
    EXPECT_TRUE(prefs->Keys().empty());
    prefs->SetInt("after", 4);  // the store still works after being cleared
  }
  EXPECT_EQ(Open()->GetInt("after"), 4);
  EXPECT_EQ(RowCount(), 1);
  EXPECT_EQ(PrefsLogCount(), 0);
}

// A row written by something else (an older build, a hand edit) that we cannot read costs
// that key alone, and is reported.
TEST_F(PreferencesTest, UnreadableStoredValueFallsBackForThatKeyAlone) {
  // This also creates the table that the raw inserts below need.
  Open()->SetInt("good", 1);
  {
    RawDb raw(DbPath());
    // The rows hold an unknown kind 9, the value 2^32, which does not fit 32 bits, and text where
    // an int is declared. Cutting 2^32 down to 32 bits would give 0, which the default of -1 tells
    // apart from a proper fallback.
    ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('badkind', 9, 1);"
                       "INSERT INTO prefs VALUES('toobig', 0, 4294967296);"
                       "INSERT INTO prefs VALUES('textasint', 0, 'abc');"),
              SQLITE_OK);
  }
  auto prefs = Open();
  EXPECT_EQ(prefs->GetInt("good"), 1);
  EXPECT_EQ(prefs->GetInt("badkind", -1), -1);
  EXPECT_EQ(prefs->GetInt("toobig", -1), -1);
  EXPECT_EQ(prefs->GetInt("textasint", -1), -1);
  // Three bad rows share one message.
  EXPECT_EQ(PrefsLogCount(), 1);
  prefs->SetInt("toobig", 2);  // rewriting the key repairs it
  EXPECT_EQ(Open()->GetInt("toobig", -1), 2);
}

// The data folder cannot be made: its parent is a regular file.
TEST_F(PreferencesTest, UnopenableStoreLogsOnceAndKeepsValuesInMemory) {
  WriteFile(dir_ / "file", "not a folder");
  auto prefs = Preferences::OpenSqlite((dir_ / "file" / "prefs.sqlite3").string());
  EXPECT_EQ(PrefsLogCount(), 1);
  EXPECT_TRUE(capture_->Contains("cannot open"));
  for (int i = 0; i < 50; ++i) prefs->SetInt(Name("k", i), i);
  prefs->SetString("name", "Robin");
  prefs->DeleteKey("k0");
  EXPECT_EQ(prefs->GetInt("k49"), 49);
  EXPECT_EQ(prefs->GetString("name"), "Robin");
  EXPECT_FALSE(prefs->HasKey("k0"));
  // 50 ints, one string and one delete make 52: a delete that cannot be stored counts as a failed
  // write too.
  EXPECT_EQ(prefs->failedWrites(), 52);
  // The message about the failed open is the only one; the 52 failures after it add nothing to the
  // log.
  EXPECT_EQ(PrefsLogCount(), 1);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "file"));
}

TEST_F(PreferencesTest, ReadOnlyFolderLogsOnceAndKeepsValuesInMemory) {
  fs::path ro = dir_ / "ro";
  fs::create_directory(ro);
  // Mode 0500 lets the owner list and enter the folder but not create files in it.
  ASSERT_EQ(chmod(ro.c_str(), 0500), 0);
  {
    // Root ignores permission bits, so creating a file is tried first. If that works, the folder
    // is not really read-only for this user and the test would prove nothing.
    int fd = open((ro / "probe").c_str(), O_CREAT | O_WRONLY, 0600);
    if (fd >= 0) {
      close(fd);
      GTEST_SKIP() << "permission bits do not stop this user (root); the unopenable-path and "
                      "full-disk tests cover failed opens and writes";
    }
  }
  auto prefs = Preferences::OpenSqlite((ro / "prefs.sqlite3").string());
  for (int i = 0; i < 20; ++i) prefs->SetInt("k", i);
  EXPECT_EQ(prefs->GetInt("k"), 19);
  EXPECT_GT(prefs->failedWrites(), 0);
  EXPECT_EQ(PrefsLogCount(), 1);
}

// Lowers the largest file size this process may write (what a full disk looks like to SQLite)
// and puts it back when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with an error that SQLite can report.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit is lowered, because an unprivileged process may raise it again up to the
    // hard limit. The limit covers every file this process writes, so keep the object's scope
    // short.
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    // The limit is restored before the handler, so the signal stays ignored for as long as the low
    // limit applies.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t oldHandler_;
};

TEST_F(PreferencesTest, FullDiskLogsOnceKeepsValuesAndWritesAgainWhenSpaceReturns) {
  auto prefs = Open();
  // This write makes sure the database and its WAL file exist before their sizes are measured.
  prefs->SetInt("before", 1);
  ASSERT_EQ(prefs->failedWrites(), 0);
  const std::string big(3000, 'x');
  {
    std::error_code ec;
    auto walSize = fs::file_size(dir_ / "prefs.sqlite3-wal", ec);
    ASSERT_FALSE(ec);
    auto dbSize = fs::file_size(DbPath(), ec);
    // With the larger of the two sizes as the limit, neither file can grow beyond it, and the
    // 3000-byte strings need new room.
    FileSizeLimit full(std::max(walSize, dbSize));
    for (int i = 0; i < 20; ++i) prefs->SetString(Name("full", i), big);
  }
  EXPECT_EQ(prefs->failedWrites(), 20);
  EXPECT_EQ(PrefsLogCount(), 1);
  EXPECT_EQ(prefs->GetString("full19"), big);  // the game goes on with the value in memory
  EXPECT_EQ(prefs->GetInt("before"), 1);
  EXPECT_EQ(prefs->unsavedCount(), 20u);
  // A file size limit looks to SQLite like a disk that refuses the write.
  EXPECT_EQ(prefs->saveProblem(), "the disk refused the write (full or failing)");

  prefs->SetInt("after", 2);
  // failedWrites is a running total and stays at 20 after recovery, while unsavedCount tells how
  // many values still wait and drops to 0.
  EXPECT_EQ(prefs->failedWrites(), 20);  // space is back: writes land again
  EXPECT_EQ(prefs->unsavedCount(), 0u);
  EXPECT_EQ(prefs->saveProblem(), "");
  // The 21 are the 20 strings that had to wait plus "after", whose write carried them along.
  EXPECT_TRUE(capture_->Contains("stored 21 value(s) that were kept in memory"));
  // Closes the store so that the checks below read from the file and not from this object's
  // memory.
  prefs.reset();

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("before"), 1);
  EXPECT_EQ(reopened->GetInt("after"), 2);
  // Kept in memory while the disk was full, and stored with the first write that landed.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(reopened->GetString(Name("full", i)), big) << i;
  EXPECT_TRUE(DamagedFiles().empty());
  EXPECT_EQ(RawDb(DbPath()).Text("PRAGMA quick_check"), "ok");
}

struct DamageCase {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  bool corruptPages;  // else: the whole file is not a database
};

class DamagedFileTest : public PreferencesTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, IsMovedAsideWithItsCompanionsAndANewStoreStarts) {
  std::string damagedBytes;
  if (GetParam().corruptPages) {
    {
      auto prefs = Open();
      // 400 values of 200 bytes come to 80,000 bytes, well over the eight 4096-byte pages required
      // below.
      for (int i = 0; i < 400; ++i) prefs->SetString(Name("key", i), std::string(200, 'v'));
    }
    // SQLite folds the WAL into the main file and deletes it when the last connection closes. If
    // it were still there, good pages in it could hide the damage done to the main file.
    ASSERT_FALSE(fs::exists(dir_ / "prefs.sqlite3-wal"));  // all in the main file now
    damagedBytes = ReadFile(DbPath());
    ASSERT_GT(damagedBytes.size(), 8u * 4096);
    // Keep the header and the schema page; scramble the table's pages.
    damagedBytes.replace(4096, 6 * 4096, Garbage(6 * 4096, 7));
    WriteFile(DbPath(), damagedBytes);
  } else {
    damagedBytes = "this is a save file from something else entirely\n" + Garbage(8192, 3);
    WriteFile(DbPath(), damagedBytes);
    // Companions left behind would sit beside the new database under the very names SQLite looks
    // for, so they have to move with the damaged file.
    WriteFile(dir_ / "prefs.sqlite3-wal", "wal companion");
    WriteFile(dir_ / "prefs.sqlite3-shm", "shm companion");
  }
  // The single message expected below must come from the next open alone.
  capture_->Clear();

  auto prefs = Open();
  EXPECT_TRUE(capture_->Contains("damaged"));
  EXPECT_EQ(PrefsLogCount(), 1);
  auto damaged = DamagedFiles();
  ASSERT_EQ(damaged.size(), 1u);
  // The old file must be kept byte for byte, so whatever can be rescued from it is still there.
  EXPECT_EQ(ReadFile(damaged[0]), damagedBytes);
  // The corrupt-pages case has no companions at this point, because its store was closed normally.
  if (!GetParam().corruptPages) {
    EXPECT_EQ(ReadFile(damaged[0].string() + "-wal"), "wal companion");
    EXPECT_EQ(ReadFile(damaged[0].string() + "-shm"), "shm companion");
  }

  EXPECT_TRUE(prefs->Keys().empty());
  prefs->SetInt("fresh", 1);
  EXPECT_EQ(prefs->failedWrites(), 0);
  prefs.reset();
  EXPECT_EQ(Open()->GetInt("fresh"), 1);
  EXPECT_EQ(RawDb(DbPath()).Text("PRAGMA quick_check"), "ok");
  // Opening the new store again must not move anything aside a second time.
  EXPECT_EQ(DamagedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Preferences, DamagedFileTest,
                         ::testing::Values(DamageCase{"NotADatabase", false}, DamageCase{"CorruptPages", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A child writes in a loop and tells the parent about each Set that returned; the parent
// kills it at a random moment. Every write the child acknowledged must be in the file.
TEST_F(PreferencesTest, KilledWriterLosesNoAcknowledgedWrite) {
  // Int keys are reused every 97 writes, which tests overwriting, while each "s" key is written
  // once, which tests that no insert is lost.
  constexpr int kResidues = 97;
  std::random_device seedSource;
  const unsigned seed = seedSource();
  // Shows the seed when a check fails. It repeats the chosen targets and delays, though not the
  // exact moment of the kill.
  SCOPED_TRACE(Name("seed ", seed));
  std::mt19937 rng(seed);

  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(Name("round ", round));
    const fs::path path = dir_ / (Name("kill", round) + ".sqlite3");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      // The store is opened after the fork because an SQLite connection must not be carried from
      // parent to child.
      auto prefs = Preferences::OpenSqlite(path.string());
      for (std::int32_t i = 0; i < 10'000'000; ++i) {
        prefs->SetInt(Name("n", i % kResidues), i);
        prefs->SetString(Name("s", i), Name("value ", i) + std::string(i % 300, '.'));
        // _exit skips the exit handlers and destructors copied from the parent. The codes 3, 4 and
        // 5 tell a failed write, a failed acknowledgement and a finished loop apart in the
        // parent's message.
        if (prefs->failedWrites() != 0) _exit(3);
        // Sent only after both Sets have returned, so receiving i means that both values of write
        // i must survive.
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
      _exit(5);
    }
    // The parent must drop its copy of the write end. Otherwise read would never report end of
    // file after the child's death, and the draining loop below would hang.
    close(fds[1]);

    const int target = std::uniform_int_distribution<int>(100, 600)(rng);
    std::int32_t lastAck = -1;
    // Reads one whole number, since read may return fewer bytes than asked for. Returns false at
    // end of file or on an error, and checks that acknowledgements arrive without gaps.
    auto readAck = [&]() {
      std::int32_t i;
      std::size_t got = 0;
      while (got < sizeof i) {
        ssize_t n = read(fds[0], reinterpret_cast<char*>(&i) + got, sizeof i - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
      }
      EXPECT_EQ(i, lastAck + 1);
      lastAck = i;
      return true;
    };
    while (lastAck + 1 < target && readAck()) {}
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(rng));  // land anywhere in a write
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with code " << WEXITSTATUS(status);
    // Acknowledgements sent just before the kill are still in the pipe. They count as well, and
    // without them the upper bound on v below would be too low.
    while (readAck()) {  // acknowledged before it died
    }
    close(fds[0]);
    ASSERT_GE(lastAck + 1, target);

    auto prefs = Preferences::OpenSqlite(path.string());
    for (std::int32_t i = 0; i <= lastAck; ++i) {
      ASSERT_EQ(prefs->GetString(Name("s", i), "<missing>"), Name("value ", i) + std::string(i % 300, '.'))
          << "write " << i << " of " << lastAck << " acknowledged writes";
    }
    for (int r = 0; r < kResidues && r <= lastAck; ++r) {
      // The highest acknowledged write that used this key. With lastAck 250 and r 60, (250 - 60) %
      // 97 is 93, and 250 - 93 gives 157, which is 60 modulo 97.
      std::int32_t lastAckedForKey = lastAck - ((lastAck - r) % kResidues);
      std::int32_t v = prefs->GetInt(Name("n", r), -1);
      // The last acknowledged value, or the one unacknowledged write after it.
      EXPECT_EQ(v % kResidues, r);
      EXPECT_GE(v, lastAckedForKey);
      // The child cannot be more than one write ahead, because it starts write i + 1 only after
      // acknowledging i, and every acknowledgement has been read.
      EXPECT_LE(v, lastAck + 1);
    }
    EXPECT_EQ(RawDb(path).Text("PRAGMA quick_check"), "ok");
  }
  EXPECT_TRUE(DamagedFiles().empty());
  // After the fork the child logs into its own copy of the capture, so this counts only messages
  // from the parent's reopens.
  EXPECT_EQ(PrefsLogCount(), 0);
}

// What the game does: a runtime with a data folder keeps its preferences there.
TEST_F(PreferencesTest, RuntimeWithDataFolderKeepsPreferencesAcrossRuns) {
  // The fixture's runtime goes first, so that each runtime made below is the only one alive.
  runtime_.reset();
  for (int run = 0; run < 2; ++run) {
    engine::RuntimeOptions options;
    options.dataDir = (dir_ / "data").string();
    options.logToStderr = false;
    options.logCapture = capture_;
    // Destroyed at the end of each pass, so the second run can get the value only from the data
    // folder.
    engine::Runtime rt(options);
    if (run == 0) {
      rt.prefs().SetInt("runs", 1);
    } else {
      EXPECT_EQ(rt.prefs().GetInt("runs"), 1);
    }
  }
  EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.sqlite3"));
  EXPECT_EQ(PrefsLogCount(), 0);
}

// ---- the `quorvel prefs` command ----

struct CommandCase {
  std::vector<std::string> args;
  int exit;
  std::string out;
  // When empty, the error output must be empty too; otherwise it only has to contain this text.
  std::string errContains;
};

class PrefsCommandTest : public PreferencesTest {
 protected:
  int Run(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr) {
    std::ostringstream o, e;
    int code = engine::RunPrefsCommand(args, dir_.string(), o, e);
    if (out) *out = o.str();
    if (err) *err = e.str();
    return code;
  }
};

// Runs in order against one folder: each case sees what the ones before it stored.
TEST_F(PrefsCommandTest, CommandsOutputsAndExitCodes) {
  // 0.1 prints as 0.100000001 because nine significant digits are enough to identify any float.
  // get prints text as it is, while list writes a tab as \t and doubles backslashes so that each
  // entry stays on one line with three columns. 2147483648 is one above the largest int, and 1e39
  // is beyond the largest float of about 3.4e38.
  const std::vector<CommandCase> cases = {
      {{"list"}, 0, "", ""},
      {{"get", "gold"}, 1, "", "no key 'gold'"},
      {{"delete", "gold"}, 1, "", "no key 'gold'"},
      {{"set", "gold", "int", "250"}, 0, "", ""},
      {{"set", "neg", "int", "-2147483648"}, 0, "", ""},
      {{"set", "ratio", "float", "0.1"}, 0, "", ""},
      {{"set", "plus", "float", "+2.5e3"}, 0, "", ""},
      {{"set", "name", "text", "Robin \"Hood\"\tO'Hara\\"}, 0, "", ""},
      {{"set", "a'); DROP TABLE prefs;--", "text", ""}, 0, "", ""},
      {{"get", "gold"}, 0, "250\n", ""},
      {{"get", "ratio"}, 0, "0.100000001\n", ""},
      {{"get", "name"}, 0, "Robin \"Hood\"\tO'Hara\\\n", ""},
      {{"list"},
       0,
       "a'); DROP TABLE prefs;--\ttext\t\n"
       "gold\tint\t250\n"
       "name\ttext\tRobin \"Hood\"\\tO'Hara\\\\\n"
       "neg\tint\t-2147483648\n"
       "plus\tfloat\t2500\n"
       "ratio\tfloat\t0.100000001\n",
       ""},
      // Bad usage changes nothing.
      {{}, 2, "", "missing command"},
      {{"frobnicate"}, 2, "", "unknown command"},
      {{"list", "extra"}, 2, "", "wrong number"},
      {{"get"}, 2, "", "wrong number"},
      {{"set", "gold", "int"}, 2, "", "wrong number"},
      {{"set", "gold", "bool", "1"}, 2, "", "unknown kind 'bool'"},
      {{"set", "gold", "int", "2147483648"}, 2, "", "not a valid int"},
      {{"set", "gold", "int", "12abc"}, 2, "", "not a valid int"},
      {{"set", "gold", "int", ""}, 2, "", "not a valid int"},
      {{"set", "gold", "int", "1.5"}, 2, "", "not a valid int"},
      {{"set", "gold", "float", "1e39"}, 2, "", "not a valid float"},
      {{"set", "gold", "float", " 1"}, 2, "", "not a valid float"},
      {{"get", "gold"}, 0, "250\n", ""},
      {{"set", "gold", "text", "changed kind"}, 0, "", ""},
      {{"get", "gold"}, 0, "changed kind\n", ""},
      {{"delete", "gold"}, 0, "", ""},
      {{"get", "gold"}, 1, "", "no key"},
      {{"clear"}, 0, "", ""},
      {{"list"}, 0, "", ""},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const CommandCase& c = cases[i];
    std::string joined;
    for (auto& a : c.args) joined += "[" + a + "]";
    SCOPED_TRACE(Name("case ", i) + ": prefs " + joined);
    std::string out, err;
    EXPECT_EQ(Run(c.args, &out, &err), c.exit);
    EXPECT_EQ(out, c.out);
    if (c.errContains.empty()) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_NE(err.find(c.errContains), std::string::npos) << err;
    }
    // By now list and get have both run on an empty folder, and neither may leave a file behind.
    if (i == 1) { EXPECT_FALSE(fs::exists(DbPath())) << "a read created the database"; }
  }
}

TEST_F(PrefsCommandTest, FloatsPrintSoTheyReadBackExactlyAndTheGameSeesThem) {
  // Covers the lowest float, the smallest normal one, a value that rounds to the smallest
  // denormal, negative zero, infinity and a whole number that a float cannot hold.
  const std::vector<std::string> inputs = {"0.1", "-3.4028235e38", "1.17549435e-38", "33554433", "1e-45",
                                           "-0",  "inf",           "0.333333343"};
  for (const std::string& in : inputs) {
    SCOPED_TRACE(in);
    ASSERT_EQ(Run({"set", "f", "float", in}), 0);
    std::string printed;
    ASSERT_EQ(Run({"get", "f"}, &printed), 0);
    ASSERT_FALSE(printed.empty());
    // Drops the newline that get adds. The check above matters because pop_back on an empty string
    // is undefined.
    printed.pop_back();
    float expected = std::strtof(in.c_str(), nullptr);
    EXPECT_EQ(Bits(std::strtof(printed.c_str(), nullptr)), Bits(expected)) << printed;
    // Reads the same file through Preferences, which shows that the command and the game agree on
    // its place and format.
    EXPECT_EQ(Bits(Open()->GetFloat("f", 42.0f)), Bits(expected));
  }
  Open()->SetInt("fromGame", -12);
  std::string out;
  EXPECT_EQ(Run({"get", "fromGame"}, &out), 0);
  EXPECT_EQ(out, "-12\n");
}

TEST_F(PrefsCommandTest, StoreThatCannotBeOpenedIsAnErrorNotSuccess) {
  WriteFile(dir_ / "file", "not a folder");
  std::ostringstream out, err;
  // Called directly because Run always passes dir_. Here the data folder is a regular file, so no
  // database can be made inside it. The game can go on with values in memory, but a command ends
  // at once and would lose the value, so it has to report failure.
  EXPECT_EQ(engine::RunPrefsCommand({"set", "k", "int", "1"}, (dir_ / "file").string(), out, err),
            engine::kPrefsStoreError);
  EXPECT_NE(err.str().find("cannot open"), std::string::npos);
}

}  // namespace

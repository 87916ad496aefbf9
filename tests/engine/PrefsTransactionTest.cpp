// Preferences transactions: writes of a grant reach the store together or not at all, reads see
// them at once, a transaction that ends without its commit leaves nothing behind, nesting joins
// the outermost, and change notices run once per key after the commit.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqliteStore.h"
#include "support/KillChild.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;
using engine::Preferences;
using engine::SqliteStore;

namespace {

// What another program opening the file sees, bypassing any cache.
std::string StoredText(const fs::path& db, const char* key) {
  sqlite3* raw = nullptr;
  std::string out = "<none>";
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(s, 0);
        out = t ? reinterpret_cast<const char*>(t) : "<null>";
      }
    }
    sqlite3_finalize(s);
  }
  sqlite3_close_v2(raw);
  return out;
}

// Clears the store's fault hook when the test ends, whatever happens.
struct HookGuard {
  explicit HookGuard(SqliteStore::WriteHook hook) { SqliteStore::SetWriteHook(std::move(hook)); }
  ~HookGuard() { SqliteStore::SetWriteHook(nullptr); }
};

class PrefsTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTestDir("quorvel-prefs-tx");
    engine::RuntimeOptions options;
    options.logToStderr = false;
    options.logCapture = capture_;
    runtime_ = std::make_unique<engine::Runtime>(options);
    prefs_ = Preferences::OpenSqlite(Db().string());
    prefs_->SetString("gold", "100");
    prefs_->SetString("stars", "0");
  }
  void TearDown() override {
    prefs_.reset();
    runtime_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path Db() const { return dir_ / "prefs.sqlite3"; }

  fs::path dir_;
  std::shared_ptr<engine::LogCapture> capture_ = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<Preferences> prefs_;
};

TEST_F(PrefsTransactionTest, WritesAreReadAtOnceButReachTheFileOnlyAtTheCommit) {
  {
    Preferences::Transaction tx(*prefs_);
    prefs_->SetString("gold", "150");
    prefs_->SetString("stars", "3");
    prefs_->SetString("unlocked", "0:1-1:0");
    prefs_->DeleteKey("stars");
    EXPECT_EQ(prefs_->GetString("gold"), "150");
    EXPECT_FALSE(prefs_->HasKey("stars"));
    EXPECT_EQ(prefs_->GetBeforeTransaction("gold")->index(), 2u);
    EXPECT_EQ(std::get<std::string>(*prefs_->GetBeforeTransaction("gold")), "100");
    EXPECT_FALSE(prefs_->GetBeforeTransaction("unlocked").has_value());
    // Another reader of the file sees the state before the grant.
    EXPECT_EQ(StoredText(Db(), "gold"), "100");
    EXPECT_EQ(StoredText(Db(), "stars"), "0");
    EXPECT_EQ(StoredText(Db(), "unlocked"), "<none>");
    EXPECT_TRUE(tx.Commit());
    EXPECT_FALSE(tx.Commit());  // once only
  }
  EXPECT_EQ(StoredText(Db(), "gold"), "150");
  EXPECT_EQ(StoredText(Db(), "stars"), "<none>");
  EXPECT_EQ(StoredText(Db(), "unlocked"), "0:1-1:0");
  prefs_.reset();
  auto reopened = Preferences::OpenSqlite(Db().string());
  EXPECT_EQ(reopened->GetString("gold"), "150");
  EXPECT_FALSE(reopened->HasKey("stars"));
  EXPECT_EQ(reopened->unsavedCount(), 0u);
}

// Every way a grant can end: committed, left by an early return, left by an exception, an inner
// part that rolled back (dooms the whole), an inner part that committed, and a clear of every
// key that was abandoned.
TEST_F(PrefsTransactionTest, OnlyACommitOfTheOutermostKeepsAnything) {
  enum class End { Commit, EarlyReturn, Throw, InnerRollsBack, InnerCommits, ClearAbandoned };
  struct Case {
    const char* name;
    End end;
    bool kept;
  };
  const Case cases[] = {
      {"commit", End::Commit, true},
      {"early return", End::EarlyReturn, false},
      {"exception", End::Throw, false},
      {"inner rollback", End::InnerRollsBack, false},
      {"inner commit", End::InnerCommits, true},
      {"clear abandoned", End::ClearAbandoned, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs_->SetString("gold", "100");
    prefs_->SetString("stars", "0");
    prefs_->DeleteKey("unlocked");
    int notices = 0;
    bool committed = false;
    auto grant = [&] {
      Preferences::Transaction tx(*prefs_);
      prefs_->SetString("gold", "150");
      prefs_->AfterCommit("gold", [&] { ++notices; });
      if (c.end == End::EarlyReturn) return;
      if (c.end == End::Throw) throw std::runtime_error("mid-grant");
      if (c.end == End::ClearAbandoned) {
        prefs_->DeleteAll();
        EXPECT_TRUE(prefs_->Keys().empty());
        return;
      }
      {
        Preferences::Transaction inner(*prefs_);
        prefs_->SetString("stars", "3");
        prefs_->SetString("unlocked", "0:3");
        EXPECT_EQ(StoredText(Db(), "stars"), "0");  // an inner commit stores nothing yet
        if (c.end != End::InnerRollsBack) { EXPECT_TRUE(inner.Commit()); }
      }
      EXPECT_EQ(StoredText(Db(), "gold"), "100");
      committed = tx.Commit();
    };
    if (c.end == End::Throw)
      EXPECT_THROW(grant(), std::runtime_error);
    else
      grant();
    EXPECT_EQ(committed, c.kept);
    EXPECT_FALSE(prefs_->inTransaction());
    const bool full = c.kept && c.end != End::EarlyReturn;
    EXPECT_EQ(prefs_->GetString("gold"), c.kept ? "150" : "100");
    EXPECT_EQ(StoredText(Db(), "gold"), c.kept ? "150" : "100");
    EXPECT_EQ(prefs_->GetString("stars"), full ? "3" : "0");
    EXPECT_EQ(StoredText(Db(), "stars"), full ? "3" : "0");
    EXPECT_EQ(prefs_->HasKey("unlocked"), full);
    EXPECT_EQ(StoredText(Db(), "unlocked"), full ? "0:3" : "<none>");
    EXPECT_EQ(notices, c.kept ? 1 : 0);
    EXPECT_EQ(prefs_->unsavedCount(), 0u);
    // The store works as before afterwards.
    prefs_->SetString("after", c.name);
    EXPECT_EQ(StoredText(Db(), "after"), c.name);
  }
}

TEST_F(PrefsTransactionTest, NoticesRunOncePerKeyAfterTheCommitInFirstNoticedOrder) {
  std::vector<std::string> heard;
  {
    Preferences::Transaction tx(*prefs_);
    for (int i = 1; i <= 3; ++i) {
      prefs_->SetString("gold", std::to_string(100 + i));
      // Each notice reads the value it was registered with; only the last one per key runs.
      prefs_->AfterCommit("gold", [&heard, i] { heard.push_back("gold " + std::to_string(i)); });
      if (i == 1)
        prefs_->AfterCommit("stars", [&] {
          // A notice runs after the commit: the file already holds the grant, and a write from
          // inside a notice is an ordinary write.
          heard.push_back("stars, stored gold " + StoredText(Db(), "gold"));
          prefs_->SetString("seen", "yes");
        });
    }
    {
      Preferences::Transaction inner(*prefs_);
      prefs_->AfterCommit("inner", [&] { heard.push_back("inner"); });
      inner.Commit();
    }
    EXPECT_TRUE(heard.empty());
    tx.Commit();
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"gold 3", "stars, stored gold 103", "inner"}));
  EXPECT_EQ(StoredText(Db(), "seen"), "yes");
  // Outside a transaction a notice runs at once.
  prefs_->AfterCommit("gold", [&] { heard.push_back("now"); });
  EXPECT_EQ(heard.back(), "now");
}

// The grant is killed before each statement of its commit in turn (and once after the last):
// the file holds either the state before the grant or all of it, never a part.
TEST_F(PrefsTransactionTest, AProcessKilledAtAnyWriteOfACommitKeepsNoneOrAll) {
  prefs_.reset();
  const std::vector<std::pair<std::string, std::string>> grant = {
      {"gold", "150"}, {"stars", "3"}, {"unlocked", "0:3-1:0"}, {"wins", "1"}};
  bool reachedTheEnd = false;
  for (int killAt = 1; !reachedTheEnd && killAt < 20; ++killAt) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      auto p = Preferences::OpenSqlite(Db().string());
      p->SetString("gold", "100");
      p->SetString("stars", "0");
    }
    const test::KilledChild child = test::RunAndKill([&](int fd) {
      auto p = Preferences::OpenSqlite(Db().string());
      HookGuard hook([fd, killAt](int n, const char*) {
        if (n == killAt) {
          const char line[] = "killed\n";
          (void)!::write(fd, line, sizeof line - 1);
          ::pause();  // the parent's SIGKILL ends it here, inside the commit
        }
        return true;
      });
      Preferences::Transaction tx(*p);
      for (auto& [k, v] : grant) p->SetString(k, v);
      tx.Commit();
      const char line[] = "done\n";
      (void)!::write(fd, line, sizeof line - 1);
      ::pause();
    });
    ASSERT_TRUE(child.killed) << child.line;
    reachedTheEnd = child.line == "done\n";
    auto p = Preferences::OpenSqlite(Db().string());
    const bool all = p->GetString("gold") == "150";
    for (auto& [k, v] : grant) {
      const std::string before = k == "gold" ? "100" : k == "stars" ? "0" : "<none>";
      EXPECT_EQ(p->GetString(k, "<none>"), all ? v : before) << k;
    }
    EXPECT_EQ(all, reachedTheEnd);
  }
  EXPECT_TRUE(reachedTheEnd) << "the commit never finished";
}

}  // namespace

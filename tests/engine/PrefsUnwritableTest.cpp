// A store that cannot be written: a read-only file system, a full disk, or (where the machine
// cannot mount one) an injected write failure. The player's values still load and play, the
// reason is reported in words the player can act on, the values changed meanwhile stay in
// memory, and all of them are stored once a write lands again (on the next change, or the
// retry every 30 s). `quorvel prefs list` reads a store it cannot write.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/SqliteStore.h"
#include "support/ScratchMount.h"
#include "support/TestDir.h"

namespace fs = std::filesystem;
using engine::Preferences;
using engine::SqliteStore;

namespace {

enum class Failure { ReadOnlyFileSystem, FullDisk, InjectedFailure };

struct FailureCase {
  const char* name;
  Failure failure;
  const char* problem;  // what saveProblem() says
};

class PrefsUnwritableTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override {
    base_ = test::FreshTestDir("quorvel-prefs-unwritable");
    engine::RuntimeOptions options;
    options.logToStderr = false;
    options.logCapture = capture_;
    runtime_ = std::make_unique<engine::Runtime>(options);
    if (GetParam().failure != Failure::InjectedFailure) {
      mount_ = std::make_unique<test::ScratchMount>(base_ / "disk", 512 * 1024);
      if (!mount_->ok()) GTEST_SKIP() << "this machine cannot mount a tmpfs here; the injected failure covers it";
      dir_ = mount_->dir();
    } else {
      dir_ = base_ / "disk";
      fs::create_directories(dir_);
    }
  }
  void TearDown() override {
    SqliteStore::SetWriteHook(nullptr);
    runtime_.reset();
    mount_.reset();
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  std::string Db() const { return (dir_ / "prefs.sqlite3").string(); }

  void Break() {
    switch (GetParam().failure) {
      case Failure::ReadOnlyFileSystem: ASSERT_TRUE(mount_->SetReadOnly(true)); break;
      case Failure::FullDisk: mount_->Fill(); break;
      case Failure::InjectedFailure: SqliteStore::SetWriteHook([](int, const char*) { return false; }); break;
    }
  }
  void Mend() {
    switch (GetParam().failure) {
      case Failure::ReadOnlyFileSystem: ASSERT_TRUE(mount_->SetReadOnly(false)); break;
      case Failure::FullDisk: mount_->Free(); break;
      case Failure::InjectedFailure: SqliteStore::SetWriteHook(nullptr); break;
    }
  }
  int Command(const std::vector<std::string>& args, std::string& out) {
    std::ostringstream o, e;
    int code = engine::RunPrefsCommand(args, dir_.string(), o, e);
    out = o.str() + e.str();
    return code;
  }

  fs::path base_, dir_;
  std::unique_ptr<test::ScratchMount> mount_;
  std::shared_ptr<engine::LogCapture> capture_ = std::make_shared<engine::LogCapture>();
  std::unique_ptr<engine::Runtime> runtime_;
};

// The game starts on a store it cannot write, plays (single writes and a grant), and is given
// its disk back: it saves on the 30-second retry with no change of its own. Then the disk
// fails again (fills during play) and comes back, and the next change saves everything.
TEST_P(PrefsUnwritableTest, ProgressLoadsPlaysAndIsAllStoredOnceTheDiskTakesWritesAgain) {
  {
    auto p = Preferences::OpenSqlite(Db());
    p->SetString("UnlockedCampaign", "0:3-1:2-2:0");
    p->SetFloat("Coin", 500);
    p->SetFloat("DailyMissionProgress0", 1);
  }
  Break();
  if (HasFatalFailure()) return;

  if (GetParam().failure == Failure::ReadOnlyFileSystem) {
    std::string out;
    EXPECT_EQ(Command({"list"}, out), engine::kPrefsOk) << out;
    EXPECT_NE(out.find("UnlockedCampaign\ttext\t0:3-1:2-2:0"), std::string::npos) << out;
    EXPECT_EQ(Command({"get", "Coin"}, out), engine::kPrefsOk);
    EXPECT_EQ(out, "500\n");
    EXPECT_EQ(Command({"set", "Coin", "float", "1"}, out), engine::kPrefsStoreError) << out;
  }

  auto prefs = Preferences::OpenSqlite(Db());
  // The player's progress is there to show and play.
  EXPECT_EQ(prefs->GetString("UnlockedCampaign"), "0:3-1:2-2:0");
  EXPECT_EQ(prefs->GetFloat("Coin"), 500);
  // A read-only file system is known at start; a full disk or a failing write at the latest
  // when the first write fails.
  if (GetParam().failure == Failure::ReadOnlyFileSystem) { EXPECT_EQ(prefs->saveProblem(), GetParam().problem); }

  double now = 0;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "saved by the retry" : "saved by the next change");
    prefs->SetFloat("DailyMissionProgress0", 2.f + static_cast<float>(round));
    {
      Preferences::Transaction grant(*prefs);
      prefs->SetFloat("Coin", prefs->GetFloat("Coin") + 100);
      prefs->SetString("UnlockedCampaign", round == 0 ? "0:3-1:3-2:0" : "0:3-1:3-2:1-3:0");
      grant.Commit();
    }
    prefs->DeleteKey("PendingChestRewards");
    EXPECT_EQ(prefs->saveProblem(), GetParam().problem);
    EXPECT_EQ(prefs->unsavedCount(), 4u);
    EXPECT_GE(prefs->failedWrites(), 1);
    // The game plays on with the values in memory.
    EXPECT_EQ(prefs->GetFloat("Coin"), 600.f + 100.f * static_cast<float>(round));

    // Retries while the disk still refuses change nothing and lose nothing.
    now += Preferences::kRetrySeconds;
    EXPECT_FALSE(prefs->RetryUnsaved(now));
    EXPECT_EQ(prefs->unsavedCount(), 4u);

    Mend();
    if (HasFatalFailure()) return;
    if (round == 0) {
      EXPECT_FALSE(prefs->RetryUnsaved(now + 1)) << "tried again before 30 s were up";
      EXPECT_EQ(prefs->unsavedCount(), 4u);
      now += Preferences::kRetrySeconds;
      EXPECT_TRUE(prefs->RetryUnsaved(now));
    } else {
      prefs->SetInt("Sound", 0);
    }
    EXPECT_EQ(prefs->unsavedCount(), 0u);
    EXPECT_EQ(prefs->saveProblem(), "");

    // What a fresh start reads is what the game had in memory, every key of it.
    auto reopened = Preferences::OpenSqlite(Db());
    EXPECT_EQ(reopened->Keys(), prefs->Keys());
    for (const std::string& key : prefs->Keys()) EXPECT_EQ(reopened->Get(key), prefs->Get(key)) << key;
    EXPECT_EQ(reopened->GetFloat("DailyMissionProgress0"), 2.f + static_cast<float>(round));
    reopened.reset();
    if (round == 0) {
      // A full disk comes during play. A file system cannot be made read-only under a store
      // that is open for writing, so that one is there again at the next start.
      const bool restart = GetParam().failure == Failure::ReadOnlyFileSystem;
      if (restart) prefs.reset();
      Break();
      if (HasFatalFailure()) return;
      if (restart) {
        prefs = Preferences::OpenSqlite(Db());
        EXPECT_EQ(prefs->GetString("UnlockedCampaign"), "0:3-1:3-2:0");
      }
    }
  }
  EXPECT_TRUE(capture_->Contains("that were kept in memory"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsUnwritableTest,
    ::testing::Values(FailureCase{"ReadOnlyFileSystem", Failure::ReadOnlyFileSystem, "the save folder is read-only"},
                      FailureCase{"FullDisk", Failure::FullDisk, "the disk is full"},
                      FailureCase{"InjectedFailure", Failure::InjectedFailure, "the disk is full"}),
    [](const ::testing::TestParamInfo<FailureCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace

// A won match's result is stored whole or not at all: a child process plays a campaign level on
// a real SQLite store and is killed at each write in turn from its last kill to the result
// screen; the store it leaves holds the profile from before the settlement or all of it, never
// the gold without the level's stars (which a replay would pay again).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "CampaignTestSupport.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqliteStore.h"
#include "support/KillChild.h"
#include "support/TestDir.h"

namespace game::campaigntest {
namespace {

namespace fs = std::filesystem;

// What the settlement writes, as one line.
std::string SettlementState(const engine::Preferences& prefs) {
  std::ostringstream out;
  for (const char* key : {PlayerData::Keys::Coin, PlayerData::Keys::Diamond, PlayerData::Keys::Energy,
                          PlayerData::Keys::PlayerTotalWins, PlayerData::Keys::PlayerTotalKills,
                          PlayerData::Keys::PlayerTotalHeadshots, PlayerData::Keys::UnlockedCampaign}) {
    out << key << '=';
    if (auto v = prefs.Get(key)) {
      if (auto* i = std::get_if<std::int32_t>(&*v)) out << *i;
      if (auto* f = std::get_if<float>(&*v)) out << *f;
      if (auto* t = std::get_if<std::string>(&*v)) out << *t;
    } else {
      out << '-';
    }
    out << ';';
  }
  return out.str();
}

// Kill 4 (Gold 100), Headshot 1 (Diamond 5), on the first level of the first world.
Level FourKills() {
  Level l = MakeLevel(4, 4, false, 0, 0, 100);
  l.missionList.push_back(Mission(Campaign_Mission_Type::Headshot, 1, ItemType::Diamond, 5));
  return l;
}

// The child: plays to the last kill, then arms the hook so that write `killAt` (counted from
// there) reports "killed <before>" and waits for the parent's SIGKILL; a match that reaches its
// result screen first reports "done <writes> <before> <after>" and waits too.
[[noreturn]] void PlayAndDie(const std::string& dataDir, int killAt, int fd) {
  auto say = [fd](const std::string& line) {
    const std::string l = line + "\n";
    (void)!::write(fd, l.data(), l.size());
  };
  CampaignOptions o;
  o.dataDir = dataDir;
  o.profile = [] {
    PlayerData::SetCoin(1000);
    PlayerData::SetDiamond(7);
    PlayerData::SetEnergy(30);
  };
  CampaignRuntime r(o);
  const Level level = FourKills();
  r.Start(level);
  for (int i = 0; i < 3; ++i) r.KillOne();
  r.Player()->counters.headshots = 2;
  const std::string before = SettlementState(r.rt->prefs());
  int writes = 0;
  engine::SqliteStore::SetWriteHook([&](int n, const char*) {
    writes = n;
    if (n == killAt) {
      say("killed " + before);
      for (;;) ::pause();
    }
    return true;
  });
  r.KillOne();
  if (!r.RunUntilPostGame() || !r.post || !r.post->gameObject().activeInHierarchy()) {
    say("ERR the match did not reach its result screen");
    ::_exit(2);
  }
  say("done " + std::to_string(writes) + " " + before + " " + SettlementState(r.rt->prefs()));
  for (;;) ::pause();
}

TEST(CampaignSettlementKill, AKillAtAnyWriteKeepsNoneOrAllOfTheResult) {
  const fs::path dir = ::test::FreshTestDir("quorvel-settle-kill");
  auto run = [&](int killAt) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    return ::test::RunAndKill([&](int fd) { PlayAndDie(dir.string(), killAt, fd); });
  };

  // A run that is not stopped: how many writes there are and what the settlement stores.
  const ::test::KilledChild full = run(1 << 30);
  ASSERT_TRUE(full.killed) << full.line;
  std::istringstream in(full.line);
  std::string word, before, after;
  int writes = 0;
  in >> word >> writes >> before >> after;
  ASSERT_EQ(word, "done") << full.line;
  ASSERT_GT(writes, 0);
  ASSERT_NE(before, after);
  // The win paid and recorded the level and unlocked the next one.
  EXPECT_NE(after.find("UnlockedCampaign=0:2-1:0;"), std::string::npos) << after;
  EXPECT_NE(before.find("Coin=1000;"), std::string::npos) << before;
  {
    auto store = engine::Preferences::OpenSqlite((dir / "prefs.sqlite3").string());
    EXPECT_EQ(SettlementState(*store), after);
  }

  int keptNone = 0, keptAll = 0;
  bool applied = false;
  for (int killAt = 1; killAt <= writes; ++killAt) {
    SCOPED_TRACE("killed at write " + std::to_string(killAt) + " of " + std::to_string(writes));
    const ::test::KilledChild child = run(killAt);
    ASSERT_TRUE(child.killed) << child.line;
    ASSERT_EQ(child.line, "killed " + before + "\n");
    auto store = engine::Preferences::OpenSqlite((dir / "prefs.sqlite3").string());
    const std::string state = SettlementState(*store);
    if (state == before) {
      EXPECT_FALSE(applied) << "a later kill lost what an earlier one kept";
      ++keptNone;
    } else {
      EXPECT_EQ(state, after) << "part of the result was stored";
      applied = true;
      ++keptAll;
    }
  }
  // The settlement's own commit is among the writes: a kill at it keeps nothing.
  EXPECT_GT(keptNone, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace game::campaigntest

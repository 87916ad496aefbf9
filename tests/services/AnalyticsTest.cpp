// The analytics path: events through AnalyticsManager reach analytics.jsonl as one valid JSON
// object per line (and the log), a line cut short by a crash does not swallow the next, and
// an unavailable service is logged and sends nothing.
#include <fstream>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "services/AnalyticsJournal.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAnalytics.h"
#include "services/ServiceProviders.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Sends events through the game's analytics with the local provider, then reads the journal back
// from disk, and the log, to check what arrived. Start makes the runtime over a data folder,
// starts the services and derives the journal's path; tests that need another provider or no
// folder make those calls themselves. Lines returns an empty list for a file that does not exist,
// so "nothing was written" needs no separate check.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

class AnalyticsTest : public ServicesFixture {
 protected:
  void Start(const std::string& dir) {
    Options o;
    o.dataDir = dir;
    Make(o);
    services = StartServices();
    journal = dir + "/" + AnalyticsJournal::kFileName;
  }
  ServiceComponents services;
  std::string journal;
};

TEST_F(AnalyticsTest, EveryEventIsOneValidJsonObjectOnItsOwnLine) {
  const std::string dir = FreshDataDir("analytics-lines");
  Start(dir);
  // This log line marks that the dependency check has passed; the unavailable-service test below
  // expects it to stay absent.
  ASSERT_TRUE(RunUntil([&] { return Logged("Fetching data..."); }, 2));
  VelmoraBridge::instance()->LogEvent("play_campaign");
  AnalyticsManager::instance()->LogGameEvent("reward_spin");
  // These values are the ones a JSON writer can get wrong: quotes, newline, tab and backslash need
  // escaping, the multi-byte text must survive unchanged, and the big integer does not fit in 32
  // bits. The broken bytes are not valid UTF-8; for them it is enough that the line still parses.
  AnalyticsManager::instance()->LogGameEvent("odd", {{"quote", std::string("say \"hi\"\n\tback\\slash")},
                                                     {"unicode", std::string("\xE2\x98\x85 caf\xC3\xA9")},
                                                     {"broken", std::string("\xFF\xFE")},
                                                     {"big", std::int64_t{9'000'000'000'000}},
                                                     {"value", 0.25}});
  rt->RunFrames(2);

  const auto lines = Lines(journal);
  // At least app_open and the three events logged above; more are allowed.
  ASSERT_GE(lines.size(), 4u);
  std::vector<std::string> names;
  for (const auto& text : lines) {
    // With exceptions off, a bad line comes back as a discarded value, so the failure can print
    // its text.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << text;
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j["time"].is_string());
    EXPECT_TRUE(j["t"].is_number());
    EXPECT_TRUE(j["params"].is_object());
    names.push_back(j["name"]);
    if (j["name"] == "odd") {
      EXPECT_EQ(j["params"]["quote"], "say \"hi\"\n\tback\\slash");
      EXPECT_EQ(j["params"]["unicode"], "\xE2\x98\x85 caf\xC3\xA9");
      EXPECT_EQ(j["params"]["big"].get<std::int64_t>(), 9'000'000'000'000);
      EXPECT_DOUBLE_EQ(j["params"]["value"].get<double>(), 0.25);
    }
  }
  EXPECT_EQ(names.front(), "app_open") << "the service's app-open event comes first";
  EXPECT_NE(std::find(names.begin(), names.end(), "play_campaign"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "reward_spin"), names.end());
  EXPECT_TRUE(Logged("analytics: {\"name\":\"play_campaign\""));
  // Compared only down to the minute, so the seconds that pass before the first event do not
  // matter.
  EXPECT_TRUE(lines.front().find("\"time\":\"2025-03-01T18:00:") != std::string::npos) << lines.front();
}

TEST_F(AnalyticsTest, ALineCutShortByACrashDoesNotSwallowTheNextEvent) {
  const std::string dir = FreshDataDir("analytics-torn");
  {
    std::ofstream out(dir + "/" + AnalyticsJournal::kFileName, std::ios::binary);
    // Half an object with no newline after it: the next event would join this line unless the
    // journal ends the line first.
    out << "{\"time\":\"2025-02-28T10:00:00.000\",\"name\":\"play_campaign\",\"par";
  }
  Start(dir);
  rt->RunFrames(2);
  AnalyticsManager::instance()->LogGameEvent("forge_success");
  // Read with no frame in between, so the event has to be in the file by the time LogGameEvent
  // returns.
  const auto lines = Lines(journal);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(nlohmann::json::parse(lines[0], nullptr, false).is_discarded()) << "the torn line stays as it was";
  for (std::size_t i = 1; i < lines.size(); ++i)
    EXPECT_FALSE(nlohmann::json::parse(lines[i], nullptr, false).is_discarded());
  EXPECT_EQ(nlohmann::json::parse(lines.back())["name"], "forge_success");
}

TEST_F(AnalyticsTest, AnUnavailableServiceIsLoggedAndSendsNothing) {
  const std::string dir = FreshDataDir("analytics-off");
  Options o;
  o.dataDir = dir;
  Make(o);
  auto off = std::make_shared<LocalAnalytics>(*rt, std::make_shared<AnalyticsJournal>(*rt));
  off->status = DependencyStatus::UnavailableMissing;
  // Swapped in after the runtime exists but before the services start, so the startup check
  // already meets the unavailable status.
  ServiceProviders::Of(*rt).SetAnalytics(off);
  services = StartServices();
  rt->RunFrames(5);
  EXPECT_TRUE(Logged("Could not resolve all analytics dependencies: UnavailableMissing"));
  EXPECT_FALSE(Logged("Fetching data..."));
  AnalyticsManager::instance()->LogGameEvent("play_survival");
  EXPECT_TRUE(Lines(dir + "/" + AnalyticsJournal::kFileName).empty());
}

TEST_F(AnalyticsTest, WithoutADataFolderEventsGoToTheLogOnly) {
  // Make is called directly, since Start builds a journal path from a folder.
  Make();
  services = StartServices();
  rt->RunFrames(3);
  AnalyticsManager::instance()->LogGameEvent("open_chest_epic");
  EXPECT_TRUE(Logged("\"name\":\"open_chest_epic\""));
  EXPECT_EQ(ServiceProviders::Of(*rt).journal().path(), "");
}

}  // namespace
}  // namespace game::test

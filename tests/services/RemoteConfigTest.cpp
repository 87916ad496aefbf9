// Remote configuration through AnalyticsManager over the local provider: the fetch's log
// lines and states, the four keys applied in order, a bad "game_rate_dialog" stopping the
// rest, and an interval that outlives the run.
#include <fstream>

#include "ServicesFixture.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsManager.h"
#include "services/LocalAdScreen.h"
#include "services/LocalRemoteConfig.h"
#include "services/PromotionManager.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Replaces the whole file. The stream closes on return, so the text is on disk before a runtime
// reads it; the folder must already exist.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Each test writes an optional remote_config.json into a data folder, starts a runtime on that
// folder, waits for the fetch to end in the log, then checks what reached the components.
class RemoteConfigTest : public ServicesFixture {
 protected:
  // Calling this again with the same folder acts as the next run of the game: the runtime, the log
  // capture and the components are new, while what was saved in the folder stays.
  void Start(const std::string& dir, const std::string& mode = "ok") {
    Options o;
    o.dataDir = dir;
    o.remoteConfig = mode;
    Make(o);
    services = StartServices();
  }
  // True for every outcome, so a test waits the same way and then checks which one it got. It
  // stays true once a line is logged, so it cannot wait for a second fetch in the same capture.
  bool FetchFinished() {
    return Logged("Fetch completed successfully!") || Logged("Fetch encountered an error.") ||
           Logged("Fetch canceled.");
  }
  // Belongs to the runtime of the latest Start; pointers copied from it earlier must not be used
  // after another Start.
  ServiceComponents services;
};

TEST_F(RemoteConfigTest, AFetchAppliesTheFourKeysAndTheIntervalOutlivesTheRun) {
  const std::string dir = FreshDataDir("remote-ok");
  // One number is given as text and the other as a JSON number; both forms are accepted.
  WriteFile(dir + "/remote_config.json", R"({
    "game_rate_dialog": "1",
    "game_time_show_ad": 120,
    "crosspromotion_url_game": "https://play.google.com/store/apps/details?id=com.qivo.other",
    "image_url_game": "sprite:bow3"
  })");
  Start(dir);
  ASSERT_TRUE(RunUntil([&] { return FetchFinished(); }, 5));
  EXPECT_TRUE(Logged("Fetching data..."));
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
  EXPECT_EQ(services.analytics->RateType(), 1);
  EXPECT_FLOAT_EQ(services.bridge->TimeShowAds(), 120);
  PromotionManager* promo = services.promotion;
  EXPECT_EQ(promo->CrossPromotionUrl, "https://play.google.com/store/apps/details?id=com.qivo.other");
  EXPECT_FLOAT_EQ(promo->size.x, 0.15f * rt->screenWidth());
  EXPECT_EQ(promo->position, CrossPromotionPosition::BottomLeft);
  // The picture is loaded after the values are applied, so it gets its own wait.
  EXPECT_TRUE(RunUntil([&] { return promo->TextureLoaded == "bow3"; }, 2));
  EXPECT_FALSE(promo->buttonVisible()) << "only ShowPromotion turns it on";

  // The next run cannot reach the server: the stored interval holds.
  Start(dir, "fail");
  // The capture is new, so this waits for the second run's fetch and not for the line of the
  // first.
  ASSERT_TRUE(RunUntil([&] { return FetchFinished(); }, 5));
  EXPECT_TRUE(Logged("Fetch encountered an error."));
  EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
  EXPECT_FLOAT_EQ(services.bridge->TimeShowAds(), 120);
  // An ad must be ready first, or the refusal below could come from a missing ad instead of the
  // interval.
  ASSERT_TRUE(RunUntil([&] { return ServiceProviders::Of(*rt).mediation().IsInterstitialReady(); }));
  RunSettled(100);
  EXPECT_FALSE(services.bridge->ShowInterAdsVant()) << "100 s of game time < 120";
  // 100 + 21 = 121 s, just past the stored 120; with the default of 45 the earlier call would not
  // have been refused.
  RunSettled(21);
  EXPECT_TRUE(services.bridge->ShowInterAdsVant());
}

// With no override file the fetch still succeeds, and the interval is the default 45, which
// GetConfigData hands out as text.
TEST_F(RemoteConfigTest, WithoutAnOverrideTheDefaultsApply) {
  Start(FreshDataDir("remote-defaults"));
  ASSERT_TRUE(RunUntil([&] { return FetchFinished(); }, 5));
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
  EXPECT_FLOAT_EQ(services.bridge->TimeShowAds(), 45);
  EXPECT_EQ(services.analytics->GetConfigData("game_time_show_ad"), "45");
  EXPECT_EQ(services.promotion->TextureLoaded, "") << "no picture without an address";
}

// One override file with a bad value, and the state expected once applying has stopped at it.
struct BadValueCase {
  const char* name;
  const char* file;
  int rateType;  // expected after the fetch
  float timeShowAds;
  bool promotionSet;
};

class RemoteConfigBadValueTest : public RemoteConfigTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(RemoteConfigBadValueTest, AValueThatIsNotAWholeNumberStopsTheRest) {
  const BadValueCase& c = GetParam();
  const std::string dir = FreshDataDir(std::string("remote-bad-") + c.name);
  WriteFile(dir + "/remote_config.json", c.file);
  Start(dir);
  ASSERT_TRUE(RunUntil([&] { return FetchFinished(); }, 5));
  // The fetch itself succeeds even with a bad value, since the value is only parsed when it is
  // applied; the extra frames leave time for that.
  rt->RunFrames(10);
  EXPECT_TRUE(Logged("Fetch completed successfully!"));
  EXPECT_TRUE(Logged("not a whole number"));
  EXPECT_EQ(services.analytics->RateType(), c.rateType);
  EXPECT_FLOAT_EQ(services.bridge->TimeShowAds(), c.timeShowAds);
  EXPECT_EQ(!services.promotion->CrossPromotionUrl.empty(), c.promotionSet);
}

// Keys are applied in the order rate, interval, promotion. "five" fails at the first, so the valid
// 120 is not used and the result is 0 and 45; with "soon" the rate 2 is already set, but the
// interval stays 45 and the promotion stays empty. The case name also ends up in the test name and
// the data folder, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigBadValueTest,
    ::testing::Values(BadValueCase{"RateText", R"({"game_rate_dialog": "five", "game_time_show_ad": "120",
                      "crosspromotion_url_game": "https://x.example/a", "image_url_game": "sprite:bow3"})",
                                   0, 45, false},
                      BadValueCase{"RateFraction", R"({"game_rate_dialog": 1.5, "game_time_show_ad": "120",
                      "crosspromotion_url_game": "https://x.example/a", "image_url_game": "sprite:bow3"})",
                                   0, 45, false},
                      BadValueCase{"RateEmpty", R"({"game_rate_dialog": "", "game_time_show_ad": "120"})", 0, 45,
                                   false},
                      BadValueCase{"IntervalText", R"({"game_rate_dialog": "2", "game_time_show_ad": "soon",
                      "crosspromotion_url_game": "https://x.example/a", "image_url_game": "sprite:bow3"})",
                                   2, 45, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The text breaks off after a comma. The 120 before the break is not used either: the whole fetch
// fails and the interval stays 45.
TEST_F(RemoteConfigTest, ABrokenOverrideFileIsAFailedFetch) {
  const std::string dir = FreshDataDir("remote-broken");
  WriteFile(dir + "/remote_config.json", "{ \"game_time_show_ad\": 120,");
  Start(dir);
  ASSERT_TRUE(RunUntil([&] { return FetchFinished(); }, 5));
  EXPECT_TRUE(Logged("Fetch encountered an error."));
  EXPECT_TRUE(Logged("Fetch failed for unknown reason"));
  EXPECT_FLOAT_EQ(services.bridge->TimeShowAds(), 45);
}

TEST_F(RemoteConfigTest, AFetchWhileOneRunsIsPendingAndTooManyAreThrottled) {
  Start(FreshDataDir("remote-throttle"));
  // The settings are read as a copy, so the changed limits count only after Set. Two fetches are
  // allowed per 3600 s, and the one from Start is the first.
  ServiceSettings settings = ServiceSettings::Of(*rt);
  settings.localRemoteConfig.throttleFetches = 2;
  settings.localRemoteConfig.throttleWindowSeconds = 3600;
  ServiceSettings::Set(*rt, settings);
  // The start's fetch is running: a second one reports it pending.
  services.analytics->FetchDataAsync();
  ASSERT_TRUE(RunUntil([&] { return Logged("Latest Fetch call still pending."); }, 2));
  const char* kApplied = "Remote data loaded and ready";
  // Counting the applied lines tells the fetches apart, because the first line stays in the
  // capture. Each fetch must end before the next call, or that call would only be reported as
  // pending.
  ASSERT_TRUE(RunUntil([&] { return CountLogged(kApplied) == 1; }, 5));
  services.analytics->FetchDataAsync();  // the second of the hour
  ASSERT_TRUE(RunUntil([&] { return CountLogged(kApplied) == 2; }, 5));
  services.analytics->FetchDataAsync();  // one too many
  ASSERT_TRUE(RunUntil([&] { return Logged("Fetch throttled until "); }, 2));
  EXPECT_TRUE(Logged("Fetch encountered an error."));
  // The window runs from the first fetch: the fixture's clock starts at 18:00:00, and 3600 s later
  // is 19:00:00.
  EXPECT_TRUE(Logged("Fetch throttled until 2025-03-01 19:00:00"));
  // An hour later the server answers again.
  rt->clock().Advance(3600);
  // Without clearing, the old success line would end the wait at once, and the old throttle line
  // would keep it from ever succeeding.
  capture->Clear();
  services.analytics->FetchDataAsync();
  EXPECT_TRUE(RunUntil([&] { return Logged("Fetch completed successfully!") && !Logged("throttled"); }, 5));
}

// Spaces around the number and a leading sign are accepted; inner spaces, fractions, hexadecimal
// and values outside the int range give no value. The smallest int is written as -2147483647 - 1
// because 2147483648 does not fit an int literal.
TEST(ParseWholeNumber, ReadsWhatTheRemoteValuesCarry) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {{"45", 45},
               {" 120 ", 120},
               {"-3", -3},
               {"+7", 7},
               {"0", 0},
               {"2147483647", 2147483647},
               {"-2147483648", -2147483647 - 1},
               {"2147483648", std::nullopt},
               {"", std::nullopt},
               {" ", std::nullopt},
               {"12.5", std::nullopt},
               {"12a", std::nullopt},
               {"0x10", std::nullopt},
               {"-", std::nullopt},
               {"1 2", std::nullopt}};
  // The quotes in the message make the empty and the blank text visible when a case fails.
  for (const auto& c : cases) EXPECT_EQ(AnalyticsManager::ParseWholeNumber(c.text), c.value) << "\"" << c.text << "\"";
}

}  // namespace
}  // namespace game::test

// App-open advertisements over the local mobile ads provider: loaded at start, shown at the
// first menu entry, shown on return only after more than TimeShowAOA seconds away, never on
// return once a full-screen ad was shown, off with CanShowAd 0, expired after 4 hours, and
// their paid event reported with its revenue.
#include <fstream>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "services/AdMediationBridge.h"
#include "services/AnalyticsJournal.h"
#include "services/LocalAdScreen.h"
#include "services/ServiceProviders.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Drives app-open ads through VelmoraBridge on the runtime's own clock, so hours away pass at
// once. Start brings the services up and returns only when an ad is loaded and the consent form is
// gone, which keeps that form out of the later checks. Away then plays a trip to the background,
// AppOpenShowing looks at the shared ad screen, and CloseIt waits until the ad has gone and the
// next one is loaded. Journal reads the reported events back from the data folder that Start
// chose.
class AppOpenAdTest : public ServicesFixture {
 protected:
  void Start(Options o = {}) {
    // The running test's name gives each test its own folder; for the parameterised test it
    // includes the case suffix, such as "/10s".
    if (o.dataDir.empty()) o.dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    dataDir = o.dataDir;
    Make(o);
    services = StartServices();
    velmora = services.velmora;
    ASSERT_TRUE(RunUntil([&] { return velmora->IsAdAvailable(); })) << "an app-open ad loads at start";
    // The first start's consent form answers itself (headless); let it go first.
    ASSERT_TRUE(RunUntil([&] { return rt->Find("LocalConsent/Form") == nullptr; }));
  }
  // The app goes to the background for `seconds` of the local clock and comes back.
  void Away(double seconds) {
    rt->SetApplicationPaused(true);
    // The clock moves while the app is paused, so the jump counts as time away and not as play.
    rt->clock().Advance(seconds);
    rt->SetApplicationPaused(false);
    rt->Frame();
  }
  bool AppOpenShowing() {
    auto& s = LocalAdScreen::Of(*rt);
    // Interstitials use the same screen, so showing() alone would not tell which ad is up.
    return s.showing() && s.showingKind() == LocalAdKind::AppOpen;
  }
  void CloseIt() {
    // Nothing is tapped here: the ad has to close by itself within the limit.
    ASSERT_TRUE(RunUntil([&] { return !LocalAdScreen::Of(*rt).showing(); }, 10));
    ASSERT_TRUE(RunUntil([&] { return velmora->IsAdAvailable(); })) << "the next one loads after a close";
  }
  std::vector<nlohmann::json> Journal() {
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir + "/" + AnalyticsJournal::kFileName);
    std::string line;
    while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::string dataDir;
  ServiceComponents services;
  VelmoraBridge* velmora = nullptr;
};

TEST_F(AppOpenAdTest, TheFirstMenuEntryShowsTheLoadedAd) {
  Start();
  velmora->ShowAppOpenAd();
  // Set by a show that worked; the expiry test below finds it still false after a show with no
  // usable ad.
  EXPECT_TRUE(velmora->isAppOpenAdsShowOnStartUp);
  EXPECT_TRUE(AppOpenShowing());
  CloseIt();
}

struct AwayCase {
  double seconds;
  bool shows;
};

class AppOpenReturnTest : public AppOpenAdTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AppOpenReturnTest, ReturningShowsAnAdOnlyAfterMoreThanTimeShowAOAAway) {
  Start();
  Away(GetParam().seconds);
  EXPECT_EQ(AppOpenShowing(), GetParam().shows) << GetParam().seconds << " s away";
}

// 15 s shows nothing and 20 s shows an ad, so the limit is at least 15 s and below 20 s.
INSTANTIATE_TEST_SUITE_P(Seconds, AppOpenReturnTest,
                         ::testing::Values(AwayCase{10, false}, AwayCase{15, false}, AwayCase{20, true},
                                           AwayCase{3600, true}),
                         [](const auto& testInfo) {
                           // The cast drops fractions, 20.0 giving "20s", so two cases within the
                           // same whole second would get the same name, which the test library
                           // rejects.
                           return std::to_string(static_cast<int>(testInfo.param.seconds)) + "s";
                         });

TEST_F(AppOpenAdTest, AfterAnInterstitialNoAppOpenAdOnReturnForTheRestOfTheRun) {
  Start();
  // Proves first that a 20 s absence does show an ad in this run, so the refusals after the
  // interstitial cannot be put down to the setup.
  Away(20);
  ASSERT_TRUE(AppOpenShowing());
  CloseIt();
  RunSettled(46);
  ASSERT_TRUE(RunUntil([&] { return ServiceProviders::Of(*rt).mediation().IsInterstitialReady(); }));
  ASSERT_TRUE(services.bridge->ShowInterAdsVant());
  ASSERT_TRUE(RunUntil([&] { return !LocalAdScreen::Of(*rt).showing(); }, 10));
  for (int i = 0; i < 3; ++i) {
    // Far longer than the 20 s that was enough before, so time away cannot explain the missing ad.
    Away(120);
    EXPECT_FALSE(AppOpenShowing()) << "return " << i;
    rt->RunFrames(5);
  }
  EXPECT_TRUE(velmora->IsAdAvailable()) << "loaded, just not shown";
}

TEST_F(AppOpenAdTest, WithCanShowAdZeroAReturnLoadsInsteadOfShowing) {
  Start();
  velmora->SetCanShowAd(0);
  Away(60);
  EXPECT_FALSE(AppOpenShowing());
  // True although no ad was shown: this flag does not tell whether the CanShowAd switch lets one
  // through.
  EXPECT_TRUE(velmora->isCanShowAOAWhenBackToGame);
  // The first menu entry still shows one: ShowAppOpenAd does not look at the switch.
  ASSERT_TRUE(RunUntil([&] { return velmora->IsAdAvailable(); }));
  velmora->ShowAppOpenAd();
  EXPECT_TRUE(AppOpenShowing());
}

TEST_F(AppOpenAdTest, ALoadedAdIsAvailableForFourHoursThenReplaced) {
  Start();
  // 14340 s, a minute short of four hours. The further 120 s make 14460 s, a minute past it, which
  // leaves room for the time already spent since the load.
  rt->clock().Advance(4 * 3600 - 60);
  EXPECT_TRUE(velmora->IsAdAvailable());
  rt->clock().Advance(120);
  EXPECT_FALSE(velmora->IsAdAvailable());
  // Drops what startup logged, so the message checked below can only come from this show.
  capture->Clear();
  velmora->ShowAppOpenAd();
  EXPECT_FALSE(AppOpenShowing());
  EXPECT_TRUE(Logged("App open ad is not ready yet."));
  EXPECT_FALSE(velmora->isAppOpenAdsShowOnStartUp);
  EXPECT_TRUE(RunUntil([&] { return velmora->IsAdAvailable(); })) << "an expired ad is replaced";
}

TEST_F(AppOpenAdTest, APaidAdIsReportedWithItsRevenue) {
  Start();
  velmora->ShowAppOpenAd();
  ASSERT_TRUE(AppOpenShowing());
  rt->RunFrames(3);
  // Without these flags a journal lacking either event would pass, since the checks in the loop
  // would never run.
  bool paid = false, attributed = false;
  std::int64_t micros = 0;
  for (const auto& line : Journal()) {
    const auto& p = line["params"];
    if (line["name"] == "paid_ad_impression") {
      paid = true;
      micros = p["valuemicros"].get<std::int64_t>();
      EXPECT_GT(micros, 0);
      EXPECT_EQ(p["currency"], "USD");
      EXPECT_EQ(p["precision"], "ESTIMATED");
      EXPECT_EQ(p["adunitid"], velmora->appopenID);
      EXPECT_EQ(p["network"], "LocalHouseAdapter");
    }
    if (line["name"] == "attribution_ad_revenue" && p["source"] == "mobile_ads_sdk") {
      attributed = true;
      // micros comes from the paid_ad_impression line, so that event has to stand earlier in the
      // journal. As an example, 2500 micros is a revenue of 0.0025.
      EXPECT_DOUBLE_EQ(p["revenue"].get<double>(), static_cast<double>(micros) / 1e6);
      EXPECT_EQ(p["network"], "Quorvel House Ads");
    }
  }
  EXPECT_TRUE(paid);
  EXPECT_TRUE(attributed);
}

TEST_F(AppOpenAdTest, AFailedLoadIsLoggedAndTheNextShowAsksAgain) {
  Options o;
  // Start cannot be used here because it insists on a loaded ad, and in this mode the load fails.
  o.ads = "empty";
  o.dataDir = FreshDataDir("AppOpenEmpty");
  Make(o);
  services = StartServices();
  velmora = services.velmora;
  ASSERT_TRUE(RunUntil([&] { return Logged("app open ad failed to load an ad with error : "); }));
  // Switched before the show, so that the load following it can succeed; the show itself still
  // finds no ad.
  rt->Service<LocalProviderModes>().ads = "fill";
  velmora->ShowAppOpenAd();
  EXPECT_TRUE(Logged("App open ad is not ready yet."));
  EXPECT_TRUE(RunUntil([&] { return velmora->IsAdAvailable(); }));
}

}  // namespace
}  // namespace game::test

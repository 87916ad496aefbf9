// AdMediationManager over a mediation service the test controls: callbacks raised from other
// threads only set flags, the game's actions run on the main thread on the next frame and
// exactly once, failed loads back off 2, 4, ... 64 seconds, impressions become analytics and
// attribution events.
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeMediation.h"
#include "ServicesFixture.h"
#include "services/AdMediationBridge.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsJournal.h"
#include "services/ServiceProviders.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Raises a callback on a thread of its own and waits for it to finish, as a service that
// reports from its own thread between two frames would.
template <class Fn>
void FromAnotherThread(Fn fn) {
  // The join makes the order certain: when this returns the callback has finished, so a test can
  // check what happened before the next frame. It also lets fn capture the test's locals by
  // reference.
  std::thread t(fn);
  t.join();
}

// The journal holds one JSON object per line. A missing file gives an empty list, while a
// half-written line makes parse throw and fails the test.
std::vector<nlohmann::json> JournalLines(const std::string& dataDir) {
  std::vector<nlohmann::json> out;
  std::ifstream in(dataDir + "/" + AnalyticsJournal::kFileName);
  std::string line;
  while (std::getline(in, line)) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Runs the real manager and bridge against a fake service whose counters and ready flags the tests
// read and set directly.
class AdMediationManagerTest : public ServicesFixture {
 protected:
  // The order matters: Make creates the runtime that the fake is registered with, and the fake
  // must be in place before the services start, or the manager would load from another provider.
  void Start(Options o = {}) {
    Make(o);
    fake = std::make_shared<FakeMediation>();
    ServiceProviders::Of(*rt).SetMediation(fake);
    services = StartServices();
    manager = services.manager;
    bridge = services.bridge;
  }
  std::shared_ptr<FakeMediation> fake;
  ServiceComponents services;
  // Shortcuts into services, null until Start has run.
  AdMediationManager* manager = nullptr;
  AdMediationBridge* bridge = nullptr;
};

TEST_F(AdMediationManagerTest, StartsTheServiceAndAsksForEveryKindOfAd) {
  Start();
  EXPECT_GE(fake->inits.load(), 1);
  // Exactly one request per full-screen kind, so a start that asks twice fails here.
  EXPECT_EQ(fake->interstitialLoads.load(), 1);
  EXPECT_EQ(fake->rewardedLoads.load(), 1);
  EXPECT_GE(fake->bannerLoads.load(), 1);
  EXPECT_FALSE(fake->bannerVisible.load()) << "the banner waits for a match";
}

TEST_F(AdMediationManagerTest, AVideoThatIsNotLoadedReturnsFalseRunsNothingAndAsksForALoad) {
  Start();
  // Starting has already asked for loads, so the tests compare with a count taken at this point
  // rather than with a fixed number.
  const int loads = fake->rewardedLoads;
  int completed = 0, failed = 0;
  // A false return means that both actions are dropped, not kept for a later video.
  EXPECT_FALSE(bridge->ShowRewarAdsVant([&] { ++completed; }, [&] { ++failed; }));
  EXPECT_TRUE(Logged("Ad not ready"));
  EXPECT_EQ(fake->rewardedLoads.load(), loads + 1);
  EXPECT_EQ(fake->rewardedShows.load(), 0);
  rt->RunFrames(10);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failed, 0);
  // A late close report of some earlier video must not pay this caller, who saw no video.
  FromAnotherThread([&] { fake->callbacks_.rewardedVideoClosed.Invoke(); });
  rt->RunFrames(3);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failed, 0);
}

TEST_F(AdMediationManagerTest, AVideoClosedOnAnotherThreadCompletesOnceOnTheNextFrameOnTheMainThread) {
  Start();
  fake->rewardedReady = true;
  int completed = 0, failed = 0;
  // A default thread id matches no running thread, so the check below fails if the action never
  // ran.
  std::thread::id ranOn;
  ASSERT_TRUE(bridge->ShowRewarAdsVant(
      [&] {
        ++completed;
        ranOn = std::this_thread::get_id();
      },
      [&] { ++failed; }));
  EXPECT_EQ(fake->rewardedShows.load(), 1);
  // Taken after the show, so that the one extra load counted below can come only from the close.
  const int loads = fake->rewardedLoads;

  // Reward and close both arrive before the frame, yet the completion action must run just once
  // for the pair.
  FromAnotherThread([&] {
    fake->callbacks_.rewardedVideoRewarded.Invoke("DefaultRewardedVideo");
    fake->callbacks_.rewardedVideoClosed.Invoke();
  });
  EXPECT_EQ(completed, 0) << "nothing runs on the service's thread";
  rt->Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(fake->rewardedLoads.load(), loads + 1) << "the next video is asked for";
  rt->RunFrames(30);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);

  // A second close without a new show runs nothing: the actions went with the first.
  FromAnotherThread([&] { fake->callbacks_.rewardedVideoClosed.Invoke(); });
  rt->RunFrames(3);
  EXPECT_EQ(completed, 1);
}

TEST_F(AdMediationManagerTest, AnInterstitialClosedOnAnotherThreadRunsItsCloseActionOnceAndReloads) {
  Start();
  // Interstitials are held back for the first 45 seconds of game time, so the test steps past that
  // gate before it shows one.
  rt->RunFor(46);
  fake->interstitialReady = true;
  int closed = 0;
  ASSERT_TRUE(bridge->ShowInterAdsVant([&] { ++closed; }));
  const int loads = fake->interstitialLoads;
  FromAnotherThread([&] { fake->callbacks_.interstitialClosed.Invoke(); });
  // This is checked before any frame runs: the reload does not wait for the main thread, while the
  // close action does.
  EXPECT_GE(fake->interstitialLoads.load(), loads + 1) << "the close itself asks for the next one";
  EXPECT_EQ(closed, 0);
  rt->Frame();
  EXPECT_EQ(closed, 1);
  rt->RunFrames(30);
  EXPECT_EQ(closed, 1);
}

// The close lands at any moment while frames run, from a thread that is not joined first:
// each shown video completes exactly once, never twice, never lost.
TEST_F(AdMediationManagerTest, ClosesRacingWithFramesCompleteEachVideoExactlyOnce) {
  // The counter can be a plain int because the actions run on the main thread, inside Frame.
  Start();
  int completed = 0;
  for (int i = 0; i < 60; ++i) {
    fake->rewardedReady = true;
    ASSERT_TRUE(bridge->ShowRewarAdsVant([&] { ++completed; }, [] { FAIL() << "failure action"; }));
    // Holds the closer until the frame loop is about to start, so that thread start-up time does
    // not decide where the close lands.
    std::atomic<bool> go{false};
    std::thread closer([&] {
      while (!go.load()) std::this_thread::yield();
      // Varies the delay from 0 to 300 yields over seven rounds, so that closes fall at different
      // points of a frame. Round 8, for example, waits 50 yields.
      for (int spin = 0; spin < (i % 7) * 50; ++spin) std::this_thread::yield();
      fake->callbacks_.rewardedVideoClosed.Invoke();
    });
    go = true;
    // Ends as soon as this round's completion arrives; the limit of 2000 frames keeps a lost close
    // from hanging the test.
    for (int f = 0; f < 2000 && completed == i; ++f) rt->Frame();
    // The closer refers to go and i, so it must end before this round's locals go away.
    closer.join();
    // One more frame picks up a close that came after the loop gave up, and would also show a
    // second run of the same action.
    rt->Frame();
    ASSERT_EQ(completed, i + 1) << "show " << i;
  }
}

TEST_F(AdMediationManagerTest, AVideoThatFailsToShowRunsItsFailureAction) {
  Start();
  fake->rewardedReady = true;
  int completed = 0, failed = 0;
  ASSERT_TRUE(bridge->ShowRewarAdsVant([&] { ++completed; }, [&] { ++failed; }));
  const int loads = fake->rewardedLoads;
  // A failed show must run the failure action alone and still ask for the next video.
  FromAnotherThread([&] { fake->callbacks_.rewardedVideoShowFailed.Invoke(AdError{520, "gone"}); });
  rt->RunFrames(2);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(fake->rewardedLoads.load(), loads + 1);
}

// Failed loads wait 2, 4, 8, 16, 32 seconds, then 64 for every later one; a load that fills
// starts the series again.
struct BackOffCase {
  // Becomes the suffix of the generated test's name.
  const char* name;
  bool rewarded;
};

// The same steps run once for interstitials and once for rewarded videos, and the parameter picks
// the callbacks and counters.
class RetryBackOffTest : public AdMediationManagerTest, public ::testing::WithParamInterface<BackOffCase> {
 protected:
  int Loads() const { return GetParam().rewarded ? fake->rewardedLoads.load() : fake->interstitialLoads.load(); }
  // For a rewarded video the failed load is reported as availability turning false, while an
  // interstitial has a callback of its own for it.
  void Fail() {
    FromAnotherThread([&] {
      if (GetParam().rewarded)
        fake->callbacks_.rewardedVideoAvailabilityChanged.Invoke(false);
      else
        fake->callbacks_.interstitialLoadFailed.Invoke(AdError{509, "No Fill"});
    });
  }
  void Fill() {
    FromAnotherThread([&] {
      if (GetParam().rewarded)
        fake->callbacks_.rewardedVideoAvailabilityChanged.Invoke(true);
      else
        fake->callbacks_.interstitialReady.Invoke();
    });
  }
  // Seconds of unscaled time from a failure to the next load request.
  double WaitAfterFailure() {
    // The count and the clock are read before the failure is raised, so that no retry can slip in
    // unmeasured.
    const int before = Loads();
    const double start = rt->time().unscaledTimeAsDouble();
    Fail();
    // The limit of 70 seconds leaves room for the longest wait of 64.
    EXPECT_TRUE(RunUntil([&] { return Loads() > before; }, 70));
    return rt->time().unscaledTimeAsDouble() - start;
  }
};

TEST_P(RetryBackOffTest, WaitsDoubleUpToSixtyFourAndStartAgainAfterAFill) {
  Start();
  // The wait is 2 to the power of the failure count, held at 64: the sixth failure reaches 64, and
  // the seventh would be 128 but stays there.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
  for (double e : expected) EXPECT_NEAR(WaitAfterFailure(), e, 0.05);
  Fill();
  // The fill only sets a flag on its own thread, so the counter is reset when this frame handles
  // it.
  rt->Frame();
  EXPECT_EQ(GetParam().rewarded ? manager->retryAttemptReward() : manager->retryAttemptInter(), 0);
  EXPECT_NEAR(WaitAfterFailure(), 2, 0.05);
  // The second wait shows that the whole series restarted, not just a single short wait.
  EXPECT_NEAR(WaitAfterFailure(), 4, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RetryBackOffTest,
                         ::testing::Values(BackOffCase{"Interstitial", false}, BackOffCase{"RewardedVideo", true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Unlike the full-screen kinds, a banner that loads does not restart the series: the failure after
// the fill waits 4 seconds, where a reset counter would give 2.
TEST_F(AdMediationManagerTest, BannerRetriesBackOffAndItsCounterNeverResets) {
  Start();
  auto fail = [&] { FromAnotherThread([&] { fake->callbacks_.bannerLoadFailed.Invoke(AdError{509, "No Fill"}); }); };
  auto wait = [&] {
    const int before = fake->bannerLoads;
    const double start = rt->time().unscaledTimeAsDouble();
    fail();
    EXPECT_TRUE(RunUntil([&] { return fake->bannerLoads > before; }, 70));
    return rt->time().unscaledTimeAsDouble() - start;
  };
  EXPECT_NEAR(wait(), 2, 0.05);
  EXPECT_FALSE(manager->isBannerLoaded());
  FromAnotherThread([&] { fake->callbacks_.bannerLoaded.Invoke(); });
  rt->Frame();
  EXPECT_TRUE(manager->isBannerLoaded());
  EXPECT_NEAR(wait(), 4, 0.05);
  EXPECT_EQ(manager->retryAttemptBanner(), 2);
}

TEST_F(AdMediationManagerTest, ALoadedBannerShowsOnlyWhileTheGameWantsIt) {
  Start();
  FromAnotherThread([&] { fake->callbacks_.bannerLoaded.Invoke(); });
  // Set after the callback and before the frame, so the manager has to take the banner down while
  // it handles the load.
  fake->bannerVisible = true;  // a service that puts a loaded banner up at once
  rt->Frame();
  EXPECT_FALSE(fake->bannerVisible.load()) << "no banner outside a match";
  bridge->ShowBanner();
  EXPECT_TRUE(fake->bannerVisible.load());
  bridge->HiddenBanner();
  EXPECT_FALSE(fake->bannerVisible.load());
}

TEST_F(AdMediationManagerTest, ImpressionsBecomeAdImpressionAndAttributionEvents) {
  const std::string dir = FreshDataDir("impressions");
  // A fresh folder keeps the journal lines of another run from satisfying the checks.
  Start({dir});
  ImpressionData d;
  d.adNetwork = "net";
  d.adUnit = "rewarded_video";
  d.placement = "DefaultRewardedVideo";
  d.revenue = 0.0125;
  d.allData = R"({"adNetwork":"net","revenue":0.0125})";
  FromAnotherThread([&] { fake->callbacks_.impressionSucceeded.Invoke(d); });
  rt->Frame();
  bool impression = false, attribution = false;
  for (const auto& line : JournalLines(dir)) {
    // Other events may share the journal, so lines are picked by name. The two flags catch an
    // event that was never written, since the checks inside would then simply not run.
    const auto& p = line["params"];
    if (line["name"] == "ad_impression") {
      impression = true;
      EXPECT_EQ(p["ad_platform"], "Vant");
      EXPECT_EQ(p["ad_source"], "net");
      EXPECT_EQ(p["ad_unit_name"], "rewarded_video");
      EXPECT_EQ(p["ad_format"], d.allData);
      EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0125);
      EXPECT_EQ(p["currency"], "USD");
    }
    if (line["name"] == "attribution_ad_revenue") {
      attribution = true;
      EXPECT_EQ(p["source"], "mediation_sdk");
      EXPECT_DOUBLE_EQ(p["revenue"].get<double>(), 0.0125);
      EXPECT_EQ(p["currency"], "USD");
      EXPECT_EQ(p["network"], "net");
      EXPECT_EQ(p["unit"], "rewarded_video");
      EXPECT_EQ(p["placement"], "DefaultRewardedVideo");
    }
  }
  EXPECT_TRUE(impression);
  EXPECT_TRUE(attribution);
}

TEST_F(AdMediationManagerTest, ShowingAFullScreenAdEndsAppOpenAdsOnReturn) {
  Start();
  ASSERT_NE(VelmoraBridge::instance(), nullptr);
  EXPECT_TRUE(VelmoraBridge::instance()->isCanShowAOAWhenBackToGame);
  fake->rewardedReady = true;
  // No close is raised afterwards: the show by itself must clear the flag. Empty actions are
  // accepted.
  ASSERT_TRUE(bridge->ShowRewarAdsVant({}, {}));
  EXPECT_FALSE(VelmoraBridge::instance()->isCanShowAOAWhenBackToGame);
}

}  // namespace
}  // namespace game::test

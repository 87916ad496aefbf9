// The placement rules end to end over the local providers: the interstitial's game-time gate,
// the advertisement switch, rewarded videos watched to their end (their close reported from
// the provider's thread), `--ads empty`, and the full-screen ad swallowing taps.
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/platform/Input.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIRoot.h"
#include "services/AdMediationBridge.h"
#include "services/AdMediationManager.h"
#include "services/AdMediationService.h"
#include "services/AnalyticsJournal.h"
#include "services/LocalAdMediation.h"
#include "services/LocalAdScreen.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Plays the game's part against the local provider, with its real countdowns, loads and ad screen,
// so these tests wait for states instead of raising callbacks.
class AdPlacementTest : public ServicesFixture {
 protected:
  // Unless a test names a folder, its data goes into one named after the test, which keeps
  // JournalCount from counting another test's events.
  void Start(Options o = {}) {
    if (o.dataDir.empty()) o.dataDir = FreshDataDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    dataDir = o.dataDir;
    Make(o);
    services = StartServices();
    bridge = services.bridge;
  }
  AdMediationService& mediation() { return ServiceProviders::Of(*rt).mediation(); }
  LocalAdScreen& screen() { return LocalAdScreen::Of(*rt); }
  // Runs frames until `seconds` of game time since start have passed.
  void RunToGameTime(double seconds) {
    while (rt->time().timeAsDouble() < seconds) rt->Frame();
  }
  // What a mode does at the end of a match.
  bool MatchEnd(int* closes = nullptr) {
    // The pointer is captured by value and used when the ad closes, so the caller's counter must
    // outlive the ad.
    const bool shown = bridge->ShowInterAdsVant([closes] {
      if (closes) ++*closes;
    });
    // Logged just for an ad that was shown, so the journal's count of this event equals the
    // interstitials shown through here.
    if (shown) VelmoraBridge::instance()->LogEvent("player_view_intersitital");
    bridge->HiddenBanner();
    return shown;
  }
  // Reads the file anew at each call, so it sees what has been written so far.
  int JournalCount(const std::string& name) {
    int n = 0;
    std::ifstream in(dataDir + "/" + AnalyticsJournal::kFileName);
    std::string line;
    while (std::getline(in, line))
      if (nlohmann::json::parse(line)["name"] == name) ++n;
    return n;
  }
  std::string dataDir;
  ServiceComponents services;
  AdMediationBridge* bridge = nullptr;
};

TEST_F(AdPlacementTest, TwoMatchEndsThirtySecondsApartShowOnlyTheFirstInterstitial) {
  Start();
  // With an ad ready, the refusal that follows can come only from the time gate, not from a
  // missing ad.
  ASSERT_TRUE(RunUntil([&] { return mediation().IsInterstitialReady(); }));
  EXPECT_FALSE(MatchEnd()) << "no interstitial in the first 45 s of game time";

  RunToGameTime(50);
  int closes = 0;
  ASSERT_TRUE(MatchEnd(&closes));
  const double firstAt = rt->time().timeAsDouble();
  EXPECT_TRUE(screen().showing());
  // Headless: the ad counts its 5 s down and closes by itself; the close action runs once.
  ASSERT_TRUE(RunUntil([&] { return closes > 0; }, 10));
  EXPECT_FALSE(screen().showing());
  // The next ad must be loaded before the second attempt, for the same reason.
  ASSERT_TRUE(RunUntil([&] { return mediation().IsInterstitialReady(); }));

  // The gate counts from the last show: with the first at about 50 seconds, 80 is refused and 95.5
  // is allowed.
  RunToGameTime(firstAt + 30);
  EXPECT_FALSE(MatchEnd()) << "30 s after the last one";
  RunToGameTime(firstAt + 45.5);
  EXPECT_TRUE(MatchEnd());
  // The second show passes no counter, so a value above 1 would mean that the first close action
  // ran again.
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(JournalCount("player_view_intersitital"), 2);
}

TEST_F(AdPlacementTest, TheGateCountsScaledGameTime) {
  Start();
  // At half speed 80 seconds of running are 40 of game time, still under the gate of 45, and 12
  // more bring it to 46. A gate on unscaled time would already open at the first check.
  rt->time().SetTimeScale(0.5f);
  RunSettled(80);  // 40 s of game time
  ASSERT_TRUE(mediation().IsInterstitialReady());
  EXPECT_FALSE(MatchEnd());
  RunSettled(12);  // 46 s
  EXPECT_TRUE(MatchEnd());
}

TEST_F(AdPlacementTest, WithCanShowAdZeroNoInterstitialShowsButBannersAndVideosDo) {
  Start();
  VelmoraBridge::instance()->SetCanShowAd(0);
  ASSERT_TRUE(RunUntil([&] { return mediation().IsInterstitialReady() && mediation().IsRewardedVideoAvailable(); }));
  // Well past the time gate, so that the switch alone can explain the refusals.
  RunToGameTime(100);
  for (int match = 0; match < 3; ++match) {
    bridge->ShowBanner();  // match start
    RunUntil([&] { return screen().bannerVisible(); }, 5);
    EXPECT_TRUE(screen().bannerVisible()) << "banners are not switched off";
    // Each round lasts longer than the 45 seconds between interstitials, so every match end would
    // otherwise be allowed one.
    RunSettled(50);
    EXPECT_FALSE(MatchEnd());
    EXPECT_FALSE(screen().showing());
    EXPECT_FALSE(screen().bannerVisible());
  }
  EXPECT_EQ(JournalCount("player_view_intersitital"), 0);
  EXPECT_TRUE(bridge->ShowRewarAdsVant({}, {}));
}

TEST_F(AdPlacementTest, AWatchedVideoCompletesOnceOnTheMainThreadAfterItsCountdown) {
  Start();
  ASSERT_TRUE(RunUntil([&] { return mediation().IsRewardedVideoAvailable(); }));
  int completed = 0, failed = 0;
  std::thread::id ranOn;
  // Unscaled, because the game clock stands still while the video is up.
  const double shownAt = rt->time().unscaledTimeAsDouble();
  ASSERT_TRUE(bridge->ShowRewarAdsVant(
      [&] {
        ++completed;
        ranOn = std::this_thread::get_id();
      },
      [&] { ++failed; }));
  // Not closable before its 15 s: the close button does nothing.
  RunSettled(10);
  EXPECT_FALSE(screen().canClose());
  // The button is there and takes the tap, but the video must stay up until its countdown ends.
  ASSERT_TRUE(Tap("LocalAds/FullScreen/Chrome/Close"));
  EXPECT_TRUE(screen().showing());
  EXPECT_EQ(completed, 0);
  // Then it closes (by itself, headless) and the reward comes once, on the main thread.
  ASSERT_TRUE(RunUntil([&] { return completed > 0; }, 10));
  EXPECT_GE(rt->time().unscaledTimeAsDouble() - shownAt, 15.0);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  // Leaves time for a second completion to appear if there were one.
  RunSettled(2);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(Logged("rewarded video reward for placement DefaultRewardedVideo"));
  EXPECT_TRUE(RunUntil([&] { return mediation().IsRewardedVideoAvailable(); })) << "the next one loads";
}

TEST_F(AdPlacementTest, ThePlayerClosesTheVideoOnceItMayClose) {
  Start();
  // The settings are a copy, so the change takes effect only once it is set back on the runtime,
  // and that is done before the video is shown.
  ServiceSettings settings = ServiceSettings::Of(*rt);
  settings.localAds.headlessCloseDelay = 30;  // leave the close to the tap
  ServiceSettings::Set(*rt, settings);
  ASSERT_TRUE(RunUntil([&] { return mediation().IsRewardedVideoAvailable(); }));
  int completed = 0;
  ASSERT_TRUE(bridge->ShowRewarAdsVant([&] { ++completed; }, {}));
  // Just past the 15 second countdown, when the close button starts to work.
  RunSettled(15.2);
  ASSERT_TRUE(screen().canClose());
  ASSERT_TRUE(Tap("LocalAds/FullScreen/Chrome/Close"));
  // Completion within 2 seconds, far less than the 30 second delay set above, shows that the tap
  // closed the video and not the headless timer.
  EXPECT_TRUE(RunUntil([&] { return completed == 1; }, 2));
  EXPECT_FALSE(screen().showing());
}

TEST_F(AdPlacementTest, AFullScreenAdSwallowsTapsAndTheBackKeyAndHoldsTheGame) {
  Start();
  auto* root = engine::UIFactory::Root(*rt, "Game");
  int clicks = 0, backs = 0;
  engine::UIFactory::Button(
      root->gameObject(), "Play", "white", {400, 200}, {0, 0}, "Play", [&] { ++clicks; }, 5);
  engine::UIBackHandler::Add(
      root->gameObject(), [&] { ++backs; }, engine::UIBackHandler::Layer::Screen);
  // The key is only queued by the push; the frame is what hands it to the back handlers.
  auto back = [&] {
    rt->input().PushKeyDown(engine::Key::Escape);
    rt->Frame();
  };
  rt->Frame();
  ASSERT_TRUE(Tap("Game/Play"));
  // One tap and, below, one back press before the ad prove that the button and the handler work,
  // so silence under the ad means something.
  ASSERT_EQ(clicks, 1);
  ASSERT_TRUE(RunUntil([&] { return mediation().IsRewardedVideoAvailable(); }));
  // The consent form of the first start may be up too; wait for it to go.
  ASSERT_TRUE(RunUntil([&] { return rt->Find("LocalConsent/Form") == nullptr; }));
  back();
  ASSERT_EQ(backs, 1);
  ASSERT_TRUE(bridge->ShowRewarAdsVant({}, {}));
  rt->Frame();
  ASSERT_TRUE(Tap("Game/Play"));
  EXPECT_EQ(clicks, 1) << "the tap landed on the ad";
  // The clock must not move at all under the ad, so the comparison below is exact, with no
  // tolerance.
  const double gameTime = rt->time().timeAsDouble();
  back();
  rt->RunFor(2);
  EXPECT_EQ(backs, 1) << "the back key does nothing under the ad";
  EXPECT_TRUE(screen().showing());
  EXPECT_EQ(rt->time().timeAsDouble(), gameTime) << "and the game stands still";
  // Twenty seconds cover the 15 second countdown and the automatic close.
  ASSERT_TRUE(RunUntil([&] { return !screen().showing(); }, 20));
  rt->Frame();
  EXPECT_GT(rt->time().timeAsDouble(), gameTime);
  ASSERT_TRUE(Tap("Game/Play"));
  // Two, not three: the tap made under the ad was swallowed and not delivered late.
  EXPECT_EQ(clicks, 2);
  back();
  EXPECT_EQ(backs, 2);
}

TEST_F(AdPlacementTest, WithEmptyFillEveryRewardedPlacementGoesOnWithoutItsReward) {
  Options o;
  o.ads = "empty";
  Start(o);
  // The names serve just as failure messages. The call takes no placement, so these are eleven
  // identical requests, and each must log "Ad not ready".
  const char* placements[] = {"revive",        "gift",          "more coins",   "spin",   "free chest", "shop gold",
                              "shop diamonds", "daily refresh", "daily double", "energy", "today's try"};
  int granted = 0;
  for (const char* placement : placements) {
    RunSettled(3);
    // Both actions raise the same counter, so zero at the end means that neither the reward nor
    // the failure action ran.
    EXPECT_FALSE(bridge->ShowRewarAdsVant([&] { ++granted; }, [&] { ++granted; })) << placement;
  }
  RunSettled(120);  // the game goes on; loads keep failing and backing off
  EXPECT_EQ(granted, 0);
  EXPECT_FALSE(screen().showing());
  // The first three waits of 2, 4 and 8 seconds take 14 seconds, which fits easily into the time
  // run here.
  EXPECT_GE(services.manager->retryAttemptReward(), 3);
  EXPECT_GE(CountLogged("Ad not ready"), 11);
  // Game time is far beyond the 45 second gate by now, so what stops the interstitial is the empty
  // fill.
  EXPECT_FALSE(MatchEnd()) << "no interstitial either";
}

TEST_F(AdPlacementTest, FlakyFillFillsAboutHalfTheLoads) {
  Options o;
  o.ads = "flaky";
  Start(o);
  auto local = std::dynamic_pointer_cast<LocalAdMediation>(ServiceProviders::Of(*rt).mediationShared());
  ASSERT_TRUE(local);
  // Atomic because the provider raises these callbacks from its own thread while the test reads
  // the counters.
  std::atomic<int> filled{0}, failed{0};
  auto& c = local->callbacks();
  auto a = c.interstitialReady.Subscribe([&] { ++filled; });
  auto b = c.interstitialLoadFailed.Subscribe([&](const AdError&) { ++failed; });
  // Take each ready ad off the shelf so that the next load is asked for.
  for (int i = 0; i < 400 && filled + failed < 60; ++i) {
    RunSettled(1);
    if (local->IsInterstitialReady()) {
      // Shown on the provider directly, since the bridge would hold the ads to one every 45
      // seconds.
      local->ShowInterstitial();
      RunUntil([&] { return !screen().showing(); }, 10);
    }
  }
  // The handlers refer to the local counters, so they must be gone before the test returns.
  c.interstitialReady.Unsubscribe(a);
  c.interstitialLoadFailed.Unsubscribe(b);
  ASSERT_GE(filled + failed, 60);
  const double share = static_cast<double>(filled) / (filled + failed);
  // With exactly 60 loads these bounds accept 19 to 41 fills.
  EXPECT_GT(share, 0.3);
  EXPECT_LT(share, 0.7);
}

TEST_F(AdPlacementTest, TheLocalProviderReportsFromItsOwnThread) {
  Start();
  auto local = std::dynamic_pointer_cast<LocalAdMediation>(ServiceProviders::Of(*rt).mediationShared());
  ASSERT_TRUE(local);
  std::atomic<bool> fromMain{false}, heard{false};
  const auto main = std::this_thread::get_id();
  auto id = local->callbacks().rewardedVideoClosed.Subscribe([&] {
    // Stored before heard: once the main thread sees heard set, this value is final.
    fromMain = std::this_thread::get_id() == main;
    heard = true;
  });
  ASSERT_TRUE(RunUntil([&] { return local->IsRewardedVideoAvailable(); }));
  ASSERT_TRUE(bridge->ShowRewarAdsVant({}, {}));
  ASSERT_TRUE(RunUntil([&] { return heard.load(); }, 20));
  local->callbacks().rewardedVideoClosed.Unsubscribe(id);
  EXPECT_FALSE(fromMain.load());
}

TEST_F(AdPlacementTest, TheBannerIsAStripAtTheBottomShownDuringMatchesOnly) {
  Start();
  bridge->ShowBanner();
  // The request may come before the banner has loaded, so it has to be remembered until then.
  ASSERT_TRUE(RunUntil([&] { return screen().bannerVisible(); }, 5)) << "shown once it has loaded";
  engine::GameObject* strip = rt->Find("LocalAds/Banner/Bottom/Strip");
  ASSERT_NE(strip, nullptr);
  auto centre = rt->ui().VirtualCenterOf(*strip);
  ASSERT_TRUE(centre);
  // The origin is the middle of the screen with y upwards, so the strip's centre is at -465, which
  // is 75 units above the lower edge at -540.
  EXPECT_NEAR(centre->y, -540 + 75, 1);
  EXPECT_NEAR(centre->x, 0, 1);
  bridge->HiddenBanner();
  EXPECT_FALSE(screen().bannerVisible());
}

}  // namespace
}  // namespace game::test

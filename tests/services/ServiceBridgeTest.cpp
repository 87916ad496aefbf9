// The bridges' smaller duties: one instance of each component that survives scene loads, the
// store page and cross-promotion links (only web and store addresses ever open), the
// cross-promotion button, and the settings file's validation.
#include <fstream>

#include "FakeMediation.h"
#include "ServicesFixture.h"
#include "engine/core/SceneManager.h"
#include "services/AdMediationBridge.h"
#include "services/AdMediationManager.h"
#include "services/AnalyticsManager.h"
#include "services/GDPRScript.h"
#include "services/LinkOpener.h"
#include "services/LocalLinkOpener.h"
#include "services/MyAppStart.h"
#include "services/PromotionManager.h"
#include "services/ServiceDispatcher.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Checks the service components through their instance pointers, the scene and the log, and the
// link and settings rules through direct calls. The fixture adds nothing of its own, so each of
// its tests calls Make and then StartServices. Tests that follow a link put in a LocalLinkOpener
// afterwards and read the addresses it recorded. The link and settings file tests are plain ones,
// as they need no running game.
class ServiceBridgeTest : public ServicesFixture {};

TEST_F(ServiceBridgeTest, EachComponentIsASingleInstanceThatOutlivesSceneLoads) {
  Make();
  rt->scenes().Register("menu", [](engine::Runtime& r) { r.CreateGameObject("MenuThing"); });
  ServiceComponents first = StartServices();
  AddServiceComponents(*rt);  // a second boot
  rt->Frame();
  EXPECT_EQ(VelmoraBridge::instance(), first.velmora);
  EXPECT_EQ(AdMediationBridge::instance(), first.bridge);
  EXPECT_EQ(AdMediationManager::instance(), first.manager);
  EXPECT_EQ(AnalyticsManager::instance(), first.analytics);
  EXPECT_EQ(GDPRScript::instance(), first.gdpr);
  EXPECT_EQ(rt->FindObjectsOfType<VelmoraBridge>(true).size(), 1u) << "the copies destroyed themselves";
  rt->scenes().LoadScene("menu");
  rt->RunFrames(2);
  EXPECT_NE(rt->Find("MenuThing"), nullptr);
  EXPECT_EQ(VelmoraBridge::instance(), first.velmora);
  EXPECT_NE(rt->Find("AdMediationManager"), nullptr);
  EXPECT_NE(rt->Find("ServiceDispatcher"), nullptr);
  EXPECT_EQ(rt->time().targetFrameRate(), 60);
}

// Each of the eight classes' instance in `r` against what AddServiceComponents made there
// (all null: `r` has none).
void ExpectInstancesOf(engine::Runtime& r, const ServiceComponents& made, const char* which) {
  struct Case {
    const char* name;
    engine::Component* instance;
    engine::Component* made;
  } cases[] = {{"ServiceDispatcher", ServiceDispatcher::instance(r), made.dispatcher},
               {"VelmoraBridge", VelmoraBridge::instance(r), made.velmora},
               {"AdMediationBridge", AdMediationBridge::instance(r), made.bridge},
               {"AdMediationManager", AdMediationManager::instance(r), made.manager},
               {"MyAppStart", MyAppStart::instance(r), made.appStart},
               {"AnalyticsManager", AnalyticsManager::instance(r), made.analytics},
               {"PromotionManager", PromotionManager::instance(r), made.promotion},
               {"GDPRScript", GDPRScript::instance(r), made.gdpr}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.instance, c.made) << which << ": " << c.name;
    if (c.instance) { EXPECT_EQ(&c.instance->runtime(), &r) << which << ": " << c.name; }
  }
}

// A test's runtime and a second one alive beside it (a helper runtime, or the next fixture's
// made before the last one is gone) each keep their own services: a component acting in one
// never reaches the other's, and the one that goes first takes nothing of the other's with it.
TEST_F(ServiceBridgeTest, RuntimesSideBySideKeepTheirOwnServices) {
  Make();
  auto fakeA = std::make_shared<FakeMediation>();
  ServiceProviders::Of(*rt).SetMediation(fakeA);
  const ServiceComponents first = StartServices();
  {
    engine::Runtime other(rt->options());
    auto fakeB = std::make_shared<FakeMediation>();
    ServiceProviders::Of(other).SetMediation(fakeB);
    const ServiceComponents second = AddServiceComponents(other);
    other.Frame();
    ExpectInstancesOf(*rt, first, "first runtime");
    ExpectInstancesOf(other, second, "second runtime");

    // A video shown in the first runtime ends the app-open ads on return there only.
    ASSERT_TRUE(first.bridge->mediationManager);
    first.bridge->mediationManager = nullptr;  // through the instance, not the editor reference
    fakeA->rewardedReady = true;
    ASSERT_TRUE(first.bridge->ShowRewarAdsVant({}, {}));
    EXPECT_FALSE(first.velmora->isCanShowAOAWhenBackToGame);
    EXPECT_TRUE(second.velmora->isCanShowAOAWhenBackToGame) << "the other runtime's bridge was changed";
    EXPECT_EQ(fakeA->rewardedShows.load(), 1);
    EXPECT_EQ(fakeB->rewardedShows.load(), 0);
  }
  ExpectInstancesOf(*rt, first, "first runtime after the second went");
  EXPECT_EQ(VelmoraBridge::instance(), first.velmora) << "the first runtime is the active one again";
}

// A runtime made after another one is gone starts with no instance of any service, and gets
// its own once they are added.
TEST_F(ServiceBridgeTest, ARuntimeMadeAfterAnotherStartsWithoutItsServices) {
  Make();
  StartServices();
  Make();
  ExpectInstancesOf(*rt, ServiceComponents{}, "before its services are added");
  const ServiceComponents mine = StartServices();
  ExpectInstancesOf(*rt, mine, "after");
}

TEST_F(ServiceBridgeTest, RateGameOpensTheStorePageFromTheSettings) {
  Make();
  StartServices();
  auto opener = std::make_shared<LocalLinkOpener>(*rt);
  ServiceProviders::Of(*rt).SetLinks(opener);
  VelmoraBridge::instance()->RateGame();
  ASSERT_EQ(opener->opened().size(), 1u);
  EXPECT_EQ(opener->opened()[0], ServiceSettings::Of(*rt).storeUrl);
  EXPECT_EQ(opener->opened()[0], "https://play.google.com/store/apps/details?id=com.qivo.quorvel");
}

TEST(IsOpenableLink, OpensOnlyWebAndStoreAddresses) {
  // A known scheme is not enough: something has to follow it, and a space or a line break further
  // on refuses the whole address. The address in capitals is refused as well.
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {{"https://play.google.com/store/apps/details?id=a.b", true},
               {"http://example.com/x?y=1&z=2", true},
               {"market://details?id=com.qivo.quorvel", true},
               {"", false},
               {"https://", false},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {"https://x.example/a b", false},
               {"https://x.example/$(id)", true},  // harmless: it never reaches a shell
               {"https://x.example/\"; rm -rf ~", false},
               {"https://x.example/\nnext", false},
               {"/usr/bin/xdg-open", false},
               {"HTTPS://X.EXAMPLE", false}};
  for (const auto& c : cases) EXPECT_EQ(IsOpenableLink(c.url), c.ok) << c.url;
}

TEST_F(ServiceBridgeTest, TheCrossPromotionButtonShowsInItsCornerOnlyWhenAskedAndOpensItsLink) {
  Make();
  ServiceComponents c = StartServices();
  auto opener = std::make_shared<LocalLinkOpener>(*rt);
  ServiceProviders::Of(*rt).SetLinks(opener);
  PromotionManager* promo = c.promotion;
  // Let the start's remote configuration (no promotion in it) and consent form be done first.
  ASSERT_TRUE(RunUntil([&] { return Logged("Remote data loaded and ready"); }, 5));
  ASSERT_TRUE(RunUntil([&] { return rt->Find("LocalConsent/Form") == nullptr; }));
  const float side = 0.15f * rt->screenWidth();  // 192 px of 1280: 288 virtual pixels of 1080 at 720
  promo->SetData("https://x.example/other-game", "sprite:bow3", {side, side}, CrossPromotionPosition::BottomLeft);
  ASSERT_TRUE(RunUntil([&] { return promo->TextureLoaded == "bow3"; }, 2));
  rt->RunFrames(2);
  EXPECT_FALSE(promo->buttonVisible());
  VelmoraBridge::instance()->ShowPromotion();
  rt->Frame();
  ASSERT_TRUE(promo->buttonVisible());
  engine::GameObject* button = rt->Find("CrossPromotion/Panel/Button");
  ASSERT_NE(button, nullptr);
  const engine::Vector2 v = rt->ui().virtualSize();
  auto centre = rt->ui().VirtualCenterOf(*button);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, -v.x / 2 + 144, 1);
  EXPECT_NEAR(centre->y, -v.y / 2 + 144, 1);
  ASSERT_TRUE(Tap("CrossPromotion/Panel/Button"));
  ASSERT_EQ(opener->opened().size(), 1u);
  EXPECT_EQ(opener->opened()[0], "https://x.example/other-game");
  EXPECT_TRUE(Logged("\"name\":\"click_cross_promotion\""));
  VelmoraBridge::instance()->SetCrosspromotionPosition(CrossPromotionPosition::TopRight);
  rt->Frame();
  centre = rt->ui().VirtualCenterOf(*button);
  EXPECT_NEAR(centre->x, v.x / 2 - 144, 1);
  EXPECT_NEAR(centre->y, v.y / 2 - 144, 1);
  VelmoraBridge::instance()->HidePromotion();
  rt->Frame();
  EXPECT_FALSE(promo->buttonVisible());
}

TEST_F(ServiceBridgeTest, AnOfflinePictureLeavesTheButtonOff) {
  Make();
  ServiceComponents c = StartServices();
  c.promotion->SetData("https://x.example/g", "https://x.example/g.png", {100, 100}, CrossPromotionPosition::TopLeft);
  c.promotion->ShowPromotion();
  // A second of frames gives the picture's load time to fail. The button was asked for, yet it
  // stays off without a picture.
  rt->RunFor(1);
  EXPECT_TRUE(Logged("no network connection"));
  EXPECT_FALSE(c.promotion->buttonVisible());
}

TEST(ServiceSettingsFile, TheGamesFileLoadsAndBrokenEntriesAreNamed) {
  ServiceSettings s;
  std::string error;
  ASSERT_TRUE(ServiceSettings::LoadFile(kContentDir + "/services.json", s, error)) << error;
  EXPECT_EQ(s.startupAppKey.size(), 8u);
  EXPECT_EQ(s.mediationAppKey.size(), 9u);
  // Searching backwards from position 0 can match only at the very start, so this tests for the
  // prefix.
  EXPECT_EQ(s.appOpenAdUnitId.rfind("ca-app-pub-", 0), 0u);

  // Each text breaks a single rule, such as a wrong type, a wrong length, a range whose end lies
  // before its start or a negative duration. The message has to name the entry with its section,
  // so that whoever edits the file can find it.
  struct Case {
    const char* text;
    const char* names;  // what the message must name
  } cases[] = {{"[1, 2]", "not a JSON object"},
               {"{ \"storeUrl\": 5 }", "\"storeUrl\" must be a text"},
               {"{ \"mediation\": { \"appKey\": \"12345678\" } }", "\"mediation.appKey\" must be 9 hexadecimal"},
               {"{ \"mediation\": { \"startupAppKey\": \"zzzzzzzz\" } }", "\"mediation.startupAppKey\""},
               {"{ \"localAds\": { \"loadSeconds\": [2, 1] } }", "\"localAds.loadSeconds\""},
               {"{ \"localAds\": { \"rewardedSeconds\": -1 } }", "\"localAds.rewardedSeconds\""},
               {"{ \"consent\": { \"test\": \"yes\" } }", "\"consent.test\" must be true or false"},
               {"{ \"localRemoteConfig\": { \"throttleFetches\": 1.5 } }", "\"localRemoteConfig.throttleFetches\""}};
  const std::string path = FreshDataDir("settings") + "/services.json";
  for (const auto& c : cases) {
    {
      // Each case overwrites the same file, and the block closes it so that LoadFile reads the
      // complete text.
      std::ofstream out(path, std::ios::trunc);
      out << c.text;
    }
    ServiceSettings t;
    // The marker shows whether a failed load has already written into the caller's settings.
    t.storeUrl = "kept";
    std::string e;
    EXPECT_FALSE(ServiceSettings::LoadFile(path, t, e)) << c.text;
    EXPECT_NE(e.find(c.names), std::string::npos) << e;
    EXPECT_NE(e.find("services.json"), std::string::npos) << e;
    EXPECT_EQ(t.storeUrl, "kept") << "a broken file changes nothing";
  }
}

}  // namespace
}  // namespace game::test

// The consent flow over the local consent service: the first start asks (and PORS is true),
// the answer is kept for later starts, the choices can be changed through the form, the
// privacy options form opens from settings, and outside the consent region nothing is asked.
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "services/GDPRScript.h"
#include "services/LocalConsent.h"
#include "services/LocalConsentPanel.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"
#include "services/VelmoraBridge.h"

namespace game::test {
namespace {

// Runs the consent flow from service start to the stored answer, with the region and the form's
// self-answer delay set for each test. Start puts those settings in place between making the
// runtime and starting the services, because the flow begins with the services. Tests then wait
// for the form, tap it or let it answer itself, and take ShowGDPRPopupDone as the sign that the
// flow is over. Calling Start again on the same folder acts as a later launch, since the answer
// file is what carries over.
class ConsentTest : public ServicesFixture {
 protected:
  void Start(const std::string& dir, const std::string& region = "EEA", float answerSeconds = 2) {
    Options o;
    o.dataDir = dir;
    Make(o);
    ServiceSettings s = ServiceSettings::Of(*rt);
    s.localConsent.region = region;
    s.localConsent.headlessAnswerSeconds = answerSeconds;
    ServiceSettings::Set(*rt, s);
    services = StartServices();
  }
  bool FormUp() { return rt->Find("LocalConsent/Form") != nullptr; }
  nlohmann::json Stored(const std::string& dir) {
    std::ifstream in(dir + "/" + LocalConsent::kFileName);
    // A damaged file gives a discarded value here and no parse exception.
    return nlohmann::json::parse(in, nullptr, false);
  }
  ServiceComponents services;
};

TEST_F(ConsentTest, TheFirstStartAsksAndALaterStartDoesNot) {
  const std::string dir = FreshDataDir("consent-first");
  Start(dir);
  EXPECT_TRUE(Logged("GDPR require"));
  EXPECT_TRUE(VelmoraBridge::instance()->PORS);
  ASSERT_TRUE(RunUntil([&] { return FormUp(); }, 2));
  // The form is up and the flow is not yet done, so the flag follows the answer and not the
  // opening of the form.
  EXPECT_FALSE(services.gdpr->ShowGDPRPopupDone);
  // Headless: the form accepts by itself after its 2 s.
  ASSERT_TRUE(RunUntil([&] { return services.gdpr->ShowGDPRPopupDone; }, 4));
  EXPECT_FALSE(FormUp());
  EXPECT_EQ(Stored(dir)["answered"], true);

  Start(dir);
  EXPECT_TRUE(VelmoraBridge::instance()->PORS) << "the privacy options entry stays";
  // The limit of 1 is shorter than the form's 2 s delay, so a form that opened and accepted by
  // itself would be too late to pass.
  ASSERT_TRUE(RunUntil([&] { return services.gdpr->ShowGDPRPopupDone; }, 1));
  EXPECT_FALSE(FormUp()) << "answered before";
}

TEST_F(ConsentTest, ThePlayerManagesTheChoicesByTapping) {
  const std::string dir = FreshDataDir("consent-manage");
  // 600 s keeps the form from answering itself while the test is still tapping.
  Start(dir, "EEA", 600);
  ASSERT_TRUE(RunUntil([&] { return FormUp(); }, 2));
  ASSERT_TRUE(Tap("LocalConsent/Form/Card/Consent/Manage"));
  EXPECT_TRUE(LocalConsentPanel::Of(*rt).showingOptions());
  ASSERT_TRUE(Tap("LocalConsent/Form/Card/Options/Ads/Switch"));
  ASSERT_TRUE(Tap("LocalConsent/Form/Card/Options/Confirm"));
  ASSERT_TRUE(RunUntil([&] { return services.gdpr->ShowGDPRPopupDone; }, 1));
  const auto stored = Stored(dir);
  // One tap turned this off, so the switch starts on; measurement was not touched and keeps its
  // default of true.
  EXPECT_EQ(stored["personalisedAds"], false);
  EXPECT_EQ(stored["measurement"], true);
}

TEST_F(ConsentTest, ThePrivacyOptionsFormOpensFromSettingsAndReportsItsDismissal) {
  const std::string dir = FreshDataDir("consent-options");
  Start(dir, "EEA", 600);
  ASSERT_TRUE(RunUntil([&] { return FormUp(); }, 2));
  // The first question has to be answered before the options form can be tested as a separate
  // visit from settings.
  ASSERT_TRUE(Tap("LocalConsent/Form/Card/Consent/Accept"));
  ASSERT_TRUE(RunUntil([&] { return services.gdpr->ShowGDPRPopupDone; }, 1));

  int dismissed = 0;
  // Starts as true so that the check for false below holds only if the callback ran and carried no
  // error.
  bool hadError = true;
  services.gdpr->ShowPrivacyOptionsForm([&](const std::optional<FormError>& e) {
    ++dismissed;
    hadError = e.has_value();
  });
  EXPECT_TRUE(Logged("Showing privacy options form."));
  rt->Frame();
  ASSERT_TRUE(FormUp());
  EXPECT_TRUE(LocalConsentPanel::Of(*rt).showingOptions()) << "straight to the choices";
  ASSERT_TRUE(Tap("LocalConsent/Form/Card/Options/Measurement/Switch"));
  ASSERT_TRUE(Tap("LocalConsent/Form/Card/Options/Confirm"));
  rt->RunFrames(2);
  // Counted rather than flagged, so a dismissal reported twice would fail as well.
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(hadError);
  EXPECT_EQ(Stored(dir)["measurement"], false);

  // The bridge's entry point opens the same form.
  VelmoraBridge::instance()->ShowPrivacyOptionsForm();
  rt->Frame();
  EXPECT_TRUE(FormUp());
}

TEST_F(ConsentTest, OutsideTheConsentRegionNothingIsAskedAndTheOptionsFormFails) {
  Start(FreshDataDir("consent-elsewhere"), "other");
  EXPECT_TRUE(Logged("Not GDPR require"));
  EXPECT_FALSE(VelmoraBridge::instance()->PORS);
  // The flow still reports itself done when there is nothing to ask, so whatever waits for this
  // flag is not held up outside the region.
  ASSERT_TRUE(RunUntil([&] { return services.gdpr->ShowGDPRPopupDone; }, 2));
  EXPECT_FALSE(FormUp());
  std::optional<FormError> error;
  // Copied out of the callback, because the message is needed later for the log check.
  services.gdpr->ShowPrivacyOptionsForm([&](const std::optional<FormError>& e) { error = e; });
  rt->RunFrames(2);
  // An assert and not an expect, since the next line reads through the optional.
  ASSERT_TRUE(error.has_value());
  EXPECT_TRUE(Logged("Error showing privacy options form with error: " + error->message));
  EXPECT_FALSE(FormUp());
}

TEST_F(ConsentTest, ADamagedAnswerFileAsksAgain) {
  const std::string dir = FreshDataDir("consent-damaged");
  {
    std::ofstream out(dir + "/" + LocalConsent::kFileName);
    // Cut off in the middle of "true", so the file is not valid JSON and holds no usable answer.
    out << "{ \"answered\": tr";
  }
  Start(dir);
  EXPECT_TRUE(Logged("consent will be asked again"));
  // An unreadable answer counts as none: the form comes up as on a first start.
  EXPECT_TRUE(RunUntil([&] { return FormUp(); }, 2));
}

}  // namespace
}  // namespace game::test

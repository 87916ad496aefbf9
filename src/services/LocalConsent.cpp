/*
 * Keeps the player's consent choices in a file in the data directory and answers consent queries
 * from them. An earlier answer is loaded on construction; the info update then settles whether the
 * region needs consent, and the status combines the two. The forms are shown by a panel, whose
 * answer updates the state and the file before the caller hears of it. Replies that need no form
 * wait in a queue that Tick runs, so without regular Tick calls they do not arrive.
 */
#include "services/LocalConsent.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/SessionRecord.h"
#include "services/LocalConsentPanel.h"
#include "services/ServiceSettings.h"

namespace game {

LocalConsent::LocalConsent(engine::Runtime& rt) : rt_(rt) { Load(); }

// The debug flag of the last info update puts the player in the region whatever the settings say.
bool LocalConsent::InRegion() const { return debugRegion_ || ServiceSettings::Of(rt_).localConsent.region == "EEA"; }

ConsentStatus LocalConsent::consentStatus() const {
  // Before the info update a saved answer already counts, so a returning player can get ads at
  // once. After it the region decides first: outside it the status is NotRequired, even with a
  // saved answer.
  if (!requested_) return answered_ ? ConsentStatus::Obtained : ConsentStatus::Unknown;
  if (!InRegion()) return ConsentStatus::NotRequired;
  return answered_ ? ConsentStatus::Obtained : ConsentStatus::Required;
}

bool LocalConsent::CanRequestAds() const {
  const ConsentStatus s = consentStatus();
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

void LocalConsent::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, FormDone done) {
  requested_ = true;
  debugRegion_ = parameters.debug;
  // What decides the requirement (the region) is known locally at once.
  privacy_ = InRegion() ? PrivacyOptionsRequirementStatus::Required : PrivacyOptionsRequirementStatus::NotRequired;
  // Unscaled time lets the reply arrive while the game is paused. The status has already changed
  // by then.
  later_.At(rt_.time().unscaledTimeAsDouble() + 0.1, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

void LocalConsent::LoadAndShowConsentFormIfRequired(FormDone done) {
  if (consentStatus() != ConsentStatus::Required) {
    // Due at once but still queued, so the callback runs from Tick like the other replies.
    later_.At(rt_.time().unscaledTimeAsDouble(), [done = std::move(done)] {
      if (done) done(std::nullopt);
    });
    return;
  }
  ShowForm(false, std::move(done));
}

void LocalConsent::ShowPrivacyOptionsForm(FormDone done) {
  std::optional<FormError> error;
  if (privacy_ != PrivacyOptionsRequirementStatus::Required)
    error = FormError{1, "Privacy options form is not required."};
  else if (formShowing_)
    error = FormError{2, "A consent form is already showing."};
  if (error) {
    later_.At(rt_.time().unscaledTimeAsDouble(), [done = std::move(done), error] {
      if (done) done(error);
    });
    return;
  }
  ShowForm(true, std::move(done));
}

void LocalConsent::ShowForm(bool privacyOptions, FormDone done) {
  formShowing_ = true;
  // The panel may hold this callback longer than the service lives; in that case the answer is
  // dropped and done is not called.
  std::weak_ptr<LocalConsent> self = weak_from_this();
  LocalConsentPanel::Of(rt_).Show(privacyOptions, choices_, [self, done = std::move(done)](ConsentChoices answer) {
    auto me = self.lock();
    if (!me) return;
    me->Answer(answer);
    if (done) done(std::nullopt);
  });
}

void LocalConsent::Answer(const ConsentChoices& answer) {
  // Cleared before done runs, so the callback may open the privacy form again.
  formShowing_ = false;
  choices_ = answer;
  answered_ = true;
  Save();
  rt_.Service<engine::SessionRecord>().Answer("consent", std::string("personalised ads ") +
                                                             (answer.personalisedAds ? "on" : "off") +
                                                             ", measurement " + (answer.measurement ? "on" : "off"));
  rt_.logger().info("consent: answered (personalised ads {}, measurement {})", answer.personalisedAds ? "on" : "off",
                    answer.measurement ? "on" : "off");
}

void LocalConsent::Tick() { later_.Run(rt_.time().unscaledTimeAsDouble()); }

void LocalConsent::Load() {
  if (rt_.dataDir().empty()) return;
  const auto path = std::filesystem::path(rt_.dataDir()) / kFileName;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  // Parsing without exceptions: broken text gives a discarded value, which the next test catches.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.value("answered", false)) {
    // A damaged answer counts as none: the player is asked again.
    rt_.logger().warn("consent: {} is unreadable; consent will be asked again", path.string());
    return;
  }
  answered_ = true;
  // A missing choice counts as on.
  choices_.personalisedAds = j.value("personalisedAds", true);
  choices_.measurement = j.value("measurement", true);
}

void LocalConsent::Save() {
  if (rt_.dataDir().empty()) return;
  const auto dir = std::filesystem::path(rt_.dataDir());
  const auto path = dir / kFileName;
  const auto temp = dir / (std::string(kFileName) + ".tmp");
  nlohmann::json j = {
      {"answered", answered_}, {"personalisedAds", choices_.personalisedAds}, {"measurement", choices_.measurement}};
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << j.dump(2) << '\n';
    // Flushed before the test, so that a failed write is noticed while the old file is still in
    // place.
    out.flush();
    if (!out) {
      rt_.logger().error("consent: cannot write {}", temp.string());
      return;
    }
  }
  // Renamed only after the block above has closed the stream, so the real file is replaced by a
  // complete one.
  std::filesystem::rename(temp, path, ec);
  if (ec) rt_.logger().error("consent: cannot replace {}: {}", path.string(), ec.message());
}

}  // namespace game

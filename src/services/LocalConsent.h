#pragma once
// Local stand-in for the privacy consent service, with forms of its own (LocalConsentPanel).
// The device counts as being in the consent region when the settings say so
// (localConsent.region "EEA", the default) or the request asks for the debug settings: then
// consent is required until the player answers the consent form, and a privacy options entry
// must be offered (Required) from the first start on. The answer is kept in
// <data-dir>/consent.json (written whole to a new file and renamed over the old, so a crash
// keeps either answer); without a data folder it lasts for the run.
#include <memory>
#include <string>

#include "services/ConsentService.h"
#include "services/DeferredCalls.h"

namespace engine {
class Runtime;
}

namespace game {

struct ConsentChoices {
  bool personalisedAds = true;
  bool measurement = true;
};

class LocalConsent final : public ConsentService, public std::enable_shared_from_this<LocalConsent> {
 public:
  explicit LocalConsent(engine::Runtime& rt);
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, FormDone done) override;
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override { return privacy_; }
  ConsentStatus consentStatus() const override;
  bool CanRequestAds() const override;
  void LoadAndShowConsentFormIfRequired(FormDone done) override;
  void ShowPrivacyOptionsForm(FormDone done) override;
  void Tick() override;

  const ConsentChoices& choices() const { return choices_; }
  bool answered() const { return answered_; }

  static constexpr const char* kFileName = "consent.json";

 private:
  void Load();
  void Save();
  bool InRegion() const;
  void ShowForm(bool privacyOptions, FormDone done);
  void Answer(const ConsentChoices& answer);

  engine::Runtime& rt_;  // owner
  DeferredCalls later_;
  PrivacyOptionsRequirementStatus privacy_ = PrivacyOptionsRequirementStatus::Unknown;
  bool requested_ = false;
  bool debugRegion_ = false;
  bool answered_ = false;
  bool formShowing_ = false;
  ConsentChoices choices_;
};

}  // namespace game

#pragma once
// The privacy consent service: consent information for this device, the consent form and the
// privacy options form. `LocalConsent` stands in for it with forms of its own.
// Main thread only; every `done` runs on a later frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

enum class PrivacyOptionsRequirementStatus : std::uint8_t { Unknown, NotRequired, Required };
enum class ConsentStatus : std::uint8_t { Unknown, NotRequired, Required, Obtained };

struct ConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;
  // Debug settings: act as if the device were in the consent region; ids of the test devices.
  bool debug = false;
  std::vector<std::string> testDeviceIds;
};

struct FormError {
  int code = 0;
  std::string message;
};

using FormDone = std::function<void(const std::optional<FormError>& error)>;

class ConsentService {
 public:
  virtual ~ConsentService() = default;
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, FormDone done) = 0;
  // Known as soon as the request was made (from what is stored), updated when it answers.
  virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
  virtual ConsentStatus consentStatus() const = 0;
  // Ads may be requested (consent obtained or not required).
  virtual bool CanRequestAds() const = 0;
  // Shows the consent form when consent is required and not yet given; `done` runs once the
  // form was answered (or at once when none was needed).
  virtual void LoadAndShowConsentFormIfRequired(FormDone done) = 0;
  // Shows the privacy options form; `done` runs once it is dismissed.
  virtual void ShowPrivacyOptionsForm(FormDone done) = 0;
  virtual void Tick() {}
};

}  // namespace game

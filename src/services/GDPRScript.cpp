/*
 * Takes the player through privacy consent and opens the privacy options form on request, both by
 * way of the runtime's consent service. StartConsentFlow asks for fresh information and copies the
 * privacy-options requirement to VelmoraBridge; the service's answer then goes through
 * OnConsentInfoUpdated to the consent form. An error on either step is logged and still ends with
 * ShowGDPRPopupDone set, so a failure does not leave the flag waiting.
 */
#include "services/GDPRScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Singleton.h"
#include "services/ServiceProviders.h"
#include "services/ServiceSettings.h"
#include "services/VelmoraBridge.h"

namespace game {

GDPRScript* GDPRScript::instance() { return engine::SingletonInstance<GDPRScript>(); }
GDPRScript* GDPRScript::instance(engine::Runtime& rt) { return engine::SingletonInstance<GDPRScript>(rt); }

void GDPRScript::Awake() {
  // A duplicate destroys its own object and stops here, before it could be made persistent.
  if (!engine::ClaimSingleton(this)) {
    runtime().Destroy(&gameObject());
    return;
  }
  runtime().DontDestroyOnLoad(&gameObject());
  test = ServiceSettings::Of(runtime()).consentTest;
}

void GDPRScript::OnDestroy() {}

void GDPRScript::StartConsentFlow() {
  ConsentService& consent = ServiceProviders::Of(runtime()).consent();
  ConsentRequestParameters params;
  params.tagForUnderAgeOfConsent = false;
  params.debug = test;
  if (test) params.testDeviceIds = ServiceSettings::Of(runtime()).consentTestDeviceIds;
  // The answer comes on a later frame, when this component may be gone; the Ref then yields null,
  // where a captured `this` would dangle.
  engine::Ref<GDPRScript> self(this);
  consent.RequestConsentInfoUpdate(params, [self](const std::optional<FormError>& error) {
    if (GDPRScript* me = self.get()) me->OnConsentInfoUpdated(error);
  });
  // Read once, straight after the request; the later answer does not refresh PORS.
  const bool required = consent.privacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required;
  runtime().logger().info(required ? "GDPR require" : "Not GDPR require");
  if (VelmoraBridge* bridge = VelmoraBridge::instance(runtime())) bridge->PORS = required;
}

engine::Coroutine GDPRScript::MarkDoneNextFrame() {
  co_await engine::NextFrame{};
  ShowGDPRPopupDone = true;
}

void GDPRScript::OnConsentInfoUpdated(const std::optional<FormError>& error) {
  if (error) {
    runtime().logger().error("consent information not updated: {}", error->message);
    StartCoroutine(MarkDoneNextFrame());
    return;
  }
  engine::Ref<GDPRScript> self(this);
  ServiceProviders::Of(runtime()).consent().LoadAndShowConsentFormIfRequired([self](const std::optional<FormError>& e) {
    GDPRScript* me = self.get();
    if (!me) return;
    if (e) me->runtime().logger().error("consent form: {}", e->message);
    me->ShowGDPRPopupDone = true;
  });
}

void GDPRScript::ShowPrivacyOptionsForm(std::function<void(const std::optional<FormError>&)> onDismissed) {
  runtime().logger().info("Showing privacy options form.");
  engine::Ref<GDPRScript> self(this);
  ServiceProviders::Of(runtime()).consent().ShowPrivacyOptionsForm(
      [self, onDismissed = std::move(onDismissed)](const std::optional<FormError>& error) {
        if (GDPRScript* me = self.get(); me && error)
          me->runtime().logger().error("Error showing privacy options form with error: {}", error->message);
        // Runs even if the component has gone meanwhile; only the error log depends on it.
        if (onDismissed) onDismissed(error);
      });
}

}  // namespace game

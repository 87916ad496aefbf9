#pragma once
// The privacy consent flow. A component of the first scene (singleton `instance()`,
// persistent), started by VelmoraBridge::Start. Main thread only.
//
// StartConsentFlow: asks the consent service for fresh consent information (not tagged as
// under the age of consent; `test` uses the service's debug settings); right after the request
// sets VelmoraBridge::PORS from the privacy-options requirement ("GDPR require" /
// "Not GDPR require" in the log); when the information arrives, shows the consent form if one
// is required, then sets ShowGDPRPopupDone (on an error: logs it and sets it on the next frame).
//
// The settings screen's privacy options button calls ShowPrivacyOptionsForm, which writes
// "Showing privacy options form." and, when the form reports an error on dismissal,
// "Error showing privacy options form with error: <message>" (the caller logs nothing itself).
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "services/ConsentService.h"

namespace engine {
class Runtime;
}

namespace game {

class GDPRScript : public engine::Component {
 public:
  // The live instance of the active runtime, or of `rt`; null when there is none.
  static GDPRScript* instance();
  static GDPRScript* instance(engine::Runtime& rt);

  bool ShowGDPRPopupDone = false;
  bool test = false;  // editor data: the consent service's debug settings (services.json consent.test)

  void StartConsentFlow();
  // `onDismissed` (optional) runs once the form is gone, with its error if any.
  void ShowPrivacyOptionsForm(std::function<void(const std::optional<FormError>&)> onDismissed = {});

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnConsentInfoUpdated(const std::optional<FormError>& error);
  engine::Coroutine MarkDoneNextFrame();
};

}  // namespace game

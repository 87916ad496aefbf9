#pragma once
// The local consent service's forms, built with the UI toolkit on a persistent object
// "LocalConsent" (LocalConsentPanel::Of creates it). Both draw in the overlay pass above the
// game and its ads and swallow every tap while up.
//
//   consent form          what the data is used for; "Consent" accepts all, "Manage options"
//                         opens the choices
//   choices / privacy     a switch each for personalised ads and for measurement; "Confirm
//   options form          choices" keeps them, "Accept all" turns both on
//
// Headless runs answer by themselves after `headlessAnswerSeconds` (the consent form with
// "Consent", the options with "Confirm choices"), so unattended runs are never held.
//
// Object paths for scripts: "LocalConsent/Form/Card/Consent/Accept",
// ".../Consent/Manage", ".../Options/Confirm", ".../Options/AcceptAll",
// ".../Options/Ads/Switch", ".../Options/Measurement/Switch".
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/LocalConsent.h"

namespace engine {
class Runtime;
class GameObject;
class UISprite;
}  // namespace engine

namespace game {

class LocalConsentPanel : public engine::Component {
 public:
  static LocalConsentPanel& Of(engine::Runtime& rt);

  // Shows the consent form (or the privacy options form); `onAnswered` runs once with the
  // choices when the player confirms. Replaces a form that is up (its answer is dropped).
  void Show(bool privacyOptions, ConsentChoices current, std::function<void(ConsentChoices)> onAnswered);
  bool showing() const;
  bool showingOptions() const;

  // The buttons.
  void AcceptAll();
  void ManageOptions();
  void ConfirmChoices();
  void ToggleAds();
  void ToggleMeasurement();
  // The back key: the privacy options close with the choices they were opened with; the
  // first consent form goes back from its choices to its first page, and otherwise waits for
  // an answer (nothing may run before the player has answered).
  void Back();
  const ConsentChoices& choices() const { return choices_; }

  void Update() override;

 private:
  void Build(bool privacyOptions);
  void BuildConsentView(engine::GameObject& card);
  void BuildOptionsView(engine::GameObject& card, bool privacyOptions);
  void RefreshSwitches();
  void Answer();

  ConsentChoices choices_;
  ConsentChoices shownWith_;
  bool privacyOptions_ = false;
  std::function<void(ConsentChoices)> onAnswered_;
  double shownFor_ = 0;
  engine::Ref<engine::GameObject> form_;
  engine::Ref<engine::GameObject> consentView_;
  engine::Ref<engine::GameObject> optionsView_;
  engine::Ref<engine::UISprite> adsTrack_, adsKnob_, measureTrack_, measureKnob_;
};

}  // namespace game

/*
 * Asks the player for consent on a card over the whole screen and hands the resulting choices to
 * one callback. Show stores the current choices and the callback, then Build makes a page with the
 * explanation and a page with the switches and leaves one of them active. The buttons, the back
 * key and the headless timer in Update work on the same choices_, and a finished form goes through
 * Answer, which takes the card down before it runs the callback. form_ tells whether a form is up,
 * so a second answer finds it empty and does nothing.
 */
#include "services/LocalConsentPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"
#include "services/LocalAdArt.h"
#include "services/LocalUIKit.h"
#include "services/ServiceSettings.h"

namespace game {

using namespace engine;

namespace {

constexpr int kFormPanelDepth = 1100;  // above the local ads (1000)

// Kept as a service of the runtime, so each runtime has a panel of its own and finds it again
// across scenes.
struct PanelHandle {
  Ref<LocalConsentPanel> panel;
};

const Color kWhite{1, 1, 1, 1};
const Color kLine{0.88f, 0.89f, 0.92f, 1};
const Color kOff{0.74f, 0.76f, 0.80f, 1};

}  // namespace

// Returns the panel the handle refers to. On the first call, or once that reference has gone
// empty, it registers the art the forms draw with and builds a new persistent root.
LocalConsentPanel& LocalConsentPanel::Of(Runtime& rt) {
  auto& handle = rt.Service<PanelHandle>();
  if (LocalConsentPanel* p = handle.panel.get()) return *p;
  LocalAdArt::Register(rt.sprites());
  UIRoot* root = UIFactory::Root(rt, "LocalConsent");
  rt.DontDestroyOnLoad(&root->gameObject());
  auto* panel = root->gameObject().AddComponent<LocalConsentPanel>();
  handle.panel = panel;
  return *panel;
}

// The fields must be set before Build, which ends in RefreshSwitches and so reads choices_.
// shownWith_ keeps an untouched copy for Back, since the switches write straight into choices_.
void LocalConsentPanel::Show(bool privacyOptions, ConsentChoices current,
                             std::function<void(ConsentChoices)> onAnswered) {
  choices_ = current;
  shownWith_ = current;
  privacyOptions_ = privacyOptions;
  onAnswered_ = std::move(onAnswered);
  shownFor_ = 0;
  Build(privacyOptions);
}

bool LocalConsentPanel::showing() const { return static_cast<bool>(form_); }

bool LocalConsentPanel::showingOptions() const {
  GameObject* v = optionsView_.get();
  return v && v->activeSelf();
}

void LocalConsentPanel::AcceptAll() {
  choices_ = ConsentChoices{true, true};
  Answer();
}

// Flips between the two pages Build already made. shownFor_ starts again, so a headless run gives
// the choices page its full waiting time too.
void LocalConsentPanel::ManageOptions() {
  if (GameObject* v = consentView_.get()) v->SetActive(false);
  if (GameObject* v = optionsView_.get()) v->SetActive(true);
  shownFor_ = 0;
}

void LocalConsentPanel::ConfirmChoices() { Answer(); }

void LocalConsentPanel::Back() {
  if (!form_) return;
  // The callback still runs here, with the choices given to Show: opened with ads off, switched on
  // and then closed by the back key, the form reports ads off.
  if (privacyOptions_) {
    choices_ = shownWith_;
    Answer();
    return;
  }
  if (showingOptions()) {
    if (GameObject* v = optionsView_.get()) v->SetActive(false);
    if (GameObject* v = consentView_.get()) v->SetActive(true);
    shownFor_ = 0;
  }
}

void LocalConsentPanel::ToggleAds() {
  choices_.personalisedAds = !choices_.personalisedAds;
  RefreshSwitches();
}

void LocalConsentPanel::ToggleMeasurement() {
  choices_.measurement = !choices_.measurement;
  RefreshSwitches();
}

void LocalConsentPanel::Answer() {
  if (!form_) return;
  // Destroy rather than DestroyImmediate, because this can run inside a button of the form being
  // removed.
  if (GameObject* f = form_.get()) runtime().Destroy(f);
  form_.Reset();
  // Moved out before the call: the callback may open another form through Show, and clearing
  // onAnswered_ afterwards would wipe the new form's callback.
  auto done = std::move(onAnswered_);
  onAnswered_ = nullptr;
  if (done) done(choices_);
}

void LocalConsentPanel::Update() {
  if (!form_ || !runtime().headless()) return;
  // Unscaled time, so a game paused through its time scale still gets its answer.
  shownFor_ += runtime().time().unscaledDeltaTime();
  if (shownFor_ < ServiceSettings::Of(runtime()).localConsent.headlessAnswerSeconds) return;
  if (showingOptions())
    ConfirmChoices();
  else
    AcceptAll();
}

void LocalConsentPanel::RefreshSwitches() {
  auto set = [](UISprite* track, UISprite* knob, bool on) {
    if (track) track->SetColor(on ? LocalAdArt::kBlue : kOff);
    // The knob is 52 wide on a 110 wide track: at x 26 its edge reaches 52 of 55, which leaves a
    // margin of 3 at either end.
    if (knob) knob->gameObject().transform().SetLocalPosition({on ? 26.f : -26.f, 0, 0});
  };
  set(adsTrack_.get(), adsKnob_.get(), choices_.personalisedAds);
  set(measureTrack_.get(), measureKnob_.get(), choices_.measurement);
}

void LocalConsentPanel::Build(bool privacyOptions) {
  Runtime& rt = runtime();
  if (GameObject* old = form_.get()) rt.DestroyImmediate(old);
  rt.BeginBatch();
  LocalUIKit kit(rt);
  UIPanel* panel = UIFactory::Panel(gameObject(), "Form", kFormPanelDepth);
  panel->overlay = true;
  GameObject& p = panel->gameObject();
  form_ = &p;
  Ref<LocalConsentPanel> self(this);
  UIBackHandler::Add(
      p,
      [self] {
        if (self) self->Back();
      },
      UIBackHandler::Layer::Blocking);
  kit.Blocker(p);
  kit.Picture(p, "Dim", "white", {kit.screenWidth() + 400, 1200}, {0, 0}, Color{0.02f, 0.03f, 0.08f, 0.62f}, 0);
  kit.Rounded(p, "Shadow", {1268, 888}, 48, {0, -10}, Color{0, 0, 0, 0.25f}, 1);
  // Children of the card are placed from its centre with y upwards, so -620 is its left edge and
  // 430 its top; the icon sits at (-532, 352).
  UISprite* card = kit.Rounded(p, "Card", {1240, 860}, 40, {0, 0}, kWhite, 2);
  GameObject& c = card->gameObject();

  // Header: the game that asks.
  UISprite* icon = kit.Rounded(c, "Icon", {76, 76}, 18, {-620 + 88, 430 - 78}, Color{0.98f, 0.52f, 0.18f, 1}, 3, true);
  kit.Picture(icon->gameObject(), "Bow", rt.sprites().Has("bow3") ? "bow3" : LocalAdArt::kArrow, {64, 64}, {0, 0},
              kWhite, 4);
  kit.Text(c, "App", "Quorvel", 36, {-620 + 142, 430 - 78}, LocalAdArt::kInk, true, UIPivot::Left, 3);
  kit.Picture(c, "HeaderLine", "white", {1240, 2}, {0, 430 - 140}, kLine, 3);

  BuildConsentView(c);
  BuildOptionsView(c, privacyOptions);
  rt.EndBatch();
  if (GameObject* v = consentView_.get()) v->SetActive(!privacyOptions);
  if (GameObject* v = optionsView_.get()) v->SetActive(privacyOptions);
  // Needed after the build: the switches are made in their on look, blue with the knob at 26,
  // whatever the choices are.
  RefreshSwitches();
}

void LocalConsentPanel::BuildConsentView(GameObject& c) {
  LocalUIKit kit(runtime());
  GameObject* v = UIFactory::Group(c, "Consent", {0, 0});
  consentView_ = v;
  const float left = -620 + 60, width = 1120;
  // Each text starts below the one before, whatever it wrapped to.
  float y = 262;
  // y is the top of the next text: a title 100 high with a gap of 26 moves it from 262 to 136. The
  // buttons are fixed with their top edge at -278, so the texts and gaps together have 540 to fit
  // in.
  auto flow = [&](const char* name, const char* text, float size, Color color, bool bold, float gapAfter) {
    UILabel* l = kit.Paragraph(*v, name, text, size, {left, y}, width, color, 3, bold);
    y -= l->height() + gapAfter;
  };
  flow("Title", "Quorvel asks for your consent to use your personal data to:", 42, LocalAdArt::kInk, true, 26);
  flow("Purpose1",
       "[1A73E8FF]\xE2\x97\x8F[-]  Personalised advertising and content, advertising and content measurement, "
       "audience research and services development",
       31, LocalAdArt::kInk, false, 16);
  flow("Purpose2", "[1A73E8FF]\xE2\x97\x8F[-]  Store and/or access information on a device", 31, LocalAdArt::kInk,
       false, 30);
  flow("Body",
       "Your personal data will be processed and information from your device (cookies, unique identifiers and "
       "other device data) may be stored by, accessed by and shared with our advertising partners, or used "
       "specifically by this game. You can change your choices at any time in Settings \xE2\x80\xBA Privacy options.",
       26, LocalAdArt::kGrey, false, 0);
  kit.RoundedButton(
      *v, "Manage", {500, 104}, 52, {-280, -330}, LocalAdArt::kBlue, "Manage options", 36, LocalAdArt::kBlue,
      [this] { ManageOptions(); }, 4, false, 3);
  kit.RoundedButton(
      *v, "Accept", {500, 104}, 52, {280, -330}, LocalAdArt::kBlue, "Consent", 36, kWhite, [this] { AcceptAll(); }, 4);
}

void LocalConsentPanel::BuildOptionsView(GameObject& c, bool privacyOptions) {
  LocalUIKit kit(runtime());
  GameObject* v = UIFactory::Group(c, "Options", {0, 0});
  optionsView_ = v;
  const float left = -620 + 60, width = 880;
  kit.Text(*v, "Title", privacyOptions ? "Privacy options" : "Manage your data", 46, {left, 240}, LocalAdArt::kInk,
           true, UIPivot::Left, 3);
  kit.Paragraph(*v, "Intro", "Choose how Quorvel and its partners may use your data; your choice stays on this device.",
                27, {left, 200}, 1120, LocalAdArt::kGrey, 3);

  // One switch row. toggle is the method a tap calls; track and knob point at the members that
  // RefreshSwitches later reads, and the loop below fills them in.
  struct Row {
    const char* name;
    const char* title;
    const char* text;
    float y;
    void (LocalConsentPanel::*toggle)();
    Ref<UISprite>* track;
    Ref<UISprite>* knob;
  };
  const Row rows[] = {
      {"Ads", "Personalised advertising",
       "Ads chosen from how you use this and other apps. Off: ads of the same kinds, not personalised.", 50,
       &LocalConsentPanel::ToggleAds, &adsTrack_, &adsKnob_},
      {"Measurement", "Measurement and analytics",
       "Counts how the game and its ads are used, so that both can be improved.", -120,
       &LocalConsentPanel::ToggleMeasurement, &measureTrack_, &measureKnob_},
  };
  for (const Row& r : rows) {
    GameObject* row = UIFactory::Group(*v, r.name, {0, r.y});
    kit.Picture(*row, "Line", "white", {1120, 2}, {0, 62}, kLine, 3);
    kit.Text(*row, "Title", r.title, 34, {left, 20}, LocalAdArt::kInk, true, UIPivot::Left, 3);
    kit.Paragraph(*row, "Text", r.text, 26, {left, -8}, width, LocalAdArt::kGrey, 3);
    // Copied because the tap comes after rows has left the stack; a reference to the row would
    // dangle by then.
    auto toggle = r.toggle;
    auto sw = kit.RoundedButton(
        *row, "Switch", {110, 60}, 30, {620 - 130, 0}, LocalAdArt::kBlue, "", 0, kWhite,
        [this, toggle] { (this->*toggle)(); }, 4, false);
    sw.button->pressedScale = 1;
    *r.track = sw.sprite;
    *r.knob = kit.Picture(*sw.object, "Knob", LocalAdArt::kDisc, {52, 52}, {26, 0}, kWhite, 5);
  }
  kit.RoundedButton(
      *v, "AcceptAll", {500, 104}, 52, {-280, -330}, LocalAdArt::kBlue, "Accept all", 36, LocalAdArt::kBlue,
      [this] { AcceptAll(); }, 4, false, 3);
  kit.RoundedButton(
      *v, "Confirm", {500, 104}, 52, {280, -330}, LocalAdArt::kBlue, "Confirm choices", 36, kWhite,
      [this] { ConfirmChoices(); }, 4);
}

}  // namespace game

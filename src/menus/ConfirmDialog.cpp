/*
 * Builds a modal yes/no question once, hidden, and then shows and hides that same object each time
 * it is needed. The two buttons and the back key all end in Yes or No, which act only while the
 * dialog is visible, close it first and play the click sound. Only Yes goes on to run the caller's
 * onYes.
 */
#include "menus/ConfirmDialog.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIBackHandler.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "menus/MenuStyle.h"
#include "profile/GameData.h"

namespace game {

using engine::GameObject;
using engine::Ref;

ConfirmDialog* ConfirmDialog::Build(GameObject& parent, std::string name, std::string_view question,
                                    std::string_view yes, std::string_view no, int depth) {
  engine::UIPanel* panel = engine::UIFactory::Panel(parent, std::move(name), depth);
  GameObject& go = panel->gameObject();
  auto* dialog = go.AddComponent<ConfirmDialog>();
  // The callbacks hold this reference and test it before each call, rather than keeping a bare
  // pointer to the dialog.
  Ref<ConfirmDialog> self(dialog);
  engine::UIBackHandler::Add(go, [self] {
    if (self) self->No();
  });
  MenuStyle::Dim(go, "Dim", 0);
  engine::UISprite* window = MenuStyle::Window(go, "Window", {}, {880, 420}, {0, 0}, 1);
  GameObject& w = window->gameObject();
  MenuStyle::PopIn(w, 0.3f, 0.7f);
  engine::UILabel* q = MenuStyle::Title(w, "Question", question, MenuStyle::kHeaderSize, {0, 70}, 4);
  // A long question shrinks to fit the 780 x 130 box instead of running out of the 880-wide
  // window.
  q->SetOverflow(engine::UILabel::Overflow::ShrinkContent);
  q->SetSize(780, 130);
  dialog->question_ = q;
  MenuStyle::Button(
      w, "No", "Button_Blue", {330, 116}, {-190, -105}, no,
      [self] {
        if (self) self->No();
      },
      4);
  MenuStyle::Button(
      w, "Yes", "Button_Orange", {330, 116}, {190, -105}, yes,
      [self] {
        if (self) self->Yes();
      },
      4);
  go.SetActive(false);
  return dialog;
}

void ConfirmDialog::Show() {
  GameObject& go = gameObject();
  go.SetActive(true);
  // Has to match the name given to the window in Build; if it is not found, the dialog still
  // opens, just without the bounce. The tween is rewound because it may have played to its end on
  // an earlier showing.
  engine::Transform* window = go.transform().Find("Window");
  if (auto* pop = window ? window->gameObject().GetComponent<engine::TweenScale>() : nullptr) {
    pop->ResetToBeginning();
    pop->PlayForward();
  }
}

void ConfirmDialog::Yes() {
  if (!shown()) return;
  gameObject().SetActive(false);
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
  // Runs from a copy, after the dialog is hidden, so the action may replace onYes or call Show
  // again without disturbing the call in progress.
  if (auto act = onYes) act();
}

void ConfirmDialog::No() {
  if (!shown()) return;
  gameObject().SetActive(false);
  if (GameData* data = GameData::instance()) data->PlayClickButtonSound();
}

bool ConfirmDialog::shown() const { return gameObject().activeInHierarchy(); }

}  // namespace game

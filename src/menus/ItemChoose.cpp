/*
 * Runs the prize popup's life: Create builds it hidden, Show makes it visible, and OnEnable starts
 * the pop animation and the closing timer. Each showing passes through OnEnable, so that is where
 * the old timer is replaced. The timer and a tap both end by deactivating the object.
 */
#include "menus/ItemChoose.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITouchArea.h"
#include "menus/Itemitemchoose.h"
#include "menus/ShopStyle.h"

namespace game {

using namespace engine;

// Activating an object that is already active would not run OnEnable, so it is called directly to
// restart the timer.
void ItemChoose::Show() {
  if (gameObject().activeInHierarchy())
    OnEnable();
  else
    gameObject().SetActive(true);
}

void ItemChoose::OnEnable() {
  // Hiding the object already stopped the old routine; a second show while visible (a second
  // spin) must not keep the first one's deadline either.
  if (closeRoutine_) StopCoroutine(closeRoutine_);
  closeRoutine_ = StartCoroutine(CloseLater());
  if (auto* pop = gameObject().GetComponent<TweenScale>()) {
    pop->PlayForward();
    pop->ResetToBeginning();
  }
}

Coroutine ItemChoose::CloseLater() {
  co_await WaitForSecondsRealtime{kShowSeconds};
  // Cleared before hiding, so the next OnEnable finds no finished routine to stop.
  closeRoutine_ = {};
  gameObject().SetActive(false);
}

void ItemChoose::Clo() { gameObject().SetActive(false); }

ItemChoose* ItemChoose::Create(GameObject& parent, std::string name, int depth) {
  GameObject* go = UIFactory::Group(parent, std::move(name));
  // Hidden before the component is added, so building it does not start the timer.
  go->SetActive(false);
  auto* popup = go->AddComponent<ItemChoose>();
  UISprite* back = UIFactory::Sprite(*go, "Back", "panel_dark", {560, 470}, {0, -10}, depth);
  back->type = UISprite::Type::Sliced;
  // A tap on the popup closes it early.
  back->gameObject().AddComponent<UITouchArea>();
  Ref<ItemChoose> self(popup);
  back->gameObject().AddComponent<UIButton>()->onClick.Subscribe([self] {
    if (self) self->Clo();
  });
  UISprite* ribbon = UIFactory::Sprite(*go, "Ribbon", "ui_ribbon", {460, 96}, {0, 215}, depth + 1);
  ribbon->type = UISprite::Type::Sliced;
  ShopStyle::Title(ribbon->gameObject(), "Title", "You won!", 48, {0, 6}, depth + 2);
  popup->itemChoose = Itemitemchoose::Create(*go, "Prize", depth + 2);
  ShopStyle::PopIn(*go);
  return popup;
}

}  // namespace game

/*
 * Plays the forge sequence as a chain. ShowPanel fills the tiles, puts their tweens back at the
 * start and starts ShowAnimate, which pops the inputs and sends them flying; the end of the flight
 * calls HideOldItems, which swaps them for the result. Continue refreshes the armory and switches
 * this object off. ShowPanel does not switch it on again, so that is up to the caller.
 */
#include "menus/CraftCongratsUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "menus/ArmorySlot.h"
#include "menus/ArmoryUI.h"

namespace game {

using namespace engine;

namespace {
// Parks a tween at its start without playing it. The direction is set to forward first, because
// the beginning of a tween depends on the way it runs, and disabling comes last so that it stays
// put.
void Reset(UITweener* t) {
  if (!t) return;
  t->PlayForward();
  t->ResetToBeginning();
  t->SetEnabled(false);
}
void Play(UITweener* t) {
  if (!t) return;
  t->ResetToBeginning();
  t->PlayForward();
}
}  // namespace

void CraftCongratsUI::ShowPanel(const std::vector<InventoryItem>& consumed, const InventoryItem& result,
                                ArmoryUI* armory) {
  controller = armory;
  resultShown_ = false;
  for (std::size_t i = 0; i < inputSlots.size(); ++i) {
    InputSlot& in = inputSlots[i];
    if (!in.slot) continue;
    // Slots beyond the number of consumed items are hidden, so a tile from an earlier showing
    // cannot reappear.
    in.slot->gameObject().SetActive(i < consumed.size());
    if (i < consumed.size()) in.slot->SetItem(consumed[i], nullptr);
    Reset(in.pop.get());
    Reset(in.fly.get());
    // Shown at the pop's start (small) until its turn comes.
    if (in.pop) in.slot->transform().SetLocalScale(in.pop->from);
  }
  if (outputSlot) {
    outputSlot->SetItem(result, nullptr);
    outputSlot->gameObject().SetActive(false);
  }
  Reset(outputPop.get());
  for (TweenScale* t : {title.get(), continueButton.get()}) {
    if (!t) continue;
    Reset(t);
    t->gameObject().SetActive(false);
  }
  // Ends a sequence still running from an earlier call, so two of them never drive the same tiles.
  StopAllCoroutines();
  StartCoroutine(ShowAnimate());
}

Coroutine CraftCongratsUI::ShowAnimate() {
  for (InputSlot& in : inputSlots) {
    Play(in.pop.get());
    // The wait also runs for a hidden slot. With three slots the flight starts after about 3 x
    // 0.08 + 0.3 = 0.54 seconds.
    co_await WaitForSeconds{kPopGap};
  }
  co_await WaitForSeconds{kBeforeFly};
  TweenPosition* last = nullptr;
  for (InputSlot& in : inputSlots) {
    if (!in.slot || !in.slot->gameObject().activeSelf()) continue;
    Play(in.fly.get());
    if (in.fly) last = in.fly.get();
  }
  // The end of the flight (of the last tile; they all fly together) brings the result.
  if (last) {
    // One-shot, since the same tween is used again the next time the panel is shown. With no
    // flight to wait for, the result is brought in directly below, so the continue button still
    // appears.
    Ref<CraftCongratsUI> self(this);
    last->onFinished.AddOneShot(this, [self] {
      if (self) self->HideOldItems();
    });
  } else {
    HideOldItems();
  }
  co_await NextFrame{};
}

void CraftCongratsUI::HideOldItems() {
  for (InputSlot& in : inputSlots) {
    if (in.fly) in.fly->SetEnabled(false);
    if (in.slot) in.slot->gameObject().SetActive(false);
  }
  if (outputSlot) outputSlot->gameObject().SetActive(true);
  Play(outputPop.get());
  for (TweenScale* t : {title.get(), continueButton.get()}) {
    if (!t) continue;
    t->gameObject().SetActive(true);
    Play(t);
  }
  resultShown_ = true;
}

void CraftCongratsUI::Continue() {
  if (ArmoryUI* armory = controller.get()) {
    armory->ShowCraft();
    armory->ShowInventory();
  }
  gameObject().SetActive(false);
}

}  // namespace game

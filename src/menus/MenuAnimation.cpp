/*
 * Plays the menu's entrance each time it is enabled: the title at once, then two groups of
 * buttons, then the lights. OnEnable puts everything back to its start before Timeline runs, and
 * Timeline starts each group's Reveal as a separate coroutine.
 */
#include "menus/MenuAnimation.h"

#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenScale.h"
#include "engine/tween/UITweener.h"

namespace game {

void MenuAnimation::OnEnable() {
  // The casts give two different tween types one common pointer type, which the braced list needs.
  for (engine::UITweener* t :
       {static_cast<engine::UITweener*>(tittleAlpha.get()), static_cast<engine::UITweener*>(titleScaler.get())})
    if (t) {
      t->ResetToBeginning();
      t->PlayForward();
    }
  for (auto* list : {&tweeners, &tweeners2})
    for (auto& t : *list)
      if (t) {
        t->ResetToBeginning();
        t->SetEnabled(false);  // held at the start until its turn
      }
  for (auto* go : {&objectStarter, &objectDeal, &objectTry, &objectFirstTime, &objectpromotion})
    if (*go) (*go)->SetActive(false);
  StartCoroutine(Timeline());
}

void MenuAnimation::ShowButtons() { StartCoroutine(Reveal(&tweeners, kButtonsGap)); }
void MenuAnimation::ShowButtons2() { StartCoroutine(Reveal(&tweeners2, kButtons2Gap)); }

engine::Coroutine MenuAnimation::Reveal(std::vector<engine::Ref<engine::UITweener>>* list, float gap) {
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (engine::UITweener* t = (*list)[i].get()) t->PlayForward();
    // Waits between entries but not after the last: three tweeners take two gaps.
    if (i + 1 < list->size()) co_await engine::WaitForSeconds{gap};
  }
}

engine::Coroutine MenuAnimation::Timeline() {
  co_await engine::WaitForSeconds{showButtonsAt};
  ShowButtons();
  // The times count from the start, so each wait is a difference: 1.0 and 1.5 would give 0.5. They
  // must be in rising order.
  co_await engine::WaitForSeconds{showButtons2At - showButtonsAt};
  ShowButtons2();
  co_await engine::WaitForSeconds{showLightsAt - showButtons2At};
  ShowLightStarter();
  ShowLightTodayDeal();
  ShowLightTryFree();
  ShowLightFirstTime();
  ShowLightXmas();
}

}  // namespace game

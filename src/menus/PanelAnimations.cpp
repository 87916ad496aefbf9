/*
 * Rewinds the whole list before the first wait, so later tweens already sit at their start while
 * earlier ones play.
 */
#include "menus/PanelAnimations.h"

#include "engine/tween/UITweener.h"

namespace game {

void PanelAnimations::OnEnable() { StartCoroutine(Play()); }

engine::Coroutine PanelAnimations::Play() {
  for (auto& t : tweener)
    if (t) t->ResetToBeginning();
  for (std::size_t i = 0; i < tweener.size(); ++i) {
    if (tweener[i]) tweener[i]->PlayForward();
    co_await engine::WaitForSeconds{delayTime};
  }
}

}  // namespace game

/*
 * Recolours the lights in an endless coroutine begun once in Start.
 */
#include "menus/LightAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Tintable.h"

namespace game {

void LightAnimation::Start() { StartCoroutine(Flicker()); }

engine::Coroutine LightAnimation::Flicker() {
  while (true) {
    // An empty palette has no valid index, so the round is skipped, but the wait below still runs.
    if (!lightColor.empty())
      for (auto& r : sprRends) {
        auto* tint = dynamic_cast<engine::Tintable*>(r.get());
        if (!tint) continue;
        int pick = engine::Random::Range(0, static_cast<int>(lightColor.size()));
        tint->SetTint(lightColor[static_cast<std::size_t>(pick)]);
      }
    co_await engine::WaitForSeconds{kInterval};
  }
}

}  // namespace game

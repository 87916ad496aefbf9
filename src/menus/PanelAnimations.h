#pragma once
// A staged entrance: each time its object becomes visible, every tween of `tweener` goes back
// to its start, then they play one after the other in list order, `delayTime` seconds apart.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class UITweener;
}

namespace game {

class PanelAnimations : public engine::Component {
 public:
  std::vector<engine::Ref<engine::UITweener>> tweener;
  float delayTime = 0.08f;  // seconds (scaled time) between two tweens

  void OnEnable() override;

 private:
  engine::Coroutine Play();
};

}  // namespace game

#pragma once
// The staged entrance of the main menu: each time it becomes visible the title fades and grows
// in, every button tween goes back to its start (buttons hidden) and the offer highlights go
// out; then a short timeline (what an editor's animation would do with its events) reveals the
// first button group, the second one, and the highlights.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class TweenAlpha;
class TweenScale;
class UITweener;
}  // namespace engine

namespace game {

class MenuAnimation : public engine::Component {
 public:
  static constexpr float kButtonsGap = 0.2f;  // seconds between two buttons of the first group
  static constexpr float kButtons2Gap = 0.1f;  // ... of the second group

  // ---- scene data ----
  engine::Ref<engine::TweenAlpha> tittleAlpha;
  engine::Ref<engine::TweenScale> titleScaler;
  std::vector<engine::Ref<engine::UITweener>> tweeners;  // first button group, in reveal order
  std::vector<engine::Ref<engine::UITweener>> tweeners2;  // second button group
  engine::Ref<engine::GameObject> objectStarter, objectDeal, objectTry, objectFirstTime, objectpromotion;
  // The timeline, seconds after the menu shows (scaled time).
  float showButtonsAt = 0.25f;
  float showButtons2At = 0.55f;
  float showLightsAt = 1.1f;

  // Plays the first group's tweens forward one by one, kButtonsGap apart.
  void ShowButtons();
  // The same for the second group, kButtons2Gap apart.
  void ShowButtons2();
  void ShowLightStarter() { Light(objectStarter); }
  void ShowLightTodayDeal() { Light(objectDeal); }
  void ShowLightTryFree() { Light(objectTry); }
  void ShowLightFirstTime() { Light(objectFirstTime); }
  void ShowLightXmas() { Light(objectpromotion); }

  void OnEnable() override;

 private:
  engine::Coroutine Reveal(std::vector<engine::Ref<engine::UITweener>>* list, float gap);
  engine::Coroutine Timeline();
  static void Light(const engine::Ref<engine::GameObject>& go) {
    if (go) go->SetActive(true);
  }
};

}  // namespace game

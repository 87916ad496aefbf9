#pragma once
// The victory spin's "you won" popup: shows one prize (itemChoose) and hides itself 5 seconds
// after it was last shown. Showing it again restarts the 5 seconds; Clo() hides it at once.
// The wait runs on unscaled time, as the popup's own animations do.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class Itemitemchoose;

class ItemChoose : public engine::Component {
 public:
  static constexpr float kShowSeconds = 5;

  engine::Ref<Itemitemchoose> itemChoose;

  // Builds the popup (hidden) under `parent`: a ribbon reading "You won!", the prize display
  // and a tap-to-close area.
  static ItemChoose* Create(engine::GameObject& parent, std::string name, int depth);

  // Shows the popup (again) and restarts its 5 seconds, also when it is already visible.
  void Show();
  // Hides the popup now.
  void Clo();

  void OnEnable() override;

 private:
  engine::Coroutine CloseLater();
  engine::CoroutineHandle closeRoutine_;
};

}  // namespace game

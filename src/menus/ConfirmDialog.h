#pragma once
// A small question over the screen ("Quit the game?", "Give up the revive?") with a yes and a
// no button, drawn in the menu's look. Built hidden; Show() opens it over whatever is up, and
// the back key answers no (it is an entry of the back-key stack while shown).
//
// Object paths for scripts: "<parent>/<name>/Window/Yes", "<parent>/<name>/Window/No".
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class ConfirmDialog : public engine::Component {
 public:
  // What "yes" does (after the dialog has closed); "no" only closes it.
  std::function<void()> onYes;

  // Builds the dialog, hidden, as its own panel at `depth` under `parent`.
  static ConfirmDialog* Build(engine::GameObject& parent, std::string name, std::string_view question,
                              std::string_view yes, std::string_view no, int depth);

  void Show();
  void Yes();
  void No();
  bool shown() const;

 private:
  engine::Ref<engine::UILabel> question_;
};

}  // namespace game

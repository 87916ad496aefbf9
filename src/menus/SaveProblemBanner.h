#pragma once
// A strip on the main menu that tells the player their progress cannot be saved, and why, while
// the preferences keep values the store could not take (a read-only data folder, a full disk).
// Hidden whenever everything is saved. It only reads the store's state: the store itself keeps
// the unsaved values and writes them as soon as a write lands again.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine

namespace game {

class SaveProblemBanner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> strip;  // shown while there is a problem
  engine::Ref<engine::UILabel> label;

  // What the strip says for a store problem (the preferences' saveProblem()); empty for none.
  static std::string MessageFor(const std::string& problem);

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
  std::string shownProblem_ = "?";  // nothing shown yet
};

}  // namespace game

#pragma once
// Physics layers of the fight (GameObject::layer) and who meets whom.
//
//   Default (0)  walls, ground platforms, the moving bar, shields: meets everything
//   kArrow       flying and stuck arrows: meets Default and kBody, never another arrow
//   kBody        archers' body parts: meets Default and kArrow; parts of two archers (or of
//                one ragdoll) never push each other
//   kLoose       thrown bows and their fake arrows, holiday boxes: meets Default and itself
//
// Layer 10 is left to the menu display of an archer (Stickman::SetDummyMode).
namespace engine {
class Runtime;
}

namespace game {

struct DuelLayers {
  static constexpr int kArrow = 8;
  static constexpr int kBody = 9;
  static constexpr int kLoose = 11;
  static constexpr int kDummy = 10;

  // Sets the collision matrix for the layers above; once per runtime (later calls do nothing).
  static void Setup(engine::Runtime& rt);
};

}  // namespace game

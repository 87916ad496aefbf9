#pragma once
// The fight's small templates: the aiming guide's dots, the health bar, the holiday box, the
// moving bar obstacle, and the jewel an archer wears.
#include "engine/core/Runtime.h"
#include "profile/JewelTemplate.h"

namespace game {

class DuelPrefabs {
 public:
  // A GuideLineDrawer with its 20 dots (hidden until the guide shows).
  static engine::Prefab GuideLine();
  // A FloatingHPBar: a dark frame and the fill it sizes, drawn below the platform it is put
  // on at local (0, 1.6) and scale 3.5.
  static engine::Prefab HPBar();
  // A gift box with a dynamic body (holiday boxes).
  static engine::Prefab HollidayBox();
  // The moving bar: a kinematic bar tagged "Ground" at the centre line, its position tween
  // (set up by Game::SetupLenXuong) and a disabled spin (its rotation tween).
  static engine::Prefab MovingBar();
  // A Jewel with the template's record.
  static engine::Prefab JewelOf(const JewelTemplate& jewel);
};

}  // namespace game

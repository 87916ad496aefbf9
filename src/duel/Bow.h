#pragma once
// The launcher an archer holds: its shoot positions (arrow i flies along the line from the
// bow's origin through point i), its three-point string whose middle follows the drawing hand,
// the fake arrows nocked on the string, and one aiming guide per arrow. An equipment piece.
//
// Made as a child of its archer (Game::SpawnStickman), it follows the archer's weaponHold in
// position and rotation (FollowTransform, every physics step) until ThrowIt drops it.
// Arrows come from `arrowPrefab`, the scene's arrow pool.
//
// Units: world units and world units per second; the string's points are bow-local.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "profile/Equipment.h"

namespace engine {
class LineRenderer;
class ObjectPool;
}  // namespace engine

namespace game {

class Arrow;
class GuideLineDrawer;
class Stickman;

class Bow : public engine::Component, public Equipment {
 public:
  static constexpr int kMaxShootPositions = 4;
  // World positions of the shoot positions at one moment (a fixed array: a shot allocates
  // nothing).
  struct ShootPositions {
    std::array<engine::Vector3, kMaxShootPositions> p{};
    int count = 0;
    const engine::Vector3& operator[](int i) const { return p[static_cast<std::size_t>(i)]; }
  };

  int numArrow = 1;  // arrows per volley
  int repeatArrow = 1;  // volleys per shot
  int aimRange = 5;  // guide dots per arrow
  float bowMaxVelocity = 65;  // launch speed at full draw, units/s

  std::vector<engine::Ref<engine::GameObject>> shootPositions;
  engine::Ref<engine::ObjectPool> arrowPrefab;
  std::vector<engine::Ref<GuideLineDrawer>> drawer;
  // The string's ends and middle: children of one frame whose local y runs back along the
  // arrow's axis, so the middle is pulled along that axis only.
  engine::Ref<engine::GameObject> stringStartPos, stringMidPos, stringEndPos;
  engine::Ref<engine::LineRenderer> bowString;
  std::vector<engine::Ref<engine::GameObject>> fakeArrow;
  engine::Ref<engine::LineRenderer> bowSprite;  // the stave
  engine::Color bowBlue{0.25f, 0.42f, 0.85f, 1}, bowRed{0.8f, 0.28f, 0.2f, 1};  // the default bow's team staves
  engine::Ref<Stickman> holder;

  void SetWeapon(Stickman* newHolder);
  ShootPositions GetCurrenShootPositions() const;
  engine::Vector3 GetBowPositionWhenShoot() const;
  // Pulls the string's middle towards a world position (along the arrow's axis only).
  void LineDrag(engine::Vector3 position);
  void ShowFakeArrowAgain();
  // Draws the guides for draw strength `multiplier`; nothing below 0.3.
  void ShowShootLine(float multiplier);
  void HideShootLines();
  // One volley from where the bow is now; `reduce` is subtracted from every direction.
  void Shoot(float multiplier, engine::Color colour, engine::Vector3 reduce);
  // One volley from saved positions (repeat volleys).
  void Shoot(float multiplier, engine::Color colour, engine::Vector3 reduce, const ShootPositions& spos,
             engine::Vector3 bowPos);
  // One arrow from anywhere (arrow rain): a skill arrow at full speed.
  Arrow* ShootArrowFromPosition(engine::Vector3 shootPos, engine::Vector3 shootVector, engine::Color colour);
  void ThrowIt();
  void FixString();

  void LateUpdate() override;

 private:
  Arrow* SpawnArrow(engine::Vector3 at);
  void ResetString();
  void ShootFrom(float multiplier, engine::Color colour, engine::Vector3 reduce, const ShootPositions& spos,
                 engine::Vector3 bowPos);
};

}  // namespace game

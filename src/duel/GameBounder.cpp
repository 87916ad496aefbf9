/*
 * Reads the view size and the main camera's position once, then builds four box colliders around
 * that rectangle as children of its object. The walls stay where they were built if the camera
 * later moves or zooms.
 */
#include "duel/GameBounder.h"

#include "duel/DuelView.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"

namespace game {

namespace {
engine::GameObject* Wall(engine::Component& owner, const char* name, engine::Vector3 position, engine::Vector3 scale) {
  engine::GameObject* go = owner.runtime().CreateGameObject(name, &owner.transform());
  go->transform().SetPosition(position);
  go->transform().SetLocalScale(scale);
  // A unit box, so the scale alone sets the wall's size.
  go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  return go;
}
}  // namespace

void GameBounder::Awake() {
  screenSize = ScreenWorldSize();
  const engine::Camera* cam = engine::Camera::main();
  cameraPosition = cam ? cam->transform().position() : engine::Vector3{};
  const float w = screenSize.x, h = screenSize.y, d = colDepth;
  const float cx = cameraPosition.x, cy = cameraPosition.y;
  // w and h serve as half extents. Each centre lies half a thickness past the edge, so the inner
  // face is on the edge: under an unscaled owner, cx 0, w 10 and d 4 give a right wall from 10 to
  // 14.
  rightCollider = Wall(*this, "RightWall", {cx + w + d / 2, cy, zPosition}, {d, 2 * h, d});
  leftCollider = Wall(*this, "LeftWall", {cx - w - d / 2, cy, zPosition}, {d, 2 * h, d});
  topCollider = Wall(*this, "TopWall", {cx, cy + h + d / 2, zPosition}, {2 * w, d, d});
  bottomCollider = Wall(*this, "BottomWall", {cx, cy - h - d / 2, zPosition}, {2 * w, d, d});
}

}  // namespace game

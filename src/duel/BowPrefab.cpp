/*
 * Assembles a bow object from a template: body and collision box, stave and grip, the string's
 * frame and points, then the shoot positions with their fake arrows. BuildBow fills the Bow
 * component's references as it goes, and Bow's methods rely on the layout made here. The fake
 * arrows are children of the string's middle point, so that point must exist first, and pulling
 * the string carries them back with it.
 */
#include "duel/BowPrefab.h"

#include <cmath>
#include <vector>

#include "duel/ArrowPrefab.h"
#include "duel/Bow.h"
#include "duel/DuelArt.h"
#include "duel/DuelLayers.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The stave, the collision box and the string's ends all take their height from here, which keeps
// them in step. The short bow and any value outside the cases get 2.0.
float BowPrefab::HalfHeight(BowShape shape) {
  switch (shape) {
    case BowShape::long_: return 2.75f;
    case BowShape::recurve: return 2.35f;
    case BowShape::compound: return 2.05f;
    case BowShape::double_: return 2.15f;
    case BowShape::short_: break;
  }
  return 2.0f;
}

// Index 0 is the centre arrow of three but the upper arrow of two. An index without an offset of
// its own lies on the axis, as slot 2 of a two-arrow bow does.
Vector2 BowPrefab::ShootPosition(int n, int i) {
  // Fans of about 5 and 7.5 degrees either side: spread enough to read, close enough to hit.
  if (n == 2) return {kShootX, i == 0 ? 0.1f : (i == 1 ? -0.1f : 0.f)};
  if (n >= 3) return {kShootX, i == 1 ? 0.16f : (i == 2 ? -0.16f : 0.f)};
  return {kShootX, 0};
}

namespace {

// Draw orders of the bow, between the body and the drawing arm.
constexpr int kStave = 20, kGrip = 23, kString = 25, kFake = 26;

// Draws the same points twice, a narrower wood line over a wide ink line, which leaves a rim of
// 0.13 x scale on each side. The wood line is returned, so recolouring it later leaves the outline
// alone.
engine::LineRenderer* Stave(GameObject& go, BowShape shape, float h, float front, Color wood, int order, float scale) {
  // A curve from tip to tip through the grip; recurve tips curl forward, compound limbs run
  // straight to their cams.
  std::vector<Vector3> pts;
  const int n = 14;
  for (int k = 0; k <= n; ++k) {
    // t runs from -1 at the lower tip to 1 at the upper one. At t 0.5 a compound limb is at x 0,
    // halfway along its straight run from -0.3 to 0.3, while the other shapes pass through about
    // -0.08.
    const float t = -1 + 2 * static_cast<float>(k) / n;
    float x;
    if (shape == BowShape::compound)
      x = BowPrefab::kStringX + 0.25f + (0.3f - (BowPrefab::kStringX + 0.25f)) * (1 - std::fabs(t));
    else
      x = BowPrefab::kStringX + (0.08f - BowPrefab::kStringX) * (1 - t * t);
    if (shape == BowShape::recurve && std::fabs(t) > 0.72f) {
      // u grows from 0 where the curl starts to 1 at the tip, so the curl joins the curve without
      // a step and brings the tip from x -0.55 to -0.1.
      const float u = (std::fabs(t) - 0.72f) / 0.28f;
      x += 0.45f * u * u;
    }
    pts.push_back({x * scale + front, t * h * scale, 0});
  }
  auto* outline = go.AddComponent<engine::LineRenderer>();
  outline->useWorldSpace = false;
  outline->roundCaps = true;
  outline->startWidth = outline->endWidth = 0.58f * scale;
  outline->color = DuelArt::kInk;
  outline->sortingOrder = order;
  outline->SetPositions(pts);
  auto* fill = go.AddComponent<engine::LineRenderer>();
  fill->useWorldSpace = false;
  fill->roundCaps = true;
  fill->startWidth = fill->endWidth = 0.32f * scale;
  fill->color = wood;
  fill->sortingOrder = order + 1;
  fill->SetPositions(pts);
  return fill;
}

void BuildBow(GameObject& root, const BowTemplate& t, engine::Ref<engine::ObjectPool> arrows) {
  engine::Runtime& rt = root.runtime();
  DuelArt::RegisterSprites(rt);
  root.layer = DuelLayers::kLoose;
  auto* bow = root.AddComponent<Bow>();
  // Assigning through the base type copies only the Equipment part; the bow's own values follow
  // one by one.
  static_cast<Equipment&>(*bow) = static_cast<const Equipment&>(t);
  bow->numArrow = t.numArrow;
  bow->repeatArrow = t.repeatArrow;
  bow->aimRange = t.aimRange;
  bow->bowMaxVelocity = t.bowMaxVelocity;
  bow->arrowPrefab = arrows;

  auto* body = root.AddComponent<engine::Rigidbody2D>();
  body->SetBodyType(engine::RigidbodyType2D::Kinematic);
  body->SetMass(0.8f);
  body->SetAngularDrag(1);
  const BowShape shape = t.look.shape;
  const float h = BowPrefab::HalfHeight(shape);
  auto* box = root.AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.7f, 2 * h});
  box->SetOffset({-0.24f, 0});

  // The stave, its grip and the shape's extras.
  const Color wood = t.look.wood, grip = t.look.grip;
  GameObject* staveGo = rt.CreateGameObject("Stave", &root.transform());
  staveGo->layer = DuelLayers::kLoose;
  if (shape == BowShape::double_) Stave(*staveGo, BowShape::short_, h, 0.5f, DuelArt::Shade(wood, 0.8f), kStave, 0.82f);
  // A double bow has already used orders 20 and 21 for its smaller, darker stave, so the main
  // stave moves up to 22 and 23 to cover it.
  bow->bowSprite = Stave(*staveGo, shape, h, 0, wood, kStave + 2 * (shape == BowShape::double_), 1);
  DuelArt::Stroke(*staveGo, {{0.12f, -0.5f, 0}, {0.12f, 0.5f, 0}}, 0.5f, grip, kGrip, 0.2f);
  if (shape == BowShape::compound)
    for (float s : {1.f, -1.f}) DuelArt::Disc(*staveGo, "Cam", {BowPrefab::kStringX + 0.22f, s * h}, 0.5f, grip, kGrip);

  // The string's frame: x runs up the string, y back along the arrow's axis.
  const float tipY = shape == BowShape::compound ? h - 0.0f : h;
  GameObject* frame = rt.CreateGameObject("StringFrame", &root.transform());
  // For a compound bow this puts the string at x -0.33, level with the centres of its cams.
  frame->transform().SetLocalPosition({BowPrefab::kStringX + (shape == BowShape::compound ? 0.22f : 0.f), 0, 0});
  frame->transform().SetLocalRotation(90);
  auto point = [&](const char* name, Vector2 at) {
    GameObject* p = rt.CreateGameObject(name, &frame->transform());
    p->transform().SetLocalPosition({at.x, at.y, 0});
    return p;
  };
  bow->stringStartPos = point("StringStart", {tipY, 0});
  bow->stringEndPos = point("StringEnd", {-tipY, 0});
  GameObject* mid = point("StringMid", {0, 0});
  bow->stringMidPos = mid;

  GameObject* stringGo = rt.CreateGameObject("String", &root.transform());
  auto* line = stringGo->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = false;
  line->startWidth = line->endWidth = 0.11f;
  line->startColor = line->endColor = Color::black();
  line->color = Color::white();
  line->sortingOrder = kString;
  line->SetPositionCount(3);
  bow->bowString = line;

  // Shoot positions and the fake arrows on the string, one per slot of the widest volley.
  const ArrowSkinPixel skin = ArrowPrefab::SkinOf(t.look);
  // Even a one-arrow bow gets three slots, and SetWeapon switches off those past numArrow. The
  // loop's second bound keeps the slots within what ShootPositions can hold.
  const int slots = std::max(3, t.numArrow);
  for (int i = 0; i < slots && i < Bow::kMaxShootPositions; ++i) {
    const Vector2 sp = BowPrefab::ShootPosition(t.numArrow, i);
    GameObject* shoot = rt.CreateGameObject("ShootPos" + std::to_string(i), &root.transform());
    shoot->transform().SetLocalPosition({sp.x, sp.y, 0});
    bow->shootPositions.emplace_back(shoot);

    const float a = std::atan2(sp.y, sp.x);  // the arrow's heading in bow space
    GameObject* fake = rt.CreateGameObject("FakeArrow" + std::to_string(i), &mid->transform());
    fake->layer = DuelLayers::kLoose;
    // The arrow's box reaches kLength back from its origin, so the origin goes one arrow length
    // ahead of the string's middle and the tail stays on the string. For a straight arrow a is 0,
    // giving (0, -kLength) and a turn of -90 that cancels the frame's 90.
    fake->transform().SetLocalPosition({Arrow::kLength * std::sin(a), -Arrow::kLength * std::cos(a), 0});
    fake->transform().SetLocalRotation(a * engine::Mathf::Rad2Deg - 90);
    ArrowPrefab::Draw(*fake, skin, kFake);
    auto* fakeBody = fake->AddComponent<engine::Rigidbody2D>();
    fakeBody->SetMass(0.1f);
    fakeBody->SetEnabled(false);  // until the bow is thrown
    auto* fakeBox = fake->AddComponent<engine::BoxCollider2D>();
    fakeBox->SetSize({Arrow::kLength, 0.2f});
    fakeBox->SetOffset({-Arrow::kLength / 2, 0});
    fakeBox->SetEnabled(false);
    bow->fakeArrow.emplace_back(fake);
  }
}

}  // namespace

engine::Prefab BowPrefab::Build(const BowTemplate& bow, engine::Ref<engine::ObjectPool> arrows) {
  // The template is captured by value, so the prefab stays usable after the caller's own copy is
  // gone.
  return [bow, arrows](GameObject& root) { BuildBow(root, bow, arrows); };
}

}  // namespace game

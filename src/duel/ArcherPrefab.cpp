/*
 * Builds a complete archer under a root object: jointed bones with bodies, colliders and hit
 * parts, the strokes and sprites drawn on them, the platform, and the animation. Build returns a
 * function that does this work when it is given a root. The root's components come first because
 * each body part registers with the Stickman, then the bones from the spine outwards so that a
 * hinge finds its parent's body, and the animators last because their curves point at bones. The
 * arm poses come from DrawArm, which is sampled into the keys of the aim state.
 */
#include "duel/ArcherPrefab.h"

#include <cmath>
#include <string>

#include "duel/DuelArt.h"
#include "duel/DuelLayers.h"
#include "duel/GroundPixel.h"
#include "duel/PoseAnimator.h"
#include "duel/Stickman.h"
#include "duel/StickmanAI.h"
#include "duel/StickmanAnim.h"
#include "duel/StickmanPart.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenRotation.h"
#include "profile/GameUtils.h"

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Finds the two angles that put the drawing hand on the bow's axis for a draw of 0 to 1; values
// outside are clamped. Angles are in degrees, the upper arm's in the chest's frame and the
// forearm's relative to the upper arm. A bone at 0 hangs down, hence the 90 taken off to get a
// direction: rotation 90 points along +x.
ArcherPrefab::ArmPose ArcherPrefab::DrawArm(float draw) {
  // The bow hand (BowArmAim) sits on the bow's axis, which runs level in the chest's frame;
  // the drawing hand travels back along that axis, elbow up and behind at full draw.
  const float kDeg = engine::Mathf::Deg2Rad;
  const ArmPose bow = BowArmAim();
  const float upperDir = (bow.upper - 90) * kDeg, foreDir = (bow.upper + bow.fore - 90) * kDeg;
  const Vector2 hand{kUpperArm * std::cos(upperDir) + kForearm * std::cos(foreDir),
                     kUpperArm * std::sin(upperDir) + kForearm * std::sin(foreDir)};
  const float back = kRestDraw + engine::Mathf::Clamp01(draw) * (kFullDraw - kRestDraw);
  // Both arms hang from the same shoulder point, so the bow hand's position can serve as the
  // drawing hand's target once it is moved back along x.
  const Vector2 target{hand.x - back, hand.y};
  const float reach = kUpperArm + kForearm;
  // A target beyond the arm's length is cut to just under it, which keeps the argument of acos
  // below 1. The arm then points almost straight at the target and the hand falls short of it.
  const float d = std::fmin(target.magnitude(), reach - 1e-4f);
  const float phi = std::atan2(target.y, target.x);
  const float alpha = std::acos(d / reach);  // equal bones: the elbow's half-opening
  // Raises the upper arm by alpha above the line to the target, and the forearm folds back by
  // twice that. With the target level in front at half the reach, phi is 0 and alpha 60, giving
  // upper 150 and fore -120: the bones point at 60 and -60 degrees, their heights cancel and the
  // hand lands on the target.
  const float upper = (phi + alpha) * engine::Mathf::Rad2Deg + 90;
  const float fore = -2 * alpha * engine::Mathf::Rad2Deg;
  return {upper, fore};
}

namespace {

// The colours the drawing helpers share, worked out once in BuildArcher from the outfit and the
// side. Without a cape value no cape is drawn.
struct Look {
  Color body, limbs, skin, boots, hat, accent, team;
  std::optional<Color> cape;
  Headgear headgear;
};

// Makes a bone whose origin is its joint. Limbs extend down from it along -y, so a child placed at
// minus the parent's length sits at the parent's far end; spine, chest and head extend upwards
// instead.
GameObject* Bone(GameObject& parent, const char* name, Vector2 at, float rotation) {
  GameObject* go = parent.runtime().CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition({at.x, at.y, 0});
  go->transform().SetLocalRotation(rotation);
  go->layer = DuelLayers::kBody;
  return go;
}

// A kinematic body is not moved by forces or joints, so the animated transforms hold the pose.
// Mass and drag come into play once something makes the body dynamic.
engine::Rigidbody2D* Body(GameObject& bone, float mass) {
  auto* rb = bone.AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetMass(mass);
  rb->SetDrag(0.15f);
  rb->SetAngularDrag(2.5f);
  return rb;
}

void Box(GameObject& bone, Vector2 size, Vector2 offset) {
  auto* box = bone.AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
  box->SetFriction(0.6f);
}

// Sets up the hit multipliers of one bone and adds it to the owner's list, so the Stickman must
// exist before the first bone is built.
StickmanPart* Part(GameObject& bone, Stickman* owner, float damage, float force, bool head) {
  auto* part = bone.AddComponent<StickmanPart>();
  part->s = owner;
  part->partDamageMultiplier = damage;
  part->partForceMultiplier = force;
  part->head = head;
  owner->parts.emplace_back(part);
  return part;
}

// Joins the bone to another body at the bone's own origin, which is where Bone puts the joint.
// Without limits, lo and hi are ignored.
engine::HingeJoint2D* Hinge(GameObject& bone, engine::Rigidbody2D* to, bool limits, float lo = 0, float hi = 0) {
  auto* j = bone.AddComponent<engine::HingeJoint2D>();
  j->SetConnectedBody(to);
  j->SetAnchor({0, 0});
  j->SetUseLimits(limits);
  if (limits) j->SetLimits({lo, hi});
  return j;
}

// Draw orders of the figure's layers, back to front.
enum Order : int {
  kCape = 1,
  kBackLeg = 2,
  kBackArm = 4,
  kBackHand = 28,  // over the bow's grip
  kFrontLeg = 7,
  kTorso = 9,
  kBelt = 11,
  kSash = 12,
  kNeck = 14,
  kFrontArm = 31,  // +200 once awake
  kFrontHand = 33,
  // The head is drawn over the drawing arm, whose elbow passes behind it during the draw.
  kHood = 237,
  // Once awake, the front arm draws at 31 + 200 = 231 and its hand at 233. Hoods and bandana tails
  // at kHood - 1 = 236 therefore stay above the arm yet behind the head, and hats start at 241.
  kHead = 238,
  kFace = 240,
  kHat = 241,
};

// Draws one leg on its two bones. The boot reaches 0.5 ahead of the ankle and 0.08 behind it, so
// the figure is drawn facing +x.
void Leg(GameObject& bone, GameObject& shin, const Look& look, int order) {
  DuelArt::Stroke(bone, {{0, 0.05f, 0}, {0, -ArcherPrefab::kThigh, 0}}, 0.86f, look.limbs, order);
  DuelArt::Stroke(shin, {{0, 0, 0}, {0, -ArcherPrefab::kShin + 0.1f, 0}}, 0.78f, look.limbs, order);
  DuelArt::Stroke(shin, {{-0.08f, -ArcherPrefab::kShin, 0}, {0.5f, -ArcherPrefab::kShin - 0.02f, 0}}, 0.56f, look.boots,
                  order);
}

// The forearm's stroke stops 0.15 short of the wrist, where the hand's disc covers the end. The
// hand has an order of its own so that the bow arm can lie behind the body at 4 while its hand
// shows over the grip at 28.
void Arm(GameObject& upper, GameObject& fore, const Look& look, int order, int handOrder) {
  DuelArt::Stroke(upper, {{0, 0, 0}, {0, -ArcherPrefab::kUpperArm, 0}}, 0.72f, look.limbs, order);
  DuelArt::Stroke(fore, {{0, 0, 0}, {0, -ArcherPrefab::kForearm + 0.15f, 0}}, 0.64f, look.limbs, order);
  DuelArt::Disc(fore, "Hand", {0, -ArcherPrefab::kForearm}, 0.62f, look.skin, handOrder, 0.22f);
}

// Draws the headgear in the head's frame, with heights measured from the skull's centre and the
// back of the head at negative x. A headgear value without a case draws nothing, so a new one
// needs its own case here.
void Headwear(GameObject& head, const Look& look) {
  const float c = ArcherPrefab::kHeadCenter, r = ArcherPrefab::kHeadRadius;
  const Color hat = look.hat, dark = DuelArt::Shade(look.hat, 0.72f);
  switch (look.headgear) {
    case Headgear::none: break;
    case Headgear::bandana:
      DuelArt::Stroke(head, {{-0.98f, c + 0.32f, 0}, {0.98f, c + 0.32f, 0}}, 0.44f, hat, kHat);
      DuelArt::Taper(head, {{-0.9f, c + 0.35f, 0}, {-1.55f, c + 0.05f, 0}, {-1.8f, c - 0.35f, 0}}, 0.36f, 0.16f, hat,
                     kHood - 1);
      DuelArt::Taper(head, {{-0.9f, c + 0.3f, 0}, {-1.35f, c - 0.3f, 0}}, 0.3f, 0.14f, dark, kHood - 1);
      break;
    case Headgear::hood:
      // The disc lies behind the face and is 0.62 wider, so just its rim shows. The shift of 0.16
      // to the back makes that rim about 0.15 wide in front and 0.47 behind.
      DuelArt::Disc(head, "Hood", {-0.16f, c + 0.12f}, 2 * r + 0.62f, hat, kHood - 1);
      DuelArt::Sprite(head, "HoodTip", DuelArt::kTriangle, {-1.05f, c + 0.55f}, {0.9f, 1.1f}, hat, kHood - 1,
                      DuelArt::kOutline, 40);
      break;
    case Headgear::helmet:
      DuelArt::Sprite(head, "Helmet", DuelArt::kHalfDisc, {0, c + 0.08f + 0.62f}, {2 * r + 0.3f, r + 0.2f}, hat, kHat);
      DuelArt::Stroke(head, {{-r - 0.1f, c + 0.1f, 0}, {r + 0.12f, c + 0.1f, 0}}, 0.3f, dark, kHat + 2);
      DuelArt::Stroke(head, {{0.62f, c + 0.1f, 0}, {0.62f, c - 0.55f, 0}}, 0.2f, dark, kHat + 2);
      break;
    case Headgear::cap:
      DuelArt::Sprite(head, "Cap", DuelArt::kHalfDisc, {0, c + 0.2f + 0.52f}, {2 * r + 0.1f, r}, hat, kHat);
      DuelArt::Stroke(head, {{0.2f, c + 0.24f, 0}, {1.55f, c + 0.12f, 0}}, 0.28f, dark, kHat + 2);
      break;
    case Headgear::horns: {
      const Color horn{0.93f, 0.89f, 0.78f, 1};
      DuelArt::Sprite(head, "Helmet", DuelArt::kHalfDisc, {0, c + 0.08f + 0.62f}, {2 * r + 0.3f, r + 0.2f}, hat, kHat);
      DuelArt::Taper(head, {{0.5f, c + 0.8f, 0}, {1.15f, c + 1.25f, 0}, {1.2f, c + 1.85f, 0}}, 0.42f, 0.08f, horn,
                     kHat + 2);
      DuelArt::Taper(head, {{-0.5f, c + 0.8f, 0}, {-1.15f, c + 1.25f, 0}, {-1.2f, c + 1.85f, 0}}, 0.42f, 0.08f, horn,
                     kHat + 2);
      DuelArt::Stroke(head, {{-r - 0.1f, c + 0.1f, 0}, {r + 0.12f, c + 0.1f, 0}}, 0.28f, dark, kHat + 2);
      break;
    }
    case Headgear::crown:
      // Three spikes at -0.52, 0 and 0.52. The band is drawn two orders higher and covers their
      // feet, and the gem two above that.
      for (int i = -1; i <= 1; ++i)
        DuelArt::Sprite(head, "Spike", DuelArt::kTriangle, {0.52f * static_cast<float>(i), c + 1.12f}, {0.5f, 0.62f},
                        hat, kHat);
      DuelArt::Sprite(head, "Band", DuelArt::kRoundRect, {0, c + 0.78f}, {1.75f, 0.44f}, hat, kHat + 2);
      DuelArt::Disc(head, "Gem", {0, c + 0.78f}, 0.26f, look.accent, kHat + 4, 0);
      break;
    case Headgear::halo: DuelArt::Sprite(head, "Halo", "ring", {0, c + r + 0.6f}, {1.9f, 0.55f}, hat, kHat, 0); break;
    case Headgear::wizard:
      DuelArt::Sprite(head, "Hat", DuelArt::kTriangle, {-0.15f, c + 1.65f}, {1.9f, 2.4f}, hat, kHat, DuelArt::kOutline,
                      8);
      DuelArt::Stroke(head, {{-1.45f, c + 0.55f, 0}, {1.45f, c + 0.55f, 0}}, 0.36f, dark, kHat + 2);
      DuelArt::Disc(head, "Star", {0.05f, c + 1.4f}, 0.3f, look.accent, kHat + 4, 0);
      break;
    case Headgear::feather:
      DuelArt::Stroke(head, {{-0.98f, c + 0.35f, 0}, {0.98f, c + 0.35f, 0}}, 0.3f, dark, kHat + 2);
      DuelArt::Taper(head, {{-0.55f, c + 0.5f, 0}, {-1.1f, c + 1.35f, 0}, {-1.35f, c + 2.25f, 0}}, 0.55f, 0.12f, hat,
                     kHat);
      DuelArt::Stroke(head, {{-0.6f, c + 0.5f, 0}, {-1.25f, c + 2.0f, 0}}, 0.07f, dark, kHat + 2, 0);
      break;
  }
}

// Fills an object with the whole archer. The side picks the sash colour and the platform's sprite;
// the outfit gives the stats, the other colours and the headgear.
void BuildArcher(GameObject& root, const OutfitTemplate& outfit, bool blue) {
  engine::Runtime& rt = root.runtime();
  // This runs for each archer built, so it must bear being called again on the same runtime.
  DuelArt::RegisterSprites(rt);
  const OutfitLook& ol = outfit.look;
  Look look{ol.body,
            ol.limbs,
            ol.skin,
            DuelArt::Shade(ol.limbs, 0.6f),
            ol.headgearColor,
            ol.accent,
            blue ? Color(GameUtils::BlueTeam) : Color(GameUtils::RedTeam),
            std::nullopt,
            ol.headgear};
  if (ol.cape) look.cape = Color(*ol.cape);
  look.team = DuelArt::Shade(look.team, 1.25f);  // a touch brighter so it reads on the body

  auto* stick = root.AddComponent<Stickman>();
  // Copies just the Equipment part of the template into the Stickman. A field added to Equipment
  // comes along by itself, but one declared only in OutfitTemplate needs its own line, as the mana
  // costs have.
  static_cast<Equipment&>(*stick) = static_cast<const Equipment&>(outfit);
  stick->healthManaCost = outfit.healthManaCost;
  stick->shieldManaCost = outfit.shieldManaCost;
  stick->arrowRainManaCost = outfit.arrowRainManaCost;
  stick->flashManaCost = outfit.flashManaCost;
  auto* anim = root.AddComponent<StickmanAnim>();
  stick->anima = anim;
  auto* ai = root.AddComponent<StickmanAI>();
  ai->archer = stick;
  // Each archer gets the AI component, switched off, so an archer steered by the player is not
  // driven by it. Whatever wants a computer archer has to enable it.
  ai->SetEnabled(false);

  using P = ArcherPrefab;
  const P::ArmPose bowIdle = P::BowArmIdle(), drawIdle = P::DrawArmIdle();

  // Torso.
  GameObject* spine = Bone(root, "Spine", {0, 0}, 0);
  // The spine is the one bone without a hinge: it is the base that the chest and both thighs are
  // joined to.
  auto* spineBody = Body(*spine, 3);
  Box(*spine, {1.5f, P::kSpine}, {0, P::kSpine / 2});
  Part(*spine, stick, 1.0f, 0.25f, false);
  DuelArt::Stroke(*spine, {{0, 0.1f, 0}, {0, P::kSpine, 0}}, 1.55f, look.body, kTorso);
  DuelArt::Stroke(*spine, {{-0.7f, 0.3f, 0}, {0.7f, 0.3f, 0}}, 0.34f, look.accent, kBelt, 0.2f);

  GameObject* chest = Bone(*spine, "Chest", {0, P::kSpine}, 0);
  auto* chestBody = Body(*chest, 3);
  Box(*chest, {1.7f, P::kChest}, {0, P::kChest / 2});
  Part(*chest, stick, 1.0f, 0.25f, false);
  Hinge(*chest, spineBody, true, -20, 20);
  DuelArt::Stroke(*chest, {{0, -0.1f, 0}, {0, P::kChest - 0.2f, 0}}, 1.75f, look.body, kTorso);
  DuelArt::Stroke(*chest, {{-0.6f, 1.45f, 0}, {0.55f, 0.0f, 0}}, 0.44f, look.team, kSash, 0.2f);
  if (look.cape)
    DuelArt::Taper(*chest, {{-0.35f, 1.6f, 0}, {-1.05f, 0.3f, 0}, {-1.45f, -1.75f, 0}}, 0.9f, 1.7f, *look.cape, kCape);

  // Head.
  GameObject* head = Bone(*chest, "Head", {0, P::kChest}, 0);
  Body(*head, 1.5f);
  auto* skull = head->AddComponent<engine::CircleCollider2D>();
  skull->SetRadius(P::kHeadRadius);
  // The head's origin is at the neck, so the circle is moved up to the skull's centre, where the
  // face is drawn with the same radius.
  skull->SetOffset({0, P::kHeadCenter});
  Part(*head, stick, 2.0f, 0.35f, true);
  Hinge(*head, chestBody, true, -25, 25);
  DuelArt::Stroke(*head, {{0, -0.2f, 0}, {0, 0.5f, 0}}, 0.55f, look.skin, kNeck);
  DuelArt::Disc(*head, "Face", {0, P::kHeadCenter}, 2 * P::kHeadRadius, look.skin, kHead);
  DuelArt::Disc(*head, "Eye", {0.52f, P::kHeadCenter + 0.12f}, 0.3f, DuelArt::kInk, kFace, 0);
  DuelArt::Stroke(*head, {{0.35f, P::kHeadCenter - 0.45f, 0}, {0.7f, P::kHeadCenter - 0.38f, 0}}, 0.09f,
                  DuelArt::Shade(look.skin, 0.6f), kFace, 0);
  Headwear(*head, look);

  // The bow arm, behind the body.
  GameObject* leftArm = Bone(*chest, "LeftArm", {0, P::kShoulderY}, bowIdle.upper);
  Body(*leftArm, 0.8f);
  Box(*leftArm, {0.7f, P::kUpperArm}, {0, -P::kUpperArm / 2});
  Part(*leftArm, stick, 0.6f, 0.2f, false);
  // The shoulder has no limits and can turn freely, while the elbow below is held between -60 and
  // 0 and so bends one way, the same way as the negative forearm angles from DrawArm.
  stick->LeftArm = Hinge(*leftArm, chestBody, false);
  GameObject* leftHand = Bone(*leftArm, "LeftHand", {0, -P::kUpperArm}, bowIdle.fore);
  Body(*leftHand, 0.6f);
  Box(*leftHand, {0.64f, P::kForearm}, {0, -P::kForearm / 2});
  Part(*leftHand, stick, 0.6f, 0.2f, false);
  stick->LeftHand = Hinge(*leftHand, leftArm->GetComponent<engine::Rigidbody2D>(), true, -60, 0);
  Arm(*leftArm, *leftHand, look, kBackArm, kBackHand);
  // The bow's frame: its x axis along the aim, level with the chest when aiming.
  GameObject* hold = rt.CreateGameObject("weaponHold", &leftHand->transform());
  hold->transform().SetLocalPosition({0, -P::kForearm, 0});
  // Cancels the two arm rotations of the aiming pose. If those were 80 and 10, the holder would
  // get -90 and the sum would be 0, level with the chest. In other poses the bow tilts by the
  // difference, so a change to BowArmAim must reach this line too.
  hold->transform().SetLocalRotation(-(P::BowArmAim().upper + P::BowArmAim().fore));
  stick->weaponHold = hold;

  // The drawing arm, in front.
  GameObject* rightArm = Bone(*chest, "RightArm", {0, P::kShoulderY}, drawIdle.upper);
  Body(*rightArm, 0.8f);
  Box(*rightArm, {0.7f, P::kUpperArm}, {0, -P::kUpperArm / 2});
  Part(*rightArm, stick, 0.6f, 0.2f, false);
  stick->RightArm = Hinge(*rightArm, chestBody, false);
  GameObject* rightHand = Bone(*rightArm, "RightHand", {0, -P::kUpperArm}, drawIdle.fore);
  Body(*rightHand, 0.6f);
  Box(*rightHand, {0.64f, P::kForearm}, {0, -P::kForearm / 2});
  Part(*rightHand, stick, 0.6f, 0.2f, false);
  stick->RightHand = Hinge(*rightHand, rightArm->GetComponent<engine::Rigidbody2D>(), true, -60, 0);
  Arm(*rightArm, *rightHand, look, kFrontArm, kFrontHand);
  GameObject* holder = rt.CreateGameObject("RightHolder", &rightHand->transform());
  holder->transform().SetLocalPosition({0, -P::kForearm, 0});

  // Legs, from the pelvis.
  struct LegSpec {
    const char* thigh;
    const char* shin;
    float x, thighRot, shinRot;
    int order;
    // These point at the Stickman's own joint fields, so the loop can store each hinge it makes in
    // the right one.
    engine::Ref<engine::HingeJoint2D>* hip;
    engine::Ref<engine::HingeJoint2D>* knee;
  };
  const LegSpec legs[] = {{"LeftLeg", "LeftKnee", -0.12f, -10, 3, kBackLeg, &stick->LeftLeg, &stick->LeftKnee},
                          {"RightLeg", "RightKnee", 0.12f, 12, 3, kFrontLeg, &stick->RightLeg, &stick->RightKnee}};
  std::vector<PoseAnimator::Curve> legCurves;
  for (const LegSpec& l : legs) {
    GameObject* thigh = Bone(root, l.thigh, {l.x, 0.1f}, l.thighRot);
    Body(*thigh, 1.5f);
    Box(*thigh, {0.8f, P::kThigh}, {0, -P::kThigh / 2});
    Part(*thigh, stick, 0.8f, 0.2f, false);
    *l.hip = Hinge(*thigh, spineBody, true, 0, 0);  // SetSide sets the range
    GameObject* shin = Bone(*thigh, l.shin, {0, -P::kThigh}, l.shinRot);
    Body(*shin, 1.0f);
    Box(*shin, {0.76f, P::kShin}, {0, -P::kShin / 2});
    Part(*shin, stick, 0.6f, 0.2f, false);
    *l.knee = Hinge(*shin, thigh->GetComponent<engine::Rigidbody2D>(), true, 0, 0);
    Leg(*thigh, *shin, look, l.order);
    // The curve has a single key equal to the angle the bone was built with, so playing the stance
    // does not move the legs.
    legCurves.push_back({thigh, {l.thighRot}});
    legCurves.push_back({shin, {l.shinRot}});
  }

  // The platform under the feet (detached when the archer wakes).
  GameObject* ground = rt.CreateGameObject("Ground", &root.transform());
  ground->transform().SetLocalPosition({0, P::kGroundY, 0});
  ground->tag = "Ground";
  auto* groundBody = ground->AddComponent<engine::Rigidbody2D>();
  groundBody->SetBodyType(engine::RigidbodyType2D::Kinematic);
  ground->AddComponent<engine::BoxCollider2D>();
  auto* pixel = ground->AddComponent<GroundPixel>();
  pixel->spr = {DuelArt::kPlatformBlue, DuelArt::kPlatformRed};
  pixel->platform = DuelArt::Sprite(*ground, "Slab", blue ? DuelArt::kPlatformBlue : DuelArt::kPlatformRed, {0, 0.95f},
                                    {6.15f, 0.9f}, Color::white(), -6, 0);
  stick->groundUnder = ground;

  stick->spine = spine;
  stick->chest = chest;

  // Animation: the arms' states, the legs' stance, the idle sway.
  auto* arms = root.AddComponent<PoseAnimator>();
  PoseAnimator::State aim{StickmanAnim::kAimState, {}, 1, 0, false};
  std::vector<float> upperKeys, foreKeys;
  // Samples the draw at 0, 0.25, 0.5, 0.75 and 1. The elbow's angle does not change in proportion
  // to the draw, so keys at the two ends alone would let the hand leave the bow's axis on the way.
  for (int i = 0; i <= 4; ++i) {
    const P::ArmPose p = P::DrawArm(static_cast<float>(i) / 4.f);
    upperKeys.push_back(p.upper);
    foreKeys.push_back(p.fore);
  }
  // The bow arm has one key and stays still during the draw. DrawArm aims at the hand of this very
  // pose, so the two must keep using BowArmAim together.
  aim.curves = {{leftArm, {P::BowArmAim().upper}},
                {leftHand, {P::BowArmAim().fore}},
                {rightArm, upperKeys},
                {rightHand, foreKeys}};
  PoseAnimator::State idle{StickmanAnim::kIdleState, {}, 2.6f, 1, true};
  // The swaying curves end on the key they start with, so a repeat joins without a jump.
  idle.curves = {{leftArm, {bowIdle.upper, bowIdle.upper + 4, bowIdle.upper}},
                 {leftHand, {bowIdle.fore}},
                 {rightArm, {drawIdle.upper, drawIdle.upper + 4, drawIdle.upper}},
                 {rightHand, {drawIdle.fore, drawIdle.fore - 3, drawIdle.fore}}};
  arms->AddState(std::move(aim));
  arms->AddState(std::move(idle));
  anim->ArcherAnim = arms;
  // The legs have an animator of their own, so switching the arms between idle and aim leaves the
  // stance alone.
  auto* legAnim = root.AddComponent<PoseAnimator>();
  legAnim->AddState({StickmanAnim::kLegIdleState, std::move(legCurves), 1, 0, false});
  anim->LegAnim = legAnim;
  anim->Spine = spine;
  anim->Chest = chest;
  struct Sway {
    GameObject* bone;
    float to, duration;
  };
  // The tweens start from 0, the angle these three bones were built with, and no arm or leg curve
  // touches them, so nothing else here writes their rotation. The chest turns against the spine,
  // 2.5 and -2, which keeps the upper body nearly upright, and the unequal durations keep the
  // three out of step.
  for (const Sway& s : {Sway{spine, 2.5f, 1.7f}, Sway{chest, -2.0f, 1.3f}, Sway{head, 4.0f, 2.1f}}) {
    auto* t = s.bone->AddComponent<engine::TweenRotation>();
    t->from = 0;
    t->to = s.to;
    t->duration = s.duration;
    t->style = engine::UITweener::Style::PingPong;
    t->method = engine::UITweener::Method::EaseInOut;
    // The sway follows the game's time scale, so it stops when that is 0.
    t->ignoreTimeScale = false;
    anim->rotAnims.emplace_back(t);
  }
}

}  // namespace

// Nothing is built until the returned function gets a root. It holds its own copy of the outfit,
// so it can outlive the template passed in, and later changes to that template do not reach it.
engine::Prefab ArcherPrefab::Build(const OutfitTemplate& outfit, bool blue) {
  return [outfit, blue](GameObject& root) { BuildArcher(root, outfit, blue); };
}

}  // namespace game

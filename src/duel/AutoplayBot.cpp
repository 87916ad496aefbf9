/*
 * Plays an archer by turning a ballistic aim into pointer events. Update cycles through Idle,
 * Dragging and Holding: PlanShot fixes the target, strength, errors and press point of one shot,
 * FingerFor solves the aim again on later frames from where the bow is now, and lifting the finger
 * shoots. `down_` records that a press is still open, so a disabled bot or a dead archer lifts the
 * finger at `last_` instead of leaving it pressed. Skills are considered only between shots,
 * before a new one is planned.
 */
#include "duel/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "duel/Bow.h"
#include "duel/DragScreen.h"
#include "duel/Game.h"
#include "duel/PlayerController.h"
#include "duel/Stickman.h"
#include "duel/StickmanPart.h"
#include "duel/TrajectoryPredictor.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIDragSurface.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITouchArea.h"
#include "profile/PlayerData.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

namespace {
// Held as a runtime service so the bots of one runtime share the counter and get 90, 91 and so on.
// An id set by hand is not checked against it.
struct BotPointerIds {
  int next = 90;
};
constexpr float kLowHealth = 0.4f;  // heal below this share of the maximum
constexpr float kHurt = 0.6f;  // a hit that leaves less than this may start a phase shift
constexpr float kTapPause = 0.25f;  // seconds a button tap takes before the next action
}  // namespace

void AutoplayBot::Awake() {
  if (pointerId < 0) pointerId = runtime().Service<BotPointerIds>().next++;
  enemies_.reserve(16);
}

Stickman* AutoplayBot::Archer() const {
  const PlayerController* c = controller.get();
  return c ? c->archer.get() : nullptr;
}

float AutoplayBot::Gaussian() {
  // Box-Muller on the runtime's generator, so a seeded run plays the same match.
  const float u1 = std::max(engine::Random::Range(0.f, 1.f), 1e-6f);
  const float u2 = engine::Random::Range(0.f, 1.f);
  // Keeping u1 at 1e-6 or more avoids the log of zero and limits the result to about 5.3 either
  // way, the root of 2 x 13.8.
  return std::sqrt(-2.f * std::log(u1)) * std::cos(2.f * engine::Mathf::PI * u2);
}

void AutoplayBot::Push(int phase, Vector2 screen) {
  runtime().input().PushPointer({pointerId, static_cast<engine::PointerPhase>(phase), screen});
  last_ = screen;
}

void AutoplayBot::OnDisable() {
  // A finger lifted: the drag ends as a release would.
  if (down_) Push(static_cast<int>(engine::PointerPhase::Up), last_);
  down_ = false;
  phase_ = Phase::Idle;
}

// The list holds raw pointers, so it is refilled before each use and not relied on in later
// frames. A list from the callback loses its null and dead entries but is not filtered by team.
void AutoplayBot::CollectEnemies() {
  enemies_.clear();
  if (enemies) {
    enemies(enemies_);
    std::erase_if(enemies_, [](Stickman* s) { return !s || !s->IsAlive(); });
    return;
  }
  const Stickman* me = Archer();
  if (!game) game = runtime().FindObjectOfType<Game>();
  const Game* g = game.get();
  if (!g || !me) return;
  for (const auto& ref : g->sticks)
    if (Stickman* s = ref.get(); s && s != me && s->IsAlive() && s->teamID != me->teamID) enemies_.push_back(s);
}

Stickman* AutoplayBot::PickTarget() const {
  const Stickman* me = Archer();
  if (!me) return nullptr;
  Stickman* best = nullptr;
  float bestD = 0;
  const Vector3 at = me->transform().position();
  for (Stickman* s : enemies_) {
    const float d = Vector3::Distance(s->transform().position(), at);
    // Nearest wins; at equal distance the earlier one in the list stays.
    if (!best || d < bestD) {
      best = s;
      bestD = d;
    }
  }
  return best;
}

// Solves the flight parabola for the tangent of the launch angle. With g = 24.5, v = 30 and a
// level target 10 away, the root is about 866, the tangent (900 - 866) / 245 = 0.139 and the angle
// 7.9 degrees; adding the root would give the steep solution near 82. The angle ignores left and
// right, which FingerFor puts back.
bool AutoplayBot::SolveLowAngle(Vector2 from, Vector2 to, float maxVelocity, float strength, float& angleDegrees) {
  engine::Runtime* rt = engine::Runtime::TryCurrent();
  const float gy = rt ? rt->physics().gravity().y : -9.81f;
  const float g = std::fabs(gy) * TrajectoryPredictor::kArrowGravityScale;
  const float v = maxVelocity * strength;
  const float x = std::fabs(to.x - from.x), y = to.y - from.y;
  if (v <= 0) return false;
  // Almost straight above or below, the formula would divide by nearly zero.
  if (x < 1e-3f) {
    angleDegrees = y >= 0 ? 90.f : -90.f;
    return true;
  }
  const float v2 = v * v;
  const float disc = v2 * v2 - g * (g * x * x + 2 * y * v2);
  // No angle reaches the target at this speed.
  if (disc < 0) return false;
  angleDegrees = std::atan((v2 - std::sqrt(disc)) / (g * x)) * engine::Mathf::Rad2Deg;
  return true;
}

bool AutoplayBot::AimPoint(Stickman& target, bool head, Vector2& out) const {
  // The middle of the head or of the torso, as drawn.
  for (const auto& ref : target.parts) {
    const StickmanPart* part = ref.get();
    if (!part || part->head != head) continue;
    // Limbs are non-head parts too, so the torso has to be picked by name.
    if (!head && part->gameObject().name != "Chest") continue;
    const engine::Collider2D* c = part->Col2D();
    if (c && c->inSimulation()) {
      const engine::Rect b = c->bounds();
      out = {b.x + b.w * 0.5f, b.y + b.h * 0.5f};
    } else {
      out = part->transform().position();
    }
    return true;
  }
  // With no matching part, the chest or the archer's root stands in. `out` is thus set on every
  // path, and FingerFor can ignore the result.
  out = target.chest ? Vector2(target.chest->transform().position()) : Vector2(target.transform().position());
  return true;
}

bool AutoplayBot::FingerFor(Stickman& me, Vector2& finger) {
  Stickman* target = target_.get();
  const Bow* bow = me.holdingWeapon.get();
  if (!target || !bow) return false;
  // From where the arrows leave the bow now; as the archer leans along the drag this moves a
  // little, and every drag frame plans again from the new place.
  const Bow::ShootPositions sp = bow->GetCurrenShootPositions();
  Vector2 from = bow->GetBowPositionWhenShoot();
  if (sp.count > 0) {
    from = {0, 0};
    // A bow with several shoot positions is aimed from their average, so the volley is centred on
    // the target.
    for (int i = 0; i < sp.count; ++i) from += Vector2(sp[i]);
    from = from / static_cast<float>(sp.count);
  }
  Vector2 to;
  AimPoint(*target, aimHead_, to);
  float strength = strength_, angle = 0;
  // If the planned strength falls short, full draw is tried, then 45 degrees at full draw as a
  // last resort.
  if (!SolveLowAngle(from, to, bow->bowMaxVelocity, strength, angle)) {
    strength = 1;
    if (!SolveLowAngle(from, to, bow->bowMaxVelocity, strength, angle)) angle = 45;
  }
  // The errors were drawn once in PlanShot. Drawing them here would make the finger jitter on each
  // frame.
  angle += angleError_;
  const float force = engine::Mathf::Clamp(strength + strengthError_, 0.05f, 1.f);
  const float side = to.x >= from.x ? 1.f : -1.f;
  const float r = angle * engine::Mathf::Deg2Rad;
  const Vector2 dir{side * std::cos(r), std::sin(r)};
  // The aim runs from the finger back to the press point.
  const Vector3 pressWorld = PlayerController::ScreenToWorld({press_.x, press_.y, 0});
  // The finger lies opposite the shot: for a target to the right and an angle of 30 degrees, dir
  // is (0.87, 0.5) and the finger goes left of and below the press point. `force` sets how far.
  const Vector2 fingerWorld = Vector2(pressWorld) - dir * (force * PlayerController::kFullDrawLength);
  const engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  const Vector3 s = cam->WorldToScreenPoint({fingerWorld.x, fingerWorld.y, 0});
  const float w = static_cast<float>(runtime().screenWidth()), h = static_cast<float>(runtime().screenHeight());
  finger = {s.x, s.y};
  // A point off the screen or within a pixel of its edge fails: PressPoint then tries another
  // press, and a running drag ends early.
  return s.x >= 1 && s.y >= 1 && s.x <= w - 1 && s.y <= h - 1;
}

bool AutoplayBot::PressPoint(Vector2& out) {
  const PlayerController* c = controller.get();
  const DragScreen* d = c ? c->dragger.get() : nullptr;
  const engine::UIDragSurface* surface = d ? d->surface.get() : nullptr;
  if (!surface) return false;
  const engine::UITouchArea* area = surface->gameObject().GetComponent<engine::UITouchArea>();
  const engine::Rect r = d->ScreenArea();
  Stickman* me = Archer();
  for (int attempt = 0; attempt < 12; ++attempt) {
    // Around the middle of its area first, wider on later attempts.
    const float spread = 0.15f + 0.06f * static_cast<float>(attempt);
    const Vector2 p{r.x + r.w * (0.5f + engine::Random::Range(-spread, spread)),
                    r.y + r.h * (0.5f + engine::Random::Range(-spread, spread))};
    if (engine::Rect{r.x + 2, r.y + 2, r.w - 4, r.h - 4}.Contains(p) == false) continue;
    // A button there would take the press.
    if (runtime().ui().TouchAreaAt(runtime().ui().ScreenToVirtual(p)) != area) continue;
    // FingerFor measures from press_, so it is set for the trial. A press is accepted only if the
    // full drag from it stays on the screen.
    press_ = p;
    Vector2 finger;
    if (me && FingerFor(*me, finger)) {
      out = p;
      return true;
    }
  }
  return false;
}

// Takes at most one action per call, the most urgent first. The random draws stand last in their
// conditions, so they are made only when the rest holds; moving them would change how a seeded run
// plays out.
bool AutoplayBot::ThinkAboutSkills(Stickman& me) {
  PlayerController* c = controller.get();
  if (!c || !useSkills) return false;
  const float mana = me.PlayerCurrentMana;
  const float hp = me.PlayerMaxHealth > 0 ? me.PlayerCurrentHealth / me.PlayerMaxHealth : 0;
  auto affords = [mana](int cost) { return mana >= static_cast<float>(cost); };
  auto cast = [this](auto fn) {
    fn();
    ++skillsCast;
    return true;
  };
  if (hp < kLowHealth && affords(me.healthManaCost)) return cast([c] { c->RestoreHealth(); });
  // Reached at low health only when mana is short for a heal, which a later call can then cast.
  if (hp < kLowHealth && usePotion &&
      (PlayerData::ManaPotion() > 0 || (buyPotionsWithGold && PlayerData::Coin() >= PlayerController::kPotionPrice))) {
    c->RestoreMana();
    ++potionsUsed;
    return true;
  }
  if (hurt_ && hp < kHurt && !me.shifting && affords(me.flashManaCost) && engine::Random::Range(0.f, 1.f) < 0.5f)
    return cast([c] { c->Flash(); });
  if (enemies_.size() >= 2 && !me.raining && affords(me.arrowRainManaCost)) return cast([c] { c->RainArrow(); });
  // The heal's cost is asked for on top, so a shield never spends the mana for one: at costs of 20
  // and 30 it waits for 50.
  if (me.ShieldCount() == 0 && affords(me.shieldManaCost + me.healthManaCost) &&
      engine::Random::Range(0.f, 1.f) < 0.25f)
    return cast([c] { c->OpenShield(); });
  return false;
}

bool AutoplayBot::PlanShot(Stickman& me, Stickman& target) {
  target_ = &target;
  aimHead_ = engine::Random::Range(0.f, 1.f) < headChance;
  strength_ = engine::Random::Range(0.85f, 1.f);
  // Worse when its own archer is in trouble.
  const float hp = me.PlayerMaxHealth > 0 ? me.PlayerCurrentHealth / me.PlayerMaxHealth : 0;
  const float pressure = hp < 0.3f ? 1.5f : 1.f;
  // Set before PressPoint, which already plans the finger with them. Below 30% health a spread of
  // 1.8 degrees becomes 2.7.
  angleError_ = Gaussian() * aimErrorDegrees * pressure;
  strengthError_ = Gaussian() * strengthNoise * pressure;
  Vector2 p;
  if (!PressPoint(p)) return false;
  press_ = p;
  Push(static_cast<int>(engine::PointerPhase::Down), p);
  down_ = true;
  frame_ = 0;
  frames_ = engine::Random::Range(minDragFrames, maxDragFrames + 1);
  phase_ = Phase::Dragging;
  return true;
}

void AutoplayBot::Update() {
  engine::Runtime& rt = runtime();
  if (rt.time().timeScale() <= 0) return;  // a paused match: the finger waits
  const float now = rt.time().time();
  Stickman* me = Archer();
  if (!me || !me->IsAlive()) {
    if (down_) Push(static_cast<int>(engine::PointerPhase::Up), last_);
    down_ = false;
    phase_ = Phase::Idle;
    // Forgets the old health, so a revived archer's first reading is not taken for a hit.
    lastHealth_ = -1;
    return;
  }
  // Stays set through a drag until the next idle decision uses and clears it.
  if (lastHealth_ >= 0 && me->PlayerCurrentHealth < lastHealth_ - 1e-3f) hurt_ = true;
  lastHealth_ = me->PlayerCurrentHealth;

  switch (phase_) {
    case Phase::Idle: {
      if (now < nextAction_) return;
      // Comes before the skills because the arrow rain depends on the number of enemies.
      CollectEnemies();
      if (ThinkAboutSkills(*me)) {
        hurt_ = false;
        nextAction_ = now + kTapPause;
        return;
      }
      hurt_ = false;
      // A frozen or shifting archer cannot shoot; a player waits for it.
      if (me->isFreeze || me->shifting) return;
      Stickman* target = PickTarget();
      if (!target) return;
      if (!PlanShot(*me, *target)) nextAction_ = now + 0.5f;
      return;
    }
    case Phase::Dragging: {
      ++frame_;
      Vector2 finger;
      if (!target_ || !target_->IsAlive()) {
        // The target fell meanwhile: the next one standing, or let go where the finger is.
        CollectEnemies();
        target_ = PickTarget();
      }
      if (!target_ || !FingerFor(*me, finger)) {
        // Ends the drag now. The finger is still held and then released where it last was, so a
        // shot may go off.
        frames_ = frame_;
      } else {
        const float t = static_cast<float>(frame_) / static_cast<float>(frames_);
        // Halfway through, t = 0.5 gives 0.75 of the way; the last frame gives exactly 1.
        const float ease = 1.f - (1.f - t) * (1.f - t);  // quick at first, settling on the point
        Push(static_cast<int>(engine::PointerPhase::Move), press_ + (finger - press_) * std::min(1.f, ease));
      }
      if (frame_ >= frames_) {
        phase_ = Phase::Holding;
        frame_ = 0;
        frames_ = engine::Random::Range(minHoldFrames, maxHoldFrames + 1);
      }
      return;
    }
    case Phase::Holding: {
      // Frozen or shifting, a release would be wasted: the finger stays down until it is over.
      if (me->isFreeze || me->shifting) return;
      ++frame_;
      Vector2 finger;
      // The last corrections while the archer settles into the lean.
      if (target_ && target_->IsAlive() && FingerFor(*me, finger))
        Push(static_cast<int>(engine::PointerPhase::Move), finger);
      if (frame_ < frames_) return;
      // Released at the last point pushed, so the shot uses the final correction.
      Push(static_cast<int>(engine::PointerPhase::Up), last_);
      down_ = false;
      ++shots;
      phase_ = Phase::Idle;
      nextAction_ = now + engine::Random::Range(minPause, maxPause);
      return;
    }
  }
}

}  // namespace game

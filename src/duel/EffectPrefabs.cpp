/*
 * Builds the fight's visual effects under a root object the caller supplies: sprites painted by
 * per-pixel functions, timed animations of their pieces, and particle systems configured from the
 * effects catalogue. A template starts with Root, which registers the pictures, adds the
 * ParticleEffect and looks up the catalogue record, and then hangs its pieces below.
 * EffectAnimation derives a piece's whole pose from one age counter, so replaying it means setting
 * the age to zero and applying again. ParticleEffect collects the particle systems and animations
 * beneath it once, and Play restarts them together.
 */
#include "duel/EffectPrefabs.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tintable.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "profile/EffectCatalogue.h"

namespace game {

using namespace engine;

// ---- EffectAnimation --------------------------------------------------------------------

namespace {

// Depth-first walk that stops at a nested animation together with everything below it, so no
// component is faded by two animations. The starting object carries an EffectAnimation too, and
// isOwner lets it past that check.
void GatherTints(GameObject& go, bool isOwner, std::vector<Component*>& out) {
  // A child with its own animation fades itself.
  if (!isOwner && go.GetComponent<EffectAnimation>()) return;
  for (auto& c : go.components())
    if (dynamic_cast<Tintable*>(c.get())) out.push_back(c.get());
  for (Transform* child : go.transform().children()) GatherTints(child->gameObject(), false, out);
}

// Eases from 0 at t = 0 to 1 at t = 1 but rises above 1 on the way when c > 0. With c = 1.6 and t
// = 0.5, u is -0.5 and the result is 1 - 0.325 + 0.4 = 1.075.
float BackOut(float t, float c) {
  const float u = t - 1.f;
  return 1.f + (c + 1.f) * u * u * u + c * u * u;
}

}  // namespace

// Captures the resting pose and alphas exactly once, whether the engine or an early Restart gets
// here first. The alphas must be read before the first Apply, which overwrites them; a second
// capture would take a half-faded value for the full one.
void EffectAnimation::Awake() {
  if (captured_) return;
  captured_ = true;
  basePosition_ = transform().localPosition();
  baseRotation_ = transform().localRotation();
  std::vector<Component*> found;
  GatherTints(gameObject(), true, found);
  tints_.reserve(found.size());
  for (Component* c : found) {
    auto* t = dynamic_cast<Tintable*>(c);
    // The Ref tells whether the component still exists. The Tintable pointer addresses the same
    // object and may be used only after that check, as Apply does.
    tints_.push_back({Ref<Component>(c), t, t->alpha()});
  }
  Apply();
}

// Plays from the beginning, delay included. The captured base is not taken again, so an object
// moved locally between plays goes back to its first place; move the parent instead.
void EffectAnimation::Restart() {
  if (!captured_) Awake();
  age_ = 0;
  Apply();
}

void EffectAnimation::Update() {
  const float dt = runtime().time().deltaTime();
  if (dt <= 0) return;
  // Meaningful only when hold is not negative, so both early returns look at the sign of hold
  // first. The age is compared before it advances: with an end of 0.41, the step from 0.40 to 0.42
  // still runs Apply and leaves alpha 0, and the next one returns.
  const float end = delay + fadeIn + hold + fadeOut;
  // Once faded out for good, or settled for ever without motion, there is nothing left to move
  // (the last Apply already put it there).
  if (hold >= 0 && age_ > end) return;
  // A pulse, a spin or a drift never comes to rest, so a piece held for ever with one of them
  // keeps updating. Without them it rests once the longer of the fade-in and the scaling is over.
  const bool animated = pulseAmount != 0 || spin != 0 || velocity.x != 0 || velocity.y != 0;
  if (hold < 0 && !animated && age_ - delay > std::max(fadeIn, scaleTime)) return;
  age_ += dt;
  Apply();
}

// Sets absolute values computed from the age and the captured base, so nothing accumulates and the
// pose at a given age does not depend on the frame rate.
void EffectAnimation::Apply() {
  const float t = age_ - delay;
  float alpha;
  if (t < 0) {
    // While the delay runs the piece is invisible but already stands at its starting scale and
    // place, because the motion below uses a running time held at zero.
    alpha = 0;
  } else if (fadeIn > 0 && t < fadeIn) {
    alpha = t / fadeIn;
  } else if (hold < 0) {
    alpha = 1;
  } else {
    // Time since the hold ended. With no fade-in, a hold of 0.06 and a fadeOut of 0.35, t = 0.235
    // gives 0.175 and alpha 0.5. A zero fadeOut cuts straight to 0 instead of dividing by zero.
    const float out = t - fadeIn - hold;
    alpha = out <= 0 ? 1.f : (fadeOut > 0 ? Mathf::Clamp01(1.f - out / fadeOut) : 0.f);
  }
  opacity_ = alpha;

  const float running = std::max(0.f, t);
  float s = scaleTime > 0 ? Mathf::Clamp01(running / scaleTime) : 1.f;
  // Without overshoot this is a quadratic ease-out, where half the time gives 0.75 of the way.
  // BackOut may return more than 1, which carries the scale past scaleTo, so s must not be clamped
  // after this step.
  s = overshoot > 0 ? BackOut(s, overshoot) : 1.f - (1.f - s) * (1.f - s);
  float breathe = 1.f;
  // The sine is zero when the motion starts, so the pulse sets in without a jump. It multiplies
  // the scale: an amount of 0.025 swings the size by 2.5 per cent either way.
  if (pulseAmount != 0 && pulsePeriod > 0) breathe += pulseAmount * std::sin(running * 2.f * Mathf::PI / pulsePeriod);
  const Vector2 scale = (scaleFrom + (scaleTo - scaleFrom) * s) * breathe;
  // Replaces the object's own local scale, which is not captured as position and rotation are. A
  // piece's proportions therefore belong in the sprite's size or in scaleFrom and scaleTo.
  transform().SetLocalScale({scale.x, scale.y, 1});
  transform().SetLocalPosition(basePosition_ + Vector3{velocity.x * running, velocity.y * running, 0});
  transform().SetLocalRotation(baseRotation_ + spin * running);

  // Fading multiplies the captured alpha, so a picture made at 0.5 shows 0.25 at half opacity.
  // Components destroyed since the capture are skipped.
  for (Tint& tint : tints_)
    if (tint.component) tint.tintable->SetAlpha(tint.baseAlpha * alpha);
}

// ---- ParticleEffect ---------------------------------------------------------------------

void ParticleEffect::Awake() { Cache(); }

// Takes the list once, from Awake or from the first Play; systems and animations added under the
// object later are not replayed. The original rates and burst counts are kept so that each Play
// scales from them and not from the previous result.
void ParticleEffect::Cache() {
  if (cached_) return;
  cached_ = true;
  std::vector<ParticleSystem*> systems;
  gameObject().GetComponentsInChildren<ParticleSystem>(systems, true);
  systems_.reserve(systems.size());
  for (ParticleSystem* ps : systems) {
    const ParticleSystemConfig& c = ps->config();
    // The burst counts of all systems share one flat array, and its size before this system's
    // counts go in marks where they start. Two systems with 2 and 1 bursts get the starts 0 and 2.
    systems_.push_back({Ref<ParticleSystem>(ps), c.rateOverTime, baseBursts_.size()});
    for (const ParticleBurst& b : c.bursts) baseBursts_.push_back(b.count);
  }
  std::vector<EffectAnimation*> animations;
  gameObject().GetComponentsInChildren<EffectAnimation>(animations, true);
  animations_.reserve(animations.size());
  for (EffectAnimation* a : animations) animations_.push_back(Ref<EffectAnimation>(a));
}

// Restarts the whole effect. The multiplier counts only for effects flagged bloody, and a negative
// one is treated as zero.
void ParticleEffect::Play(float bloodMultiplier) {
  Cache();
  const float k = bloody ? std::max(0.f, bloodMultiplier) : 1.f;
  for (System& s : systems_) {
    ParticleSystem* ps = s.system.get();
    if (!ps) continue;
    if (bloody) {
      // Both values come from the stored base: a burst of 12 played at 1.5 gives 18, and played
      // next at 0.5 gives 6, not 9. Counts round to the nearest whole number with halves going up,
      // so 5 at 0.5 becomes 3.
      ParticleSystemConfig& c = ps->mutableConfig();
      c.rateOverTime = s.baseRate * k;
      for (std::size_t i = 0; i < c.bursts.size() && s.firstBurst + i < baseBursts_.size(); ++i)
        c.bursts[i].count = static_cast<int>(std::lround(static_cast<float>(baseBursts_[s.firstBurst + i]) * k));
    }
    // Stopped and emptied before playing, so a replay does not start among the particles of the
    // last one.
    ps->Stop();
    ps->Clear();
    ps->Play();
  }
  for (auto& a : animations_)
    if (a) a->Restart();
}

// ---- pictures drawn from code -----------------------------------------------------------

namespace {

// uv (origin top-left, y down) -> centred point with y up, -0.5..0.5.
Vector2 Centred(Vector2 uv) { return {uv.x - 0.5f, 0.5f - uv.y}; }
// Turns a distance into an antialiased alpha across a ramp one pixel wide. With a pixel of 0.02,
// 0.01 inside gives 1, the edge gives 0.5 and 0.01 outside gives 0. The lower bound keeps a zero
// pixel size from dividing by zero.
float Cover(float inside, float pixel) { return Mathf::Clamp01(inside / std::max(pixel, 1e-4f) + 0.5f); }
// Cubic step from 0 at e0 to 1 at e1. The edges may be given in falling order, as Spark does, to
// get 1 on the low side, but they must differ.
float Smooth(float e0, float e1, float x) {
  const float t = Mathf::Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.f - 2.f * t);
}
// Falls with the square of the distance and reaches zero at radius 0.5, where the picture ends, so
// the glow is not cut off by the square border. Halfway out, at 0.25, a quarter of the strength is
// left.
float Halo(Vector2 p, float strength) {
  const float f = Mathf::Clamp01(1.f - p.magnitude() / 0.5f);
  return strength * f * f;
}
// The half sizes include the rounded corner, so r must not exceed either of them. For half {0.1,
// 0.38}, r 0.06 and the point (0.2, 0), qx is 0.16 and qy is negative, giving 0.16 - 0.06 = 0.1,
// the true distance from the side.
float RoundBox(Vector2 p, Vector2 half, float r) {
  const float qx = std::fabs(p.x) - half.x + r, qy = std::fabs(p.y) - half.y + r;
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;  // signed distance, negative inside
}
// Clamping h to the segment gives strokes drawn from this distance round ends. The two points must
// differ, or the division is by zero.
float Segment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 pa = p - a, ba = b - a;
  const float h = Mathf::Clamp01((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y));
  return (pa - ba * h).magnitude();
}
// Signed distance inside a convex polygon (positive inside), points counter-clockwise in a
// y-up frame.
template <std::size_t N>
float InsideConvex(Vector2 p, const std::array<Vector2, N>& pts) {
  // Starts far above any distance in the picture, so the first edge replaces it. The smallest edge
  // distance wins, which means one edge with the point on its outer side is enough to make the
  // result negative. Clockwise points would flip the signs and leave the shape unpainted.
  float inside = 1e9f;
  for (std::size_t i = 0; i < N; ++i) {
    const Vector2 a = pts[i], b = pts[(i + 1) % N];
    const Vector2 e = (b - a).normalized();
    // Left of the edge is inside for counter-clockwise points.
    inside = std::min(inside, e.x * (p.y - a.y) - e.y * (p.x - a.x));
  }
  return inside;
}
// Signed distance to a five-pointed star with a tip straight up at radius r. Its inner corners lie
// at r times rf, which for Star's 0.44 and 0.45 is 0.198.
float Star5(Vector2 p, float r, float rf) {
  const Vector2 k1{0.809016994f, -0.587785252f}, k2{-k1.x, k1.y};
  p.x = std::fabs(p.x);
  // Mirroring across the star's symmetry axes folds the plane onto a single half-point, so one
  // edge measurement serves all ten edges. The folds must run before the shift to the tip below.
  p -= k1 * (2.f * std::max(k1.x * p.x + k1.y * p.y, 0.f));
  p -= k2 * (2.f * std::max(k2.x * p.x + k2.y * p.y, 0.f));
  p.x = std::fabs(p.x);
  p.y -= r;
  const Vector2 ba = Vector2{-k1.y, k1.x} * rf - Vector2{0, 1};
  const float h = Mathf::Clamp((p.x * ba.x + p.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.f, r);
  const float d = (p - ba * h).magnitude();
  return (p.y * ba.x - p.x * ba.y) > 0 ? d : -d;  // negative inside
}

// The smaller of two signed distances is the union of the two bars. Taking the larger of shape and
// halo lets the glow show around the cross without adding to it. The picture is white so that the
// renderer's colour decides the tint.
Color Plus(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  const float d = std::min(RoundBox(p, {0.1f, 0.38f}, 0.06f), RoundBox(p, {0.38f, 0.1f}, 0.06f));
  return {1, 1, 1, std::max(Cover(-d, px), Halo(p, 0.35f))};
}
Color Star(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  return {1, 1, 1, std::max(Cover(-Star5(p, 0.44f, 0.45f), px), Halo(p, 0.3f))};
}
Color Spark(Vector2 uv, float /*px*/) {
  const Vector2 p = Centred(uv);
  // Zero along a four-pointed curve that bends inwards, with its tips 0.46 from the centre on the
  // axes. This is not a real distance, so the edge is softened over a fixed range of g and not
  // over a pixel.
  const float g = std::sqrt(std::fabs(p.x)) + std::sqrt(std::fabs(p.y)) - std::sqrt(0.46f);
  const float core = Smooth(0.03f, -0.03f, g);
  return {1, 1, 1, std::max(core, Halo(p, 0.55f))};
}
Color Shard(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  // A broken pane: four corners, counter-clockwise.
  const std::array<Vector2, 4> pts{Vector2{-0.03f, 0.44f}, Vector2{-0.28f, -0.12f}, Vector2{0.12f, -0.44f},
                                   Vector2{0.31f, 0.16f}};
  const float inside = InsideConvex(p, pts);
  // A slanted line divides the pane into a bright and a slightly darker part, so it reads as a
  // facet. The edge test comes after it so that the rim stays bright on both.
  float shade = p.x + p.y * 0.4f > 0.05f ? 0.86f : 1.f;
  if (inside < 2.5f * px) shade = 1.f;  // bright cut edges
  return {shade, shade, shade, Cover(inside, px) * 0.95f};
}
Color Flame(Vector2 uv, float /*px*/) {
  const Vector2 p = Centred(uv);
  const Vector2 c{0, -0.14f};
  const float r = 0.3f, tip = 0.46f;
  float inside;
  if (p.y <= c.y) {
    inside = r - (p - c).magnitude();
  } else {
    // Runs from 0 at the disc's centre height to 1 at the tip while the half width shrinks from
    // 0.3 to 0; at t = 0.5 it is about 0.114. At t = 0 both branches give 0.3 - |x|, so the round
    // foot and the tapering top join without a seam.
    const float t = Mathf::Clamp01((p.y - c.y) / (tip - c.y));
    inside = r * std::pow(1.f - t, 1.4f) - std::fabs(p.x);
  }
  return {1, 1, 1, Smooth(0.f, 0.12f, inside)};
}
Color Bubble(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  const float d = p.magnitude();
  // A ring 0.07 wide centred on radius 0.43, which puts the outer edge at 0.465 and keeps it
  // inside the picture. The fill grows from 0.1 in the middle to 0.4 beside the ring, so the
  // bubble looks hollow.
  const float rim = Cover(0.035f - std::fabs(d - 0.43f), px) * 0.95f;
  const float fill = d < 0.43f ? 0.1f + 0.3f * std::pow(d / 0.43f, 3.f) : 0.f;
  const float spot = Cover(0.075f - (p - Vector2{-0.17f, 0.17f}).magnitude(), px);
  return {1, 1, 1, std::max({rim, fill, spot})};
}
Color Snowflake(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  // Arms and twigs feed one smallest distance, so the places where they cross are no more opaque
  // than the rest. An arm ends at 0.44 and the stroke adds 0.04, which leaves the tips at 0.48,
  // just inside the picture.
  float dist = 1e9f;
  for (int k = 0; k < 6; ++k) {
    const float a = (90.f + 60.f * static_cast<float>(k)) * Mathf::Deg2Rad;
    const Vector2 dir{std::cos(a), std::sin(a)};
    dist = std::min(dist, Segment(p, {0, 0}, dir * 0.44f));
    const Vector2 at = dir * 0.27f;
    for (int side = -1; side <= 1; side += 2) {
      const float b = a + static_cast<float>(side) * 50.f * Mathf::Deg2Rad;
      dist = std::min(dist, Segment(p, at, at + Vector2{std::cos(b), std::sin(b)} * 0.13f));
    }
  }
  return {1, 1, 1, Cover(0.04f - dist, px)};
}
Color Beam(Vector2 uv, float /*px*/) {
  // Bright at the bottom (where a ray or pillar starts), fading towards the top.
  const float across = Smooth(0.f, 1.f, Mathf::Clamp01(1.f - std::fabs(uv.x - 0.5f) * 2.f));
  // uv.y grows downwards, so 1 is the bright foot. Pieces that use this picture pin that foot with
  // a pivot of {0.5, 0}, and a change of direction here would turn their light upside down.
  return {1, 1, 1, across * std::pow(Mathf::Clamp01(uv.y), 0.8f)};
}
Color Crystal(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  const std::array<Vector2, 5> pts{Vector2{0, 0.5f}, Vector2{-0.45f, 0.32f}, Vector2{-0.45f, -0.5f},
                                   Vector2{0.45f, -0.5f}, Vector2{0.45f, 0.32f}};
  const float inside = InsideConvex(p, pts);
  float shade = p.x < 0 ? 0.8f : 1.f;
  float alpha = 0.72f;
  if (p.x > 0.12f && p.x < 0.22f) alpha = 0.95f, shade = 1.f;  // a glint along one face
  // Tested last so that the rim overrides both the darker left face and the glint, and the outline
  // stays opaque all round.
  if (inside < 2.5f * px) alpha = 1.f, shade = 1.f;
  return {shade, shade, shade, Cover(inside, px) * alpha};
}
Color IceBlock(Vector2 uv, float px) {
  const Vector2 p = Centred(uv);
  const float d = RoundBox(p, {0.47f, 0.47f}, 0.12f);
  const float inside = -d;
  float alpha = 0.35f + 0.22f * (p.y + 0.5f);  // lighter towards the top
  if (inside < 0.045f) alpha = 0.95f;  // frosted rim
  // Constant along lines falling to the right, so the test below paints two slanting glints: a
  // wide one around 0.28 and a thin one around 0.42.
  const float diag = p.x + p.y;
  if (diag > 0.05f && (std::fabs(diag - 0.28f) < 0.035f || std::fabs(diag - 0.42f) < 0.016f)) alpha = 0.9f;
  return {1, 1, 1, Cover(inside, px) * alpha};
}

}  // namespace

// Root calls this for each effect it sets up, so everything after the first call for a library
// must be a quick exit. A picture added to the set belongs before the last registration, which is
// the one tested.
void EffectPrefabs::RegisterSprites(SpriteLibrary& sprites) {
  if (sprites.Has("feedback_iceblock")) return;
  sprites.RegisterProcedural("feedback_plus", 64, 64, Plus);
  sprites.RegisterProcedural("feedback_star", 64, 64, Star);
  sprites.RegisterProcedural("feedback_spark", 64, 64, Spark);
  sprites.RegisterProcedural("feedback_shard", 64, 64, Shard);
  sprites.RegisterProcedural("feedback_flame", 64, 64, Flame);
  sprites.RegisterProcedural("feedback_bubble", 64, 64, Bubble);
  sprites.RegisterProcedural("feedback_snowflake", 64, 64, Snowflake);
  sprites.RegisterProcedural("feedback_beam", 32, 128, Beam);
  sprites.RegisterProcedural("feedback_crystal", 32, 64, Crystal);
  // Registered last: its presence says the whole set is there.
  sprites.RegisterProcedural("feedback_iceblock", 64, 64, IceBlock);
}

// ---- building blocks --------------------------------------------------------------------

namespace {

// Looked up on the first call and kept for the life of the process, so the id is expected not to
// change afterwards.
int UpperLayer() {
  static const int id = SortingLayers::Id("Upper");
  return id;
}

// The art's picture when there is one, else the drawn-from-code fallback.
const char* Pick(GameObject& root, const char* art, const char* fallback) {
  // Decided when the effect is built; art registered later does not reach objects that already
  // exist. The result is one of the two arguments, so it lives only as long as the caller's
  // string.
  return root.runtime().sprites().Has(art) ? art : fallback;
}

GameObject* Child(GameObject& parent, const char* name, Vector2 local = {}) {
  GameObject* go = parent.runtime().CreateGameObject(name, &parent.transform());
  go->transform().SetLocalPosition({local.x, local.y, 0});
  return go;
}

// Room for every particle that can be alive at once, with margin.
int Capacity(const ParticleSystemConfig& c) {
  int bursts = 0;
  for (const ParticleBurst& b : c.bursts) bursts += b.count;
  const float life = c.startLifetime.max;
  // A looping system can have particles of several cycles alive together. With bursts of 10 in
  // all, a longest life of 1.4 and a duration of 0.5 this is 3 + 1 = 4 cycles, or 40 particles; a
  // rate of 15 adds 23 and the margin 4, making 67. The 0.05 floor keeps a tiny duration from
  // inflating the count.
  const float cycles = c.looping ? std::ceil(life / std::max(0.05f, c.duration)) + 1.f : 1.f;
  return static_cast<int>(static_cast<float>(bursts) * cycles + std::ceil(c.rateOverTime * (life + 0.1f))) + 4;
}

// The effect's particle system called `name` from the effects content, as its own object under
// `root`.
ParticleSystem* Particles(GameObject& root, const EffectTemplate& fx, const char* name) {
  const EffectParticles* p = fx.Find(name);
  // A missing system is not fatal: the templates ignore the returned pointer, and the effect plays
  // without that part.
  if (!p) {
    // Content that loaded always has it; when none loaded, that was logged already.
    if (!fx.systems.empty()) Log::Error("effects: {} has no particle system {}", fx.name, name);
    return nullptr;
  }
  // Works on a copy, because the sprite and the particle limit are filled in here and the
  // catalogue's record must stay as loaded for the next effect. The limit has to be computed
  // before the copy is moved into the component.
  ParticleSystemConfig c = p->config;
  c.sprite = p->art.empty() ? p->sprite : Pick(root, p->art.c_str(), p->sprite.c_str());
  c.maxParticles = Capacity(c);
  GameObject* go = Child(root, name, p->position);
  auto* ps = go->AddComponent<ParticleSystem>(std::move(c));
  ps->sortingLayer = UpperLayer();
  ps->sortingOrder = p->order;
  return ps;
}

// Everything here goes on the Upper sorting layer, so `order` settles how the pieces of an effect
// overlap. A pivot of {0.5, 0} puts the picture's bottom centre on the object's origin, which
// makes it grow upwards when scaled.
SpriteRenderer* Picture(GameObject& go, const char* sprite, Vector2 size, Color color, int order,
                        Vector2 pivot = {0.5f, 0.5f}) {
  auto* sr = go.AddComponent<SpriteRenderer>(sprite);
  sr->size = size;
  sr->color = color;
  sr->pivot = pivot;
  sr->sortingLayer = UpperLayer();
  sr->sortingOrder = order;
  return sr;
}

// A decorative piece: its own object with a picture and an animation.
EffectAnimation* Piece(GameObject& parent, const char* name, const char* sprite, Vector2 size, Color color, int order,
                       Vector2 local = {}, float rotation = 0, Vector2 pivot = {0.5f, 0.5f}) {
  GameObject* go = Child(parent, name, local);
  // Set before the animation is added, since EffectAnimation captures the local rotation as its
  // base and spins from there.
  go->transform().SetLocalRotation(rotation);
  Picture(*go, sprite, size, color, order, pivot);
  return go->AddComponent<EffectAnimation>();
}

// An empty animated group (its children's pictures fade and scale with it).
EffectAnimation* Group(GameObject& parent, const char* name, Vector2 local = {}) {
  return Child(parent, name, local)->AddComponent<EffectAnimation>();
}

// A flash of light that swells and fades.
EffectAnimation* Flash(GameObject& parent, const char* name, float size, Color color, int order, Vector2 local = {},
                       float delay = 0) {
  // The scale is a factor on `size`: a flash of size 10 swells from 3 to 12 units. Swelling takes
  // 0.2 s and the hold only 0.06 s, so it is still growing as the fade begins.
  EffectAnimation* a = Piece(parent, name, "softdot", {size, size}, color, order, local);
  a->delay = delay;
  a->scaleFrom = {0.3f, 0.3f};
  a->scaleTo = {1.2f, 1.2f};
  a->scaleTime = 0.2f;
  a->hold = 0.06f;
  a->fadeOut = 0.35f;
  return a;
}

// An expanding ring; `squash` < 1 lays it flat on the ground.
EffectAnimation* Shockwave(GameObject& parent, const char* name, float from, float to, float squash, Color color,
                           int order, Vector2 local = {}, float time = 0.5f, float delay = 0) {
  // The sprite is one unit wide, so `from` and `to` are widths in world units; from 3 to 9 with a
  // squash of 0.3 ends 9 wide and 2.7 high. The squash sits in the size because the animation
  // overwrites the scale. Hold and fade-out add up to `time`, so the ring vanishes as it reaches
  // full width.
  EffectAnimation* a = Piece(parent, name, Pick(parent, "fx_ring", "ring"), {1, squash}, color, order, local);
  a->delay = delay;
  a->scaleFrom = {from, from};
  a->scaleTo = {to, to};
  a->scaleTime = time;
  a->hold = time * 0.3f;
  a->fadeOut = time * 0.7f;
  return a;
}

// Rays from a centre: beams with their foot at the centre, spread evenly.
EffectAnimation* Rays(GameObject& parent, const char* name, Vector2 local, int count, float width, float length,
                      Color a, Color b, int order) {
  EffectAnimation* group = Group(parent, name, local);
  for (int i = 0; i < count; ++i) {
    // The rays have no animation of their own, so the group's animation fades, scales and spins
    // them as one. Long and short beams alternate in length and colour, and an even count keeps
    // that pattern unbroken where the circle closes.
    GameObject* ray = Child(group->gameObject(), "Ray");
    ray->transform().SetLocalRotation(360.f * static_cast<float>(i) / static_cast<float>(count));
    const float len = i % 2 ? length * 0.7f : length;
    Picture(*ray, "feedback_beam", {width, len}, i % 2 ? b : a, order, {0.5f, 0.f});
  }
  return group;
}

// Bold world text with a dark outline (eight offset copies under it) and a drop shadow.
void OutlinedText(GameObject& parent, const char* text, float fontSize, Color fill, Color outline, int order,
                  float outlineWidth) {
  // Each copy is a separate child without an animation, so the text fades and scales through the
  // group it is put in.
  auto add = [&](Vector2 offset, Color color, int o) {
    GameObject* go = Child(parent, "Text", offset);
    auto* tm = go->AddComponent<TextMesh>(text);
    tm->SetFontSize(fontSize);
    tm->SetBold(true);
    tm->color = color;
    tm->sortingLayer = UpperLayer();
    tm->sortingOrder = o;
  };
  // The shadow falls mostly downwards: an outline width of 0.2 places it at (0.18, -0.36). It
  // shares its order with the outline copies, one below the fill, so the fill stays on top.
  add({outlineWidth * 0.9f, -outlineWidth * 1.8f}, {0, 0, 0, 0.55f}, order - 1);
  for (int k = 0; k < 8; ++k) {
    const float a = 45.f * static_cast<float>(k) * Mathf::Deg2Rad;
    add({std::cos(a) * outlineWidth, std::sin(a) * outlineWidth}, outline, order - 1);
  }
  add({}, fill, order);
}

// Sets up the effect's root and returns its particle systems from the effects content.
const EffectTemplate& Root(GameObject& root, const char* effect, bool bloody = false) {
  // Static, so the reference returned for an unknown effect stays valid. Its lookups find nothing,
  // and the pieces built from code still appear without their particles.
  static const EffectTemplate kMissing;
  EffectPrefabs::RegisterSprites(root.runtime().sprites());
  root.AddComponent<ParticleEffect>()->bloody = bloody;
  const EffectTemplate* fx = EffectCatalogue::Of(root.runtime()).Find(effect);
  return fx ? *fx : kMissing;
}

}  // namespace

// ---- the templates ----------------------------------------------------------------------

void EffectPrefabs::Hit_Blood(GameObject& root) {
  // The true marks the effect as bloody, which lets the multiplier given to Play scale its rates
  // and bursts.
  const EffectTemplate& fx = Root(root, "Hit_Blood", true);
  Particles(root, fx, "Droplets");
  Particles(root, fx, "Chunks");
  Particles(root, fx, "Mist");
}

void EffectPrefabs::Tear_Blood(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Tear_Blood", true);
  Particles(root, fx, "Fountain");
  Particles(root, fx, "Jet");
  Particles(root, fx, "Drip");
  Particles(root, fx, "Mist");
}

void EffectPrefabs::Fire_Burn(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Fire_Burn");
  EffectAnimation* glow = Piece(root, "Glow", "softdot", {11, 11}, {1, 0.45f, 0.08f, 0.5f}, 2, {0, 3.5f});
  glow->fadeIn = 0.25f;
  glow->pulseAmount = 0.07f;
  glow->pulsePeriod = 0.45f;
  Particles(root, fx, "Smoke");
  Particles(root, fx, "Flames");
  Particles(root, fx, "Core");
  Particles(root, fx, "Embers");
}

void EffectPrefabs::Poison_Toxic(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Poison_Toxic");
  Particles(root, fx, "Mist");
  Particles(root, fx, "Bubbles");
  Particles(root, fx, "Drips");
}

void EffectPrefabs::Headshot(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Headshot");
  Flash(root, "Flash", 10, {1, 0.95f, 0.7f, 0.9f}, 2);
  EffectAnimation* rays = Rays(root, "Rays", {}, 12, 1.1f, 8, {1, 0.8f, 0.25f, 0.8f}, {1, 0.45f, 0.15f, 0.7f}, 1);
  rays->scaleFrom = {0.15f, 0.15f};
  rays->scaleTo = {1, 1};
  rays->scaleTime = 0.25f;
  rays->overshoot = 1.2f;
  rays->spin = 35;
  rays->hold = 0.5f;
  rays->fadeOut = 0.5f;
  Particles(root, fx, "Stars");
  Particles(root, fx, "Sparks");
  EffectAnimation* word = Group(root, "Word", {0, 0.3f});
  OutlinedText(word->gameObject(), "HEADSHOT", 3.2f, {1, 0.84f, 0.18f, 1}, {0.62f, 0.04f, 0.04f, 1}, 8, 0.2f);
  word->scaleFrom = {0.2f, 0.2f};
  word->scaleTo = {1, 1};
  word->scaleTime = 0.3f;
  word->overshoot = 2.2f;
  // Hold and fade-out make 1.9 s against 1 s for the rays, so the word outlasts the burst behind
  // it. At 1.2 units a second it climbs about 2.3 units in that time.
  word->hold = 1.4f;
  word->fadeOut = 0.5f;
  word->velocity = {0, 1.2f};
}

namespace {

// Heal and mana restore share one shape: a glow and a ring on the ground, a soft column of
// light and pictures rising through the body.
void RisingAura(GameObject& root, const char* effect, Color main, Color light) {
  const EffectTemplate& fx = Root(root, effect);
  EffectAnimation* glow = Piece(root, "Glow", "softdot", {9, 2.8f}, {main.r, main.g, main.b, 0.6f}, 2, {0, 0.2f});
  glow->fadeIn = 0.15f;
  glow->hold = 1.6f;
  glow->fadeOut = 0.8f;
  // Pinned at its foot, so the scaling makes the light shoot up from the ground and not spread
  // from its middle.
  EffectAnimation* column =
      Piece(root, "Column", "feedback_beam", {7, 13}, {light.r, light.g, light.b, 0.45f}, 2, {0, 0}, 0, {0.5f, 0});
  column->scaleFrom = {0.4f, 0.2f};
  column->scaleTo = {1, 1};
  column->scaleTime = 0.3f;
  column->fadeIn = 0.1f;
  column->hold = 1;
  column->fadeOut = 0.8f;
  Shockwave(root, "Ring", 3, 9, 0.3f, {light.r, light.g, light.b, 0.9f}, 3, {0, 0.2f}, 0.7f);
  // Starts 0.45 s after the first ring, while that one is still fading, so the two read as one
  // wave following another.
  Shockwave(root, "Ring2", 3, 9, 0.3f, {light.r, light.g, light.b, 0.7f}, 3, {0, 0.2f}, 0.7f, 0.45f);
  Particles(root, fx, "Risers");
  Particles(root, fx, "Motes");
}

}  // namespace

// The first colour tints the glow on the ground, the second the column and both rings. The
// particles' look comes from the effect's own catalogue record.
void EffectPrefabs::Heal(GameObject& root) { RisingAura(root, "Heal", {0.3f, 0.95f, 0.3f, 1}, {0.65f, 1, 0.55f, 1}); }

void EffectPrefabs::Mana(GameObject& root) { RisingAura(root, "Mana", {0.25f, 0.55f, 1, 1}, {0.6f, 0.85f, 1, 1}); }

void EffectPrefabs::Freeze(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Freeze");
  // Played 3 units above the platform: the block sits on the feet and reaches the thighs.
  // The look lasts as long as the freeze (3 s), then the ice shatters; the object itself stays
  // until its platform goes.
  constexpr float kFeet = -3;
  EffectAnimation* ice = Group(root, "Ice", {0, kFeet});
  ice->scaleFrom = {0.4f, 0.1f};
  ice->scaleTo = {1, 1};
  ice->scaleTime = 0.25f;
  ice->overshoot = 1.6f;
  // Fade-in, hold and fade-out add up to 2.95 s, just inside the 3 s of
  // DuelTuning::kFreezeSeconds. A change to the freeze time needs a matching change here and in
  // the timing of the particles.
  ice->fadeIn = 0.05f;
  ice->hold = 2.6f;
  ice->fadeOut = 0.3f;
  GameObject& block = ice->gameObject();
  Picture(*Child(block, "Block"), "feedback_iceblock", {6.6f, 6.2f}, {0.62f, 0.86f, 1, 0.95f}, 4, {0.5f, 0});
  struct Spike {
    float x, height, rotation;
  };
  // Place, height and tilt of each crystal; the tilts change sign across the middle, so the two
  // sides lean opposite ways. The width follows from the height, so the tallest, at 7.4, is about
  // 3.1 wide.
  const Spike spikes[] = {{-3.0f, 3.6f, 24}, {-1.7f, 5.4f, 10}, {0.2f, 7.4f, -3}, {1.7f, 5.0f, -12}, {3.0f, 3.2f, -26}};
  for (const Spike& s : spikes) {
    GameObject* go = Child(block, "Crystal", {s.x, 0.2f});
    go->transform().SetLocalRotation(s.rotation);
    Picture(*go, "feedback_crystal", {s.height * 0.42f, s.height}, {0.72f, 0.92f, 1, 0.9f}, 5, {0.5f, 0});
  }
  Particles(root, fx, "Mist");
  Particles(root, fx, "Flakes");
  Particles(root, fx, "Shatter");
}

void EffectPrefabs::Shield(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Shield");
  // The drawn bubble and the collider below take their size and centre from the same two
  // constants, so the area that stops arrows matches the one on screen.
  const float d = kShieldRadius * 2;
  EffectAnimation* bubble = Group(root, "Bubble", {0, kShieldCenterY});
  bubble->scaleFrom = {0.2f, 0.2f};
  bubble->scaleTo = {1, 1};
  bubble->scaleTime = 0.3f;
  bubble->overshoot = 1.6f;
  bubble->fadeIn = 0.15f;
  bubble->pulseAmount = 0.025f;
  bubble->pulsePeriod = 1.3f;
  GameObject& b = bubble->gameObject();
  Picture(*Child(b, "Fill"), "circle", {d, d}, {0.45f, 0.75f, 1, 0.2f}, 4);
  Picture(*Child(b, "Glow"), "softdot", {d * 1.15f, d * 1.15f}, {0.55f, 0.8f, 1, 0.25f}, 4);
  Picture(*Child(b, "Rim"), Pick(root, "fx_ring", "ring"), {d, d}, {0.65f, 0.88f, 1, 0.85f}, 5);
  Picture(*Child(b, "Shine", {-kShieldRadius * 0.38f, kShieldRadius * 0.42f}), "softdot",
          {kShieldRadius * 0.7f, kShieldRadius * 0.45f}, {1, 1, 1, 0.5f}, 6);
  Particles(root, fx, "Sparkles");
  // The arrow checks this tag. No Rigidbody2D here: the collider joins the body of the archer
  // part the shield is played on.
  GameObject* hit = Child(root, kShieldColliderName, {0, kShieldCenterY});
  // A child of the root and not of the bubble, so the opening swell and the pulse do not scale it:
  // the collider has its full radius from the start.
  hit->tag = "Shield";
  auto* col = hit->AddComponent<CircleCollider2D>();
  col->SetRadius(kShieldRadius);
  // A trigger reports overlaps without pushing, so the shield does not shove the bodies that touch
  // it.
  col->SetIsTrigger(true);
}

void EffectPrefabs::Flash_Out(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Flash_Out");
  Flash(root, "Flash", 13, {0.8f, 0.92f, 1, 0.95f}, 3);
  EffectAnimation* core = Piece(root, "Core", "circle", {4, 4}, {1, 1, 1, 1}, 5);
  core->scaleFrom = {1.2f, 1.2f};
  core->scaleTo = {0.05f, 0.05f};
  core->scaleTime = 0.35f;
  core->hold = 0.1f;
  core->fadeOut = 0.25f;
  Shockwave(root, "Ring", 2, 15, 1, {0.7f, 0.9f, 1, 0.9f}, 4, {}, 0.45f);
  // Streaks of light shooting up: the archer leaves upwards.
  const float xs[] = {-2.2f, -1.1f, 0, 1.1f, 2.2f};
  for (int i = 0; i < 5; ++i) {
    EffectAnimation* s = Piece(root, "Streak", "feedback_beam", {i == 2 ? 1.2f : 0.7f, 14}, {0.8f, 0.93f, 1, 0.85f}, 4,
                               {xs[i], -4}, 0, {0.5f, 0});
    // Gives the five streaks delays of 0, 0.03, 0.06, 0 and 0.03 s so that they do not rise as one
    // block. Movement starts after the delay, and in the 0.5 s of hold and fade a streak climbs 13
    // units.
    s->delay = 0.03f * static_cast<float>(i % 3);
    s->scaleFrom = {1, 0.05f};
    s->scaleTo = {1, 1};
    s->scaleTime = 0.2f;
    s->velocity = {0, 26};
    s->hold = 0.15f;
    s->fadeOut = 0.35f;
  }
  Particles(root, fx, "Sparks");
  Particles(root, fx, "Motes");
}

void EffectPrefabs::Flash_In(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Flash_In");
  // Light gathers into the spot, the streaks come down into it, then it bursts.
  Particles(root, fx, "Gather");
  const float xs[] = {-2.2f, -1.1f, 0, 1.1f, 2.2f};
  for (int i = 0; i < 5; ++i) {
    EffectAnimation* s = Piece(root, "Streak", "feedback_beam", {i == 2 ? 1.2f : 0.7f, 16}, {0.8f, 0.93f, 1, 0.85f}, 4,
                               {xs[i], -4}, 0, {0.5f, 0});
    s->scaleFrom = {1, 1};
    s->scaleTo = {1, 0.02f};
    // The streaks shrink towards their feet in 0.38 s and are gone by 0.42 s. The flash at 0.36 s
    // and the ring at 0.38 s are timed to that moment, so these numbers move together.
    s->scaleTime = 0.38f;
    s->hold = 0.3f;
    s->fadeOut = 0.12f;
  }
  Flash(root, "Flash", 13, {0.8f, 0.92f, 1, 0.95f}, 3, {}, 0.36f);
  Shockwave(root, "Ring", 2, 13, 1, {0.7f, 0.9f, 1, 0.9f}, 4, {}, 0.45f, 0.38f);
  Particles(root, fx, "Burst");
}

void EffectPrefabs::Respawn(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Respawn");
  const Color gold{1, 0.82f, 0.3f, 1};
  EffectAnimation* pillar =
      Piece(root, "Pillar", "feedback_beam", {8, 24}, {1, 0.8f, 0.3f, 0.5f}, 2, {0, -0.3f}, 0, {0.5f, 0});
  pillar->scaleFrom = {0.15f, 0.5f};
  pillar->scaleTo = {1, 1};
  pillar->scaleTime = 0.3f;
  pillar->hold = 1.1f;
  pillar->fadeOut = 0.8f;
  EffectAnimation* core =
      Piece(root, "PillarCore", "feedback_beam", {2.6f, 26}, {1, 0.97f, 0.8f, 0.8f}, 3, {0, -0.3f}, 0, {0.5f, 0});
  core->scaleFrom = {0.1f, 0.5f};
  core->scaleTo = {1, 1};
  core->scaleTime = 0.3f;
  core->hold = 1.0f;
  core->fadeOut = 0.7f;
  Shockwave(root, "GroundRing", 2, 12, 0.3f, gold, 3, {0, 0.2f}, 0.7f);
  for (int i = 0; i < 2; ++i) {
    EffectAnimation* ring = Piece(root, "RisingRing", Pick(root, "fx_ring", "ring"), {9, 2.6f},
                                  {gold.r, gold.g, gold.b, 0.95f}, 5, {0, 0.5f});
    // The second ring follows 0.35 s later, which at 7.5 units a second keeps it about 2.6 units
    // below the first.
    ring->delay = 0.35f * static_cast<float>(i);
    ring->scaleFrom = {0.4f, 0.4f};
    ring->scaleTo = {1.05f, 1.05f};
    ring->scaleTime = 0.35f;
    ring->velocity = {0, 7.5f};
    ring->fadeIn = 0.08f;
    ring->hold = 0.9f;
    ring->fadeOut = 0.5f;
  }
  Particles(root, fx, "Sparkles");
  Particles(root, fx, "Stars");
}

void EffectPrefabs::Shield_Break(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Shield_Break");
  // Decoration only: unlike Shield, this effect adds no collider or tag.
  Flash(root, "Flash", 9, {0.75f, 0.9f, 1, 0.9f}, 4);
  Shockwave(root, "Ring", 1, 10, 1, {0.7f, 0.9f, 1, 0.9f}, 5, {}, 0.35f);
  Particles(root, fx, "Shards");
  Particles(root, fx, "Glints");
}

namespace {

// Dust (or dark smoke) thrown out along the ground to both sides and puffing up.
void GroundBurst(GameObject& root, const EffectTemplate& fx) {
  // The catalogue records of both appearance effects need systems with these three names.
  Particles(root, fx, "DustRight");
  Particles(root, fx, "DustLeft");
  Particles(root, fx, "Puffs");
}

}  // namespace

void EffectPrefabs::Creep_Appear(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Creep_Appear");
  GroundBurst(root, fx);
  Shockwave(root, "GroundRing", 3, 13, 0.28f, {0.9f, 0.84f, 0.72f, 0.85f}, 2, {0, 0.3f}, 0.6f);
  Particles(root, fx, "Pebbles");
}

void EffectPrefabs::Boss_Appear(GameObject& root) {
  const EffectTemplate& fx = Root(root, "Boss_Appear");
  const Color red{0.8f, 0.08f, 0.12f, 0.85f}, purple{0.55f, 0.15f, 0.75f, 0.85f};
  EffectAnimation* aura = Piece(root, "Aura", "softdot", {18, 18}, {0.35f, 0.04f, 0.35f, 0.7f}, 1, {0, 5});
  aura->scaleFrom = {0.3f, 0.3f};
  aura->scaleTo = {1, 1};
  aura->scaleTime = 0.3f;
  aura->hold = 1;
  aura->fadeOut = 0.8f;
  EffectAnimation* rays = Rays(root, "Rays", {0, 5}, 14, 1.7f, 14, red, purple, 2);
  rays->scaleFrom = {0.1f, 0.1f};
  rays->scaleTo = {1, 1};
  rays->scaleTime = 0.35f;
  rays->overshoot = 1.4f;
  // With 0.9 s of hold and 0.7 s of fade-out the rays turn 40 degrees before they vanish. They
  // share their centre, 5 units up, with the aura and the shockwave, while the second ring stays
  // near the ground.
  rays->spin = 25;
  rays->hold = 0.9f;
  rays->fadeOut = 0.7f;
  Shockwave(root, "Shockwave", 2, 24, 1, {0.85f, 0.3f, 0.9f, 0.9f}, 3, {0, 5}, 0.5f);
  Shockwave(root, "GroundRing", 4, 20, 0.28f, {0.9f, 0.15f, 0.2f, 0.95f}, 3, {0, 0.3f}, 0.6f);
  GroundBurst(root, fx);
  Particles(root, fx, "Embers");
  Particles(root, fx, "Rising");
}

}  // namespace game

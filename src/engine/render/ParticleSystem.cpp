/*
 * Simulates and draws a pool of particles whose size is fixed by the configuration. Live particles
 * fill the front of the array, the first alive_ entries: emission appends there, Simulate() closes
 * the gaps left by expired ones, and Draw() reads only that range. Update() feeds frame time to
 * Simulate(), which moves the existing particles and then advances the emission cycle of bursts
 * and steady rate. Stop() ends emission only, so particles already out live on until they expire
 * or Clear() is called.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  // world units / s^2, as the physics world's default
}

ParticleSystem::ParticleSystem() : ParticleSystem(ParticleSystemConfig{}) {}

ParticleSystem::ParticleSystem(ParticleSystemConfig config) : initialConfig_(std::move(config)) {}

void ParticleSystem::Attached() {
  Renderer::Attached();
  const ObjectId id = instanceId();
  // Mixing in the object's id gives systems of one runtime different sequences, while the same
  // seed and id repeat the same one.
  random_.Seed(runtime().options().seed * 0x9E3779B97F4A7C15ull + (static_cast<std::uint64_t>(id.slot) << 20) +
               id.generation);
  SetConfig(std::move(initialConfig_));
  initialConfig_ = {};
}

void ParticleSystem::SetConfig(ParticleSystemConfig config) {
  // Compared with the clamped maximum, because the pool is never smaller than one. Only a changed
  // size reallocates, which drops the live particles; otherwise they carry on under the new
  // settings.
  const bool resize = static_cast<int>(particles_.size()) != std::max(1, config.maxParticles);
  config_ = std::move(config);
  config_.maxParticles = std::max(1, config_.maxParticles);
  // Simulate() walks the bursts with a single forward index, so they must be in time order. The
  // stable sort keeps bursts of equal time in the order given.
  std::stable_sort(config_.bursts.begin(), config_.bursts.end(),
                   [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
  if (resize) Allocate();
  if (spriteName_ != config_.sprite || !sprite_) {
    spriteName_ = config_.sprite;
    sprite_ = spriteName_.empty() ? nullptr : runtime().sprites().Find(spriteName_);
  }
  // A running system restarts its cycle, since nextBurst_ indexed the old burst list. What is left
  // of the start delay is kept.
  if (emitting_) {
    cycleTime_ = 0;
    nextBurst_ = 0;
    emitCarry_ = 0;
  }
}

void ParticleSystem::Allocate() {
  particles_.assign(static_cast<std::size_t>(config_.maxParticles), Particle{});
  alive_ = 0;
}

void ParticleSystem::Play() {
  if (emitting_) return;
  emitting_ = true;
  cycleTime_ = 0;
  delayLeft_ = std::max(0.f, config_.startDelay);
  emitCarry_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Emit(int count) {
  // A full pool drops the rest of the request; no live particle is replaced.
  for (int i = 0; i < count && alive_ < static_cast<int>(particles_.size()); ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
  if (config_.playOnAwake) Play();
}

void ParticleSystem::Update() {
  const Time& t = runtime().time();
  Simulate(config_.useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::EmitOne() {
  const ParticleSystemConfig& c = config_;
  Vector2 pos, dir;
  switch (c.shape) {
    case ParticleShape::Point: {
      const float a = random_.Range(0.f, 360.f) * Mathf::Deg2Rad;
      dir = {std::cos(a), std::sin(a)};
      break;
    }
    case ParticleShape::Circle: {
      const float a = random_.Range(0.f, 360.f) * Mathf::Deg2Rad;
      dir = {std::cos(a), std::sin(a)};
      // The square root spreads particles evenly over the disc: a random value of 0.25 gives half
      // the radius, and that inner disc holds a quarter of the area.
      const float r = c.emitFromEdge ? c.radius : c.radius * std::sqrt(random_.Value());
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      const float axis = c.direction * Mathf::Deg2Rad;
      const float a = axis + random_.Range(-c.angle, c.angle) * Mathf::Deg2Rad;
      dir = {std::cos(a), std::sin(a)};
      // The start point lies on a line through the origin at right angles to the axis. With
      // direction 90 the axis points up and the line is horizontal, radius units to either side.
      pos = Vector2{-std::sin(axis), std::cos(axis)} * random_.Range(-c.radius, c.radius);
      break;
    }
  }
  Particle& p = particles_[static_cast<std::size_t>(alive_++)];
  Vector2 vel = dir * random_.Range(c.startSpeed.min, c.startSpeed.max);
  // World particles are placed through the transform once, here, and ignore later movement of the
  // object. Local ones are transformed in Draw() instead and follow it.
  if (c.simulationSpace == ParticleSpace::World) {
    const Matrix2D& m = transform().localToWorld();
    pos = m.Apply(pos);
    vel = m.ApplyVector(vel);
  }
  p.position = pos;
  p.velocity = vel;
  p.age = 0;
  // The minimum keeps the age / lifetime division in Draw() valid.
  p.lifetime = std::max(1e-3f, random_.Range(c.startLifetime.min, c.startLifetime.max));
  p.size = std::max(0.f, random_.Range(c.startSize.min, c.startSize.max));
  p.rotation = random_.Range(c.startRotation.min, c.startRotation.max);
  p.angularVelocity = random_.Range(c.angularVelocity.min, c.angularVelocity.max);
  p.color = c.randomStartColor ? Color::Lerp(c.startColor, c.startColorB, random_.Value()) : c.startColor;
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  const ParticleSystemConfig& c = config_;
  // Live particles first, so the ones emitted below start this frame at age 0.
  const float fall = kGravity * c.gravityModifier * dt;
  // Clamped at zero so that strong drag or a long frame stops a particle rather than reversing it:
  // drag 2 over 0.1 s keeps 0.8 of the speed.
  const float keepSpeed = std::max(0.f, 1.f - c.drag * dt);
  int kept = 0;
  for (int i = 0; i < alive_; ++i) {
    Particle p = particles_[static_cast<std::size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity.y -= fall;
    p.velocity *= keepSpeed;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    particles_[static_cast<std::size_t>(kept++)] = p;  // order kept: older ones stay underneath
  }
  alive_ = kept;

  if (!emitting_) return;
  float remaining = dt;
  // Only the part of the frame after the delay emits: with 0.01 s left of it, a 0.016 s frame
  // emits for 0.006 s.
  if (delayLeft_ > 0) {
    const float used = std::min(delayLeft_, remaining);
    delayLeft_ -= used;
    remaining -= used;
  }
  const float duration = std::max(1e-3f, c.duration);
  // Each pass runs at most to the end of the cycle, so a long frame can span several loops. The
  // guard bounds the work when the duration is tiny; time beyond 64 passes is dropped.
  for (int guard = 0; remaining > 0 && emitting_ && guard < 64; ++guard) {
    const float step = std::min(remaining, duration - cycleTime_);
    const float end = cycleTime_ + step;
    while (nextBurst_ < c.bursts.size() && c.bursts[nextBurst_].time <= end) {
      // Bursts at or past the duration are stepped over without emitting.
      if (c.bursts[nextBurst_].time < duration) Emit(c.bursts[nextBurst_].count);
      ++nextBurst_;
    }
    // The fraction carries over so that low rates still emit: rate 10 at 0.016 s adds 0.16 a
    // frame, and the seventh frame reaches 1.12, emits one and keeps 0.12.
    emitCarry_ += c.rateOverTime * step;
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(n);
    Emit(n);
    cycleTime_ = end;
    remaining -= step;
    // The tolerance accepts a sum that rounding left just short of the duration.
    if (cycleTime_ >= duration - 1e-6f) {
      if (c.looping) {
        cycleTime_ = 0;
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::Draw(DrawList& list, const RenderContext& ctx) {
  if (alive_ == 0 || !sprite_ || color.a <= 0) return;
  const ParticleSystemConfig& c = config_;
  Matrix2D m = ctx.worldToPixels;
  if (c.simulationSpace == ParticleSpace::Local) m = m * transform().localToWorld();
  const Sprite& s = *sprite_;
  s.Prepare();
  const Vector2 uv0{s.uv.x, s.uv.y}, uv1{s.uv.x + s.uv.w, s.uv.y + s.uv.h};
  list.Begin(worldKey(), s.texture);
  float largest = 0;
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[static_cast<std::size_t>(i)];
    const float t = p.age / p.lifetime;
    Color col = p.color * color;
    if (c.colorOverLifetime) col = col * Color::Lerp(c.colorStart, c.colorEnd, t);
    if (col.a <= 0.002f) continue;
    float half = p.size * 0.5f;
    if (c.sizeOverLifetime) half *= Mathf::LerpUnclamped(c.sizeStart, c.sizeEnd, t);
    if (half <= 0) continue;
    largest = std::max(largest, half);
    const float r = p.rotation * Mathf::Deg2Rad;
    const Vector2 ax = Vector2{std::cos(r), std::sin(r)} * half, ay = Vector2{-std::sin(r), std::cos(r)} * half;
    const Color32 c32 = Color32::From(col);
    list.AddQuad({m.Apply(p.position - ax + ay), c32, uv0}, {m.Apply(p.position + ax + ay), c32, {uv1.x, uv0.y}},
                 {m.Apply(p.position + ax - ay), c32, uv1}, {m.Apply(p.position - ax - ay), c32, {uv0.x, uv1.y}});
  }
  // Reports the largest quad drawn, as its side in target pixels: a half size of 0.5 at 100 pixels
  // per unit gives 100.
  const float side = 2 * largest * m.ApplyVector({0, 1}).magnitude();
  s.NoteDrawn(side, side);
}

}  // namespace engine

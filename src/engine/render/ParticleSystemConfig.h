#pragma once
// An effect as data: what a particle system emits and how its particles live. A value type,
// so effect templates can be written in code or loaded, copied, and tweaked per instance.
//
// Units: seconds, world units, world units per second, degrees. Sizes are particle diameters.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A value picked uniformly in [min, max] for every particle.
struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  float time = 0;  // seconds into the cycle
  int count = 10;
};

enum class ParticleShape : std::uint8_t {
  Point,  // from the centre, in every direction
  Circle,  // from anywhere inside `radius` (or on its edge), moving away from the centre
  Cone,  // from a segment `radius` wide across `direction`, within `angle` of it
};

enum class ParticleSpace : std::uint8_t {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted when the object moves
};

struct ParticleSystemConfig {
  float duration = 1.f;  // length of one emission cycle
  bool looping = false;
  bool playOnAwake = true;  // Play() whenever the object becomes active
  float startDelay = 0;
  bool useUnscaledTime = false;  // run on unscaled time (effects in paused menus)

  FloatRange startLifetime{1.f};
  FloatRange startSpeed{5.f};
  FloatRange startSize{1.f};
  FloatRange startRotation{0.f};  // degrees
  FloatRange angularVelocity{0.f};  // degrees per second
  Color startColor = Color::white();
  // When set, each particle's start colour is picked between startColor and this one.
  bool randomStartColor = false;
  Color startColorB = Color::white();

  // Multipliers over each particle's life (from birth to death), including alpha.
  bool colorOverLifetime = false;
  Color colorStart = Color::white(), colorEnd{1, 1, 1, 0};
  bool sizeOverLifetime = false;
  float sizeStart = 1.f, sizeEnd = 0.f;

  float gravityModifier = 0;  // times 9.81 world units/s^2, downwards
  float drag = 0;  // fraction of speed lost per second

  ParticleShape shape = ParticleShape::Circle;
  float radius = 0.5f;
  bool emitFromEdge = false;  // Circle: start on the rim instead of inside
  float angle = 25.f;  // Cone: half-angle of the spread, degrees
  float direction = 90.f;  // Cone: axis in the object's space, degrees (90 = up)

  float rateOverTime = 10.f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;

  ParticleSpace simulationSpace = ParticleSpace::Local;
  int maxParticles = 200;
  std::string sprite = "softdot";
};

}  // namespace engine

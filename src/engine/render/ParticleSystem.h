#pragma once
// Particle effects: emits particles as its ParticleSystemConfig says, simulates them every
// Update (on scaled time, or unscaled when the config asks) whether or not anything is drawn,
// and draws them as quads of one sprite in a single draw command.
//
// Particles live in a fixed array of config.maxParticles slots made when the config is set:
// emitting while full drops the new particles, and no frame allocates. Random numbers come from
// the system's own generator (seeded from the runtime's seed), so effects never shift the
// game's random sequence.
//
// Lifecycle: Play() starts a cycle (a no-op while already emitting); a non-looping system stops
// emitting after `duration`; Stop() stops emitting and lets the live particles finish; Clear()
// removes the live particles. isPlaying() is true while emitting or while any particle is
// alive.
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystemConfig.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Sprite;

class ParticleSystem : public Renderer {
 public:
  ParticleSystem();
  // The config takes effect once the system is attached (it needs the runtime's sprites).
  explicit ParticleSystem(ParticleSystemConfig config);
  // Seeds its own generator from the run's seed and its id, then applies the config.
  void Attached() override;

  // Replaces the config; live particles are cleared when maxParticles changes.
  void SetConfig(ParticleSystemConfig config);
  const ParticleSystemConfig& config() const { return config_; }
  // For tweaks that keep maxParticles and the sprite (rates, colours, speeds...).
  ParticleSystemConfig& mutableConfig() { return config_; }

  void Play();
  void Stop();
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return emitting_ || alive_ > 0; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return alive_; }
  // Seconds into the current cycle.
  float time() const { return cycleTime_; }

  Color color = Color::white();  // tint over every particle
  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }

  void OnEnable() override;
  void Update() override;
  void Draw(DrawList& list, const RenderContext& ctx) override;

  // Advances the simulation by `dt` seconds (Update calls it; tests may too).
  void Simulate(float dt);

 private:
  struct Particle {
    Vector2 position, velocity;  // simulation space
    float age, lifetime;
    float size;
    float rotation, angularVelocity;
    Color color;
  };
  void EmitOne();
  void Allocate();

  ParticleSystemConfig config_;
  ParticleSystemConfig initialConfig_;  // the constructor's, until Attached
  std::vector<Particle> particles_;  // maxParticles slots; the first alive_ are live
  int alive_ = 0;
  bool emitting_ = false;
  float cycleTime_ = 0;
  float delayLeft_ = 0;
  float emitCarry_ = 0;  // fraction of a particle owed by rateOverTime
  std::size_t nextBurst_ = 0;
  const Sprite* sprite_ = nullptr;
  std::string spriteName_;
  RandomGenerator random_;
};

}  // namespace engine

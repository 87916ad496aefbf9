#pragma once
// A flying arrow: launched by a bow, falls with 2.5 times the world gravity, turns along its
// flight, and on contact sticks in an enemy's body part (the hit), sticks in the ground, or
// breaks on a shield. Arrows come from an engine::ObjectPool and go back to it (5 s after
// sticking, or when they leave the box).
//
// Its rigid body is swept (Continuous), so every body part, ground or shield it crosses in a
// step is a trigger contact, once, in the order crossed; the first that stops it wins.
// Units: world units, seconds, hit points.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystemConfig.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class LineRenderer;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class ArrowRenderer;
class Stickman;

// How the arrows of one bow look.
struct ArrowSkinPixel {
  engine::Color shaft{0.55f, 0.38f, 0.22f, 1};
  engine::Color head{0.75f, 0.75f, 0.78f, 1};
  engine::Color fletch{0.92f, 0.92f, 0.9f, 1};
};
// Skins and trail effects by bow id (shared by every arrow of a pool).
struct ArrowSkinTable {
  std::vector<ArrowSkinPixel> skins;
  std::vector<std::optional<engine::ParticleSystemConfig>> effects;
};

class Arrow : public engine::Component, public engine::PoolListener {
 public:
  static constexpr float kGravityScale = 2.5f;
  static constexpr float kStickSeconds = 5;  // a stuck arrow stays this long
  static constexpr float kOutOfBoxGrace = 1;  // seconds before the box rule applies
  static constexpr float kLength = 3.4f;  // tip (origin) to nock
  static constexpr float kPenetration = 0.55f;  // how deep a stuck tip goes

  float damage = 0;
  bool flying = false;
  engine::Ref<Stickman> shooter;
  std::shared_ptr<const ArrowSkinTable> skinTable;  // skinsPixel / particlesPixel
  engine::Ref<engine::GameObject> trailDefault;
  float aliveTime = 0;
  bool fromSkill = false;
  engine::Ref<engine::AudioSource> source;

  // Physics and look of the arrow (prefab references). Drawn around order -100, behind the
  // archers.
  engine::Ref<engine::Rigidbody2D> body;
  engine::Ref<engine::BoxCollider2D> hitBox;
  engine::Ref<ArrowRenderer> look;
  engine::Ref<engine::ParticleSystem> effect;

  void Shoot(engine::Vector3 position, engine::Vector3 direction, float maxVelocity, float multiplier, float damage,
             engine::Color colour, Stickman* shooter);
  void SetArrowSkin(int id);
  // Plays effect slot `clip` once when the sound setting is on.
  void PlaySound(int clip);
  // Out of the box: |x| > 1.5 W or y < -1.5 H, W and H the view's half size. Never above.
  static bool OutOfBox(engine::Vector3 position, engine::Vector2 halfView);

  void FixedUpdate() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnSpawned() override;
  void OnDespawned() override { flying = false; }
  void Awake() override;

 private:
  void Stick(engine::Collider2D& other);
  // Back to the pool (after `delay` seconds of scaled time), or destroyed without one.
  void Release(float delay);
  int shooterTeam_ = 0;
  float shooterSide_ = 1;
  int skinId_ = -1;
  engine::Vector3 lastTip_{};
  engine::Vector2 halfView_{};
  engine::Ref<engine::ObjectPool> pool_;
  std::vector<engine::RaycastHit2D> hits_;
};

}  // namespace game

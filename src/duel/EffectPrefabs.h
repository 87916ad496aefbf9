#pragma once
// The fight's effect templates as prefab builders, with the two small components they are made
// of. The particle systems' settings are content (content/effects.json, read through
// EffectCatalogue); a builder places each system by name among its decorative pieces, which it
// builds itself:
//
//   ParticleEffect   on every effect's root: restarts all particle systems and decorative
//                    pieces of the effect at once (ParticlesController calls Play).
//   EffectAnimation  on a decorative piece (a flash, a ray, the shield bubble, the HEADSHOT
//                    word): fades, scales, drifts and spins it over the time since the effect
//                    was played, on scaled game time, so a paused match holds its effects.
//
// Sizes are world units for an arena 113.8 x 64 units wide with archers about 11 units tall;
// every effect is built to read at phone size. Positions are relative to where the effect is
// played (ground effects: the archer's ground platform, at its feet).
//
// Sorting: every piece is drawn on the "Upper" layer, above the archers, at orders 1..8
// (below the floating texts at 9..10). Pictures: the fx_* art when the library has it,
// otherwise shapes drawn from code at start (RegisterSprites) so every effect still reads
// without the art.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
class SpriteLibrary;
class Tintable;
}  // namespace engine

namespace game {

class EffectAnimation : public engine::Component {
 public:
  // Timeline after Restart, in seconds of scaled time: hidden for `delay`, fades in over
  // `fadeIn`, stays for `hold` (negative: for ever), fades out over `fadeOut`.
  float delay = 0;
  float fadeIn = 0;
  float hold = -1;
  float fadeOut = 0.3f;
  // Local scale from scaleFrom to scaleTo over scaleTime seconds once the delay passed;
  // `overshoot` > 0 springs past the end first (1.7 is a lively pop).
  engine::Vector2 scaleFrom{1, 1}, scaleTo{1, 1};
  float scaleTime = 0;
  float overshoot = 0;
  // Scale breathing on top: +- pulseAmount (fraction) with a period of pulsePeriod seconds.
  float pulseAmount = 0;
  float pulsePeriod = 1;
  // Local drift (units/s) and spin (degrees/s) from the end of the delay.
  engine::Vector2 velocity{};
  float spin = 0;

  // Back to the start of the timeline (the pose it was built with).
  void Restart();
  // Seconds since Restart.
  float age() const { return age_; }
  // Current opacity factor (0..1) applied over the pieces' own alpha.
  float opacity() const { return opacity_; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();
  struct Tint {
    engine::Ref<engine::Component> component;
    engine::Tintable* tintable;
    float baseAlpha;
  };
  std::vector<Tint> tints_;  // renderers of this object and its children, with their built alpha
  engine::Vector3 basePosition_{};
  float baseRotation_ = 0;
  float age_ = 0;
  float opacity_ = 1;
  bool captured_ = false;
};

class ParticleEffect : public engine::Component {
 public:
  // Blood effects scale their particle counts with the blood setting.
  bool bloody = false;

  // Restarts every particle system (cleared, cycle from the start) and every EffectAnimation
  // in the effect. `bloodMultiplier` scales the bursts and rates of a bloody effect (1: as
  // built).
  void Play(float bloodMultiplier = 1);
  int systemCount() const { return static_cast<int>(systems_.size()); }

  void Awake() override;

 private:
  struct System {
    engine::Ref<engine::ParticleSystem> system;
    float baseRate;
    std::size_t firstBurst;  // into baseBursts_
  };
  void Cache();
  std::vector<System> systems_;
  std::vector<int> baseBursts_;
  std::vector<engine::Ref<EffectAnimation>> animations_;
  bool cached_ = false;
};

// The fifteen templates. Each builds the effect under `root` (adding its ParticleEffect).
struct EffectPrefabs {
  static void Creep_Appear(engine::GameObject& root);
  static void Boss_Appear(engine::GameObject& root);
  static void Hit_Blood(engine::GameObject& root);
  static void Tear_Blood(engine::GameObject& root);
  static void Fire_Burn(engine::GameObject& root);
  static void Poison_Toxic(engine::GameObject& root);
  static void Headshot(engine::GameObject& root);
  static void Heal(engine::GameObject& root);
  static void Freeze(engine::GameObject& root);
  static void Shield(engine::GameObject& root);
  static void Mana(engine::GameObject& root);
  static void Flash_Out(engine::GameObject& root);
  static void Flash_In(engine::GameObject& root);
  static void Respawn(engine::GameObject& root);
  static void Shield_Break(engine::GameObject& root);

  // The shield bubble around the upper body: centre above the object the shield is played on
  // (the spine's parent, about hip height) and radius, in world units. The "Shield" collider
  // child is a circle of the same size.
  static constexpr float kShieldCenterY = 2.5f;
  static constexpr float kShieldRadius = 5.f;
  // Name of the child object that carries the shield's trigger collider.
  static constexpr const char* kShieldColliderName = "ShieldCollider";

  // Registers the drawn-from-code pictures the effects fall back on (names "feedback_*").
  // Idempotent; the builders call it themselves.
  static void RegisterSprites(engine::SpriteLibrary& sprites);
};

}  // namespace game

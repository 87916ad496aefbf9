#pragma once
// The currency bar of the shop layer: gold, diamonds and energy along the top of the screen,
// each on a plate with its icon and a "+" button. ShopUI feeds it from PlayerData's change
// events (ShopUI.ShowCoin / ShowDiamond / ShowEnergy); the bar animates what changed:
//   - the number counts up (or down) to the new total over kCountSeconds and the plate pulses;
//   - a gain bursts a few icons out of the counter (coinAddEff...);
//   - a loss floats the change ("-2000") up from the counter and fades it (lbCoinEff...);
//   - Flash (ShopUI.TingTing) turns the counter red twice and shakes its plate: "not enough".
// A change with a difference of 0 only sets the number. While the bar is hidden nothing
// animates; shown again, it shows the current totals at once.
//
// Everything runs on unscaled time (menus animate while a match is paused) and the bar makes
// no allocation while nothing changes.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class TweenAlpha;
class TweenColor;
class TweenPosition;
class TweenScale;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class CurrencyBar : public engine::Component {
 public:
  enum Slot : int { kCoin = 0, kDiamond = 1, kEnergy = 2 };
  static constexpr float kCountSeconds = 0.6f;
  static constexpr float kFlashSeconds = 0.7f;
  static constexpr int kBurstIcons = 8;

  // A gain's burst: icons thrown out of the counter, falling back and fading.
  struct Burst {
    std::array<engine::Ref<engine::UISprite>, kBurstIcons> icons;
    std::array<engine::Vector2, kBurstIcons> velocity{};
    float age = -1;  // seconds since Play; below 0 when idle
    void Play();
    bool isPlaying() const { return age >= 0; }
  };

  // ---- parts (set by the layer builder) ----
  engine::Ref<engine::UILabel> lbCoin, lbDiamond, lbEnergy;
  engine::Ref<engine::UILabel> lbCoinEff, lbDiamondEff, lbEnergyEff;  // floating losses
  Burst coinAddEff, diamondAddEff, energyAddEff;  // gains
  // The plates (icon, number and "+" button of each currency), which pulse and shake.
  std::array<engine::Ref<engine::GameObject>, 3> plates;

  // Sets a counter to `total` (energy shows it over the cap: "12/60"). `change` is the
  // difference to the total before (0: just set the number, no animation).
  void Show(Slot slot, std::int64_t total, std::int64_t change);
  // The "not enough" flash of a counter.
  void Flash(Slot slot);
  bool flashing(Slot slot) const { return counters_[slot].flashAge >= 0; }
  // The number a counter is heading to, and whether it is still counting.
  std::int64_t target(Slot slot) const { return counters_[slot].target; }
  bool counting(Slot slot) const { return counters_[slot].countAge >= 0; }
  // Energy's "/max" suffix comes from here (PlayerData.MaxEnergy by default).
  std::function<int()> maxEnergy;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  struct Counter {
    std::int64_t shown = 0;  // what the label shows
    std::int64_t from = 0;  // start of the count
    std::int64_t target = 0;  // the total it is heading to
    float countAge = -1;  // seconds into the count; < 0: not counting
    float flashAge = -1;  // seconds into the flash; < 0: not flashing
    engine::Vector3 plateHome{};
    bool homeKnown = false;
  };
  engine::UILabel* Label(Slot slot) const;
  engine::UILabel* EffLabel(Slot slot) const;
  Burst& BurstOf(Slot slot);
  void SetNumber(Slot slot, std::int64_t value);
  void Pulse(Slot slot);
  void UpdateBurst(Burst& b, float dt);

  std::array<Counter, 3> counters_{};
};

}  // namespace game

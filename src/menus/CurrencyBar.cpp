/*
 * Shows the coin, diamond and energy amounts and animates their changes. Show stores the new total
 * as a target and starts the effects; Update then moves the number, the plate shake and the icon
 * burst forward on unscaled time. Each effect has its own age per slot, where a negative age means
 * idle, so they can overlap freely. The bar only displays totals handed to it and changes no
 * balance.
 */
#include "menus/CurrencyBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "profile/PlayerData.h"

namespace game {

using namespace engine;

namespace {
constexpr float kBurstSeconds = 0.8f;
constexpr float kBurstGravity = -1500;  // virtual pixels per second squared
constexpr float kShakePixels = 9;

void Restart(UITweener* t) {
  if (!t) return;
  t->PlayForward();
  t->ResetToBeginning();
}
}  // namespace

void CurrencyBar::Burst::Play() {
  age = 0;
  for (int i = 0; i < kBurstIcons; ++i) {
    // A fixed fan upwards, alternating long and short throws, so no random numbers are
    // drawn (effects never shift the game's own random sequence).
    float t = static_cast<float>(i) / static_cast<float>(kBurstIcons - 1);
    float angle = 0.45f + t * 2.25f;  // radians, from right-up to left-up
    float speed = (i % 2 == 0) ? 560.f : 420.f;
    velocity[static_cast<std::size_t>(i)] = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (UISprite* s = icons[static_cast<std::size_t>(i)].get()) {
      s->gameObject().SetActive(true);
      s->transform().SetLocalPosition({0, 0, 0});
      s->SetAlpha(1);
    }
  }
}

void CurrencyBar::Awake() {
  // A source assigned before Awake is kept; the profile's limit is only the default.
  if (!maxEnergy) maxEnergy = [] { return PlayerData::MaxEnergy(); };
}

UILabel* CurrencyBar::Label(Slot slot) const {
  return slot == kCoin ? lbCoin.get() : slot == kDiamond ? lbDiamond.get() : lbEnergy.get();
}
UILabel* CurrencyBar::EffLabel(Slot slot) const {
  return slot == kCoin ? lbCoinEff.get() : slot == kDiamond ? lbDiamondEff.get() : lbEnergyEff.get();
}
CurrencyBar::Burst& CurrencyBar::BurstOf(Slot slot) {
  return slot == kCoin ? coinAddEff : slot == kDiamond ? diamondAddEff : energyAddEff;
}

void CurrencyBar::SetNumber(Slot slot, std::int64_t value) {
  // Recorded even when the slot has no label, because the next count starts from this value.
  counters_[slot].shown = value;
  UILabel* label = Label(slot);
  if (!label) return;
  if (slot == kEnergy)
    label->SetText(std::to_string(value) + "/" + std::to_string(maxEnergy ? maxEnergy() : 0));
  else
    label->SetText(std::to_string(value));
}

void CurrencyBar::Pulse(Slot slot) {
  if (UILabel* label = Label(slot)) Restart(label->gameObject().GetComponent<TweenScale>());
}

void CurrencyBar::Show(Slot slot, std::int64_t total, std::int64_t change) {
  Counter& c = counters_[slot];
  c.target = total;
  // Update does not run while the bar is inactive, so the number jumps straight to the total
  // instead of starting a count that would hang.
  if (change == 0 || !isActiveAndEnabled()) {
    c.countAge = -1;
    SetNumber(slot, total);
    return;
  }
  // Starting from the number on screen keeps a change during a running count smooth: if 100 is on
  // its way to 200 and reads 150, a new total of 300 counts on from 150.
  c.from = c.shown;
  c.countAge = 0;
  Pulse(slot);
  if (change > 0) {
    BurstOf(slot).Play();
  } else if (UILabel* eff = EffLabel(slot)) {
    // The change is negative here, so the text already carries its minus sign.
    eff->SetText(std::to_string(change));
    eff->gameObject().SetActive(true);
    Restart(eff->gameObject().GetComponent<TweenAlpha>());
    Restart(eff->gameObject().GetComponent<TweenPosition>());
  }
}

void CurrencyBar::Flash(Slot slot) {
  Counter& c = counters_[slot];
  GameObject* plate = plates[slot].get();
  // The resting place is read once, before the first shake. Reading it again during a shake would
  // store a shifted position and the plate would creep away.
  if (plate && !c.homeKnown) {
    c.plateHome = plate->transform().localPosition();
    c.homeKnown = true;
  }
  c.flashAge = 0;
  if (UILabel* label = Label(slot)) Restart(label->gameObject().GetComponent<TweenColor>());
}

// Settles whatever was cut short when the bar was switched off: numbers jump to their targets and
// leftover effects are hidden.
void CurrencyBar::OnEnable() {
  for (int i = 0; i < 3; ++i) {
    auto slot = static_cast<Slot>(i);
    Counter& c = counters_[i];
    c.countAge = -1;
    SetNumber(slot, c.target);
    // Must run before flashAge is cleared, since that age tells whether the plate may have stopped
    // off its place.
    if (c.flashAge >= 0 && c.homeKnown && plates[i]) plates[i]->transform().SetLocalPosition(c.plateHome);
    c.flashAge = -1;
    Burst& b = BurstOf(slot);
    b.age = -1;
    for (auto& icon : b.icons)
      if (icon) icon->gameObject().SetActive(false);
    if (UILabel* eff = EffLabel(slot)) eff->gameObject().SetActive(false);
  }
}

void CurrencyBar::UpdateBurst(Burst& b, float dt) {
  if (b.age < 0) return;
  b.age += dt;
  bool done = b.age >= kBurstSeconds;
  float t = b.age;
  for (std::size_t i = 0; i < b.icons.size(); ++i) {
    UISprite* s = b.icons[i].get();
    if (!s) continue;
    if (done) {
      s->gameObject().SetActive(false);
      continue;
    }
    Vector2 v = b.velocity[i];
    // Plain throw under gravity, computed from the age and not step by step, so the path does not
    // depend on the frame rate. After 0.4 s gravity has pulled an icon down by 0.5 * 1500 * 0.16 =
    // 120 pixels.
    s->transform().SetLocalPosition({v.x * t, v.y * t + 0.5f * kBurstGravity * t * t, 0});
    float k = t / kBurstSeconds;
    // The fade starts slowly: halfway through, alpha is still 1 - 0.25 = 0.75.
    s->SetAlpha(1 - k * k);
  }
  if (done) b.age = -1;
}

void CurrencyBar::Update() {
  const float dt = runtime().time().unscaledDeltaTime();
  for (int i = 0; i < 3; ++i) {
    auto slot = static_cast<Slot>(i);
    Counter& c = counters_[i];
    if (c.countAge >= 0) {
      c.countAge += dt;
      float k = c.countAge / kCountSeconds;
      std::int64_t value = c.target;
      if (k < 1) {
        // Cubic ease-out, fast at first and slow at the end. Halfway in time it is at 0.875, so a
        // count from 100 to 200 already shows 188.
        float eased = 1 - (1 - k) * (1 - k) * (1 - k);
        value = c.from + static_cast<std::int64_t>(std::llround(static_cast<double>(c.target - c.from) * eased));
      } else {
        c.countAge = -1;
      }
      // The label text is rebuilt only when the rounded number has changed.
      if (value != c.shown) SetNumber(slot, value);
    }
    if (c.flashAge >= 0) {
      c.flashAge += dt;
      float k = c.flashAge / kFlashSeconds;
      GameObject* plate = plates[i].get();
      if (k >= 1) {
        c.flashAge = -1;
        if (plate && c.homeKnown) plate->transform().SetLocalPosition(c.plateHome);
      } else if (plate && c.homeKnown) {
        // A sideways swing of up to 9 pixels, about nine times a second, that dies down to nothing
        // as k nears 1.
        float dx = kShakePixels * std::sin(c.flashAge * 55.f) * (1 - k);
        plate->transform().SetLocalPosition(c.plateHome + Vector3{dx, 0, 0});
      }
    }
    UpdateBurst(BurstOf(slot), dt);
  }
}

}  // namespace game

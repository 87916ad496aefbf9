// Equipment effects on an arrow hit (the three stages in merged-list order), the freeze, and
// the burn and poison tickers.
#include <algorithm>

#include "DuelTestSupport.h"
#include "duel/DamageOverTime.h"
#include "duel/StickmanAI.h"

namespace game::test {
namespace {

using engine::Vector3;
using T = Equipment_Effect_Type;

class EffectTest : public ::testing::Test {
 protected:
  DuelWorld w;
  Stickman* a = nullptr;  // blue, the attacker
  Stickman* b = nullptr;  // red, the victim
  void SetUp() override {
    a = w.Spawn("A", {-21, 0, 0}, true);
    b = w.Spawn("B", {21, 0, 0}, false);
    ASSERT_TRUE(a && b);
    a->PlayerMaxHealth = a->PlayerCurrentHealth = 1000;
    b->PlayerMaxHealth = b->PlayerCurrentHealth = 1000;
    w.rt->RunFrames(2);
  }
  void Computer(Stickman* s, bool on) { s->gameObject().GetComponent<StickmanAI>()->SetEnabled(on); }
  void HitChest(float damage) { w.Part(b, "Chest")->TakeDamage(damage, {1, 0}, a, false); }
  bool Shown(const std::string& text) const {
    for (const auto& t : w.Texts())
      if (t.text == text) return true;
    return false;
  }
  // Amount 100 always triggers (a draw of exactly 100 aside), 0 never.
  static std::vector<Equipment_Effect> List(std::initializer_list<std::pair<T, int>> effects) {
    std::vector<Equipment_Effect> out;
    for (auto [t, n] : effects) out.push_back({t, n});
    return out;
  }
};

TEST_F(EffectTest, EachAttackerEffectActsOnTheDamageAtItsTurn) {
  struct Case {
    const char* name;
    std::vector<Equipment_Effect> effects;
    float healed, dealt;
  } cases[] = {
      // Life steal listed first heals from the undoubled damage.
      {"steal then critical", List({{T::Life_Steal, 50}, {T::Critical, 100}}), 10, 40},
      {"critical then steal", List({{T::Critical, 100}, {T::Life_Steal, 50}}), 20, 40},
      {"steal alone", List({{T::Life_Steal, 25}}), 5, 20},
      {"critical that never triggers", List({{T::Critical, 0}, {T::Life_Steal, 50}}), 10, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    a->playerEquipmentEffects = c.effects;
    a->PlayerCurrentHealth = 500;
    b->PlayerCurrentHealth = 1000;
    HitChest(20);
    EXPECT_NEAR(a->PlayerCurrentHealth - 500, c.healed, 1e-3f);
    EXPECT_NEAR(1000 - b->PlayerCurrentHealth, c.dealt, 1e-3f);
  }
  a->playerEquipmentEffects = List({{T::Critical, 100}});
  HitChest(5);
  EXPECT_TRUE(Shown("Critical"));
}

TEST_F(EffectTest, ManaStealIsAFlatAmountAndStealsNothingForADeadShooter) {
  a->playerEquipmentEffects = List({{T::Mana_Steal, 7}, {T::Life_Steal, 50}});
  a->PlayerCurrentMana = 10;
  HitChest(20);
  EXPECT_FLOAT_EQ(a->PlayerCurrentMana, 17);
  // An arrow that lands after its shooter died brings no ragdoll back.
  a->TakeDamageFromOtherResources(1e6f, b, DamageType::Plain);
  ASSERT_FALSE(a->IsAlive());
  const float dead = a->PlayerCurrentHealth, mana = a->PlayerCurrentMana;
  HitChest(1e5f);
  EXPECT_EQ(a->PlayerCurrentHealth, dead);
  EXPECT_EQ(a->PlayerCurrentMana, mana);
  EXPECT_FALSE(a->IsAlive());
}

TEST_F(EffectTest, LethalKillsUnlessTheVictimIsImmune) {
  a->playerEquipmentEffects = List({{T::Lethal, 100}});
  b->playerEquipmentEffects = List({{T::Immunue_Lethal, 1}});
  HitChest(20);
  EXPECT_NEAR(1000 - b->PlayerCurrentHealth, 20, 1e-3f);
  EXPECT_FALSE(Shown("Lethal"));
  b->playerEquipmentEffects.clear();
  HitChest(20);
  EXPECT_FALSE(b->IsAlive());
  EXPECT_TRUE(Shown("Lethal"));
  EXPECT_NEAR(a->counters.damage_dealt, 20 + 1000 * 100, 1);
}

TEST_F(EffectTest, VictimEffectsReflectReduceAndDodgeInListOrder) {
  struct Case {
    const char* name;
    std::vector<Equipment_Effect> victim;
    bool attackerComputer, victimComputer;
    float attackerLoses, victimLoses;
    std::vector<std::string> shown;  // every floating text, in any order
  } cases[] = {
      // The whole current damage goes back whatever the amount...
      {"reflect", List({{T::Damage_Attacker, 1}}), false, false, 80, 80, {"80", "80"}},
      // ...before the computer factor cuts the victim's own share,
      {"reflect from a computer", List({{T::Damage_Attacker, 1}}), true, false, 80, 56, {"80", "56"}},
      // and a computer victim's reflection is itself a computer's damage (its number is shown
      // before that factor).
      {"a computer reflects", List({{T::Damage_Attacker, 50}}), false, true, 56, 80, {"80", "80"}},
      {"reduce 100", List({{T::Damage_Reduce, 100}}), false, false, 0, 0, {}},
      {"reduce 25 then reflect",
       List({{T::Damage_Reduce, 25}, {T::Damage_Attacker, 1}}),
       false,
       false,
       60,
       60,
       {"60", "60"}},
      // Reflected before the dodge: the full damage goes back, the victim takes nothing.
      {"reflect then dodge", List({{T::Damage_Attacker, 1}, {T::Dodge, 100}}), false, false, 80, 0, {"80", "Dodge"}},
      {"dodge then reflect", List({{T::Dodge, 100}, {T::Damage_Attacker, 1}}), false, false, 0, 0, {"Dodge"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DuelWorld fresh;
    Stickman* x = fresh.Spawn("A", {-21, 0, 0}, true);
    Stickman* y = fresh.Spawn("B", {21, 0, 0}, false);
    x->PlayerMaxHealth = x->PlayerCurrentHealth = 1000;
    y->PlayerMaxHealth = y->PlayerCurrentHealth = 1000;
    y->playerEquipmentEffects = c.victim;
    x->gameObject().GetComponent<StickmanAI>()->SetEnabled(c.attackerComputer);
    y->gameObject().GetComponent<StickmanAI>()->SetEnabled(c.victimComputer);
    fresh.Part(y, "Chest")->TakeDamage(80, {1, 0}, x, false);
    EXPECT_NEAR(1000 - x->PlayerCurrentHealth, c.attackerLoses, 1e-3f);
    EXPECT_NEAR(1000 - y->PlayerCurrentHealth, c.victimLoses, 1e-3f);
    std::vector<std::string> shown;
    for (const auto& t : fresh.Texts()) shown.push_back(t.text);
    std::vector<std::string> expected = c.shown;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
  }
}

TEST_F(EffectTest, FreezeHoldsForThreeSecondsTheFirstToEndUnfreezes) {
  a->playerEquipmentEffects = List({{T::Freeze, 100}});
  const std::size_t before = b->GroundTF()->children().size();
  HitChest(1);
  EXPECT_TRUE(b->isFreeze);
  EXPECT_EQ(b->GroundTF()->children().size(), before + 1) << "the freeze effect on the platform";
  w.rt->RunFor(2);
  HitChest(1);  // a second freeze while frozen
  w.rt->RunFor(1.05);
  EXPECT_FALSE(b->isFreeze) << "the first freeze ended";
  w.rt->RunFor(2.5);
  EXPECT_FALSE(b->isFreeze);

  // Frozen archers do not shoot.
  HitChest(1);
  const int arrows = b->counters.arrows;
  b->Attack(1);
  EXPECT_EQ(b->counters.arrows, arrows);
}

TEST_F(EffectTest, CantBeFrozenShowsNothing) {
  a->playerEquipmentEffects = List({{T::Freeze, 100}});
  b->playerEquipmentEffects = List({{T::Cant_Be_Frozen, 1}});
  engine::Transform* ground = b->GroundTF();
  const std::size_t before = ground->children().size();
  HitChest(1);
  EXPECT_FALSE(b->isFreeze);
  EXPECT_EQ(ground->children().size(), before);
}

TEST_F(EffectTest, BurnTicksTwentyTimesOverFourSecondsAndStacks) {
  a->playerEquipmentEffects = List({{T::Burn, 50}});
  int ticks = 0;
  b->OnHealthChange.Subscribe([&](float) { ++ticks; });
  HitChest(100);  // a 50 % burn of a 100-damage arrow: 50 per second
  ticks = 0;
  const float afterHit = b->PlayerCurrentHealth;
  w.rt->RunFor(0.15);
  EXPECT_EQ(ticks, 0);
  w.rt->RunFor(0.1);
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(afterHit - b->PlayerCurrentHealth, 10, 1e-3f);
  w.rt->RunFor(4.0);
  EXPECT_EQ(ticks, 20);
  EXPECT_NEAR(afterHit - b->PlayerCurrentHealth, 200, 1e-2f);
  EXPECT_NEAR(a->counters.damage_dealt, 100 + 200, 1e-2f);
  // The effect lingers one second after its last tick, then goes back to its pool.
  DamageOverTime* ticker = b->GroundTF()->gameObject().GetComponentInChildren<DamageOverTime>();
  ASSERT_NE(ticker, nullptr);
  EXPECT_EQ(ticker->ticks, 20);
  w.rt->RunFor(1.0);
  EXPECT_EQ(b->GroundTF()->gameObject().GetComponentInChildren<DamageOverTime>(), nullptr);

  // Two hits, two tickers: one of them the pooled effect of the first burn, ticking afresh.
  ticks = 0;
  HitChest(100);
  HitChest(100);
  ticks = 0;
  w.rt->RunFor(4.1);
  EXPECT_EQ(ticks, 40);
}

TEST_F(EffectTest, PoisonShowsTheTickBeforeResistanceAndFireAfter) {
  // A 500-damage arrow with a 50 % effect ticks 50; against 50 % resistance each tick deals 25,
  // poison showing "50" and fire "25".
  struct Case {
    T effect, resist;
    const char* shown;
  } cases[] = {{T::Poison, T::Resist_Poison, "50"}, {T::Burn, T::Resist_Fire, "25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    DuelWorld fresh;
    Stickman* x = fresh.Spawn("A", {-21, 0, 0}, true);
    Stickman* y = fresh.Spawn("B", {21, 0, 0}, false);
    y->PlayerMaxHealth = y->PlayerCurrentHealth = 10000;
    x->playerEquipmentEffects = List({{c.effect, 50}});
    y->playerEquipmentEffects = List({{c.resist, 50}});
    fresh.Part(y, "LeftLeg")->TakeDamage(500, {1, 0}, x, false);  // the raw damage feeds the effect
    for (auto* t : fresh.rt->FindObjectsOfType<engine::TextMesh>()) t->SetText("");
    const float before = y->PlayerCurrentHealth;
    fresh.rt->RunFor(0.21);
    EXPECT_NEAR(before - y->PlayerCurrentHealth, 25, 1e-3f);
    const auto shown = fresh.Texts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, c.shown);
  }
}

TEST_F(EffectTest, TickerCreditsTheKillAndStopsOnADeadVictim) {
  a->playerEquipmentEffects = List({{T::Poison, 100}});
  HitChest(10);
  b->PlayerCurrentHealth = 3;
  w.rt->RunFor(0.25);  // a tick of 2
  EXPECT_TRUE(b->IsAlive());
  w.rt->RunFor(0.2);
  EXPECT_FALSE(b->IsAlive());
  EXPECT_EQ(a->counters.kills, 1);
  ASSERT_EQ(w.game->deaths.size(), 1u);
  EXPECT_FALSE(w.game->deaths[0].headshot);
  const float dead = b->PlayerCurrentHealth;
  w.rt->RunFor(1);
  EXPECT_EQ(b->PlayerCurrentHealth, dead);
}

TEST_F(EffectTest, ShiftingVictimsTakeNoStatesFromAHit) {
  a->playerEquipmentEffects = List({{T::Freeze, 100}, {T::Burn, 100}, {T::Poison, 100}});
  b->shifting = true;
  HitChest(50);
  EXPECT_FALSE(b->isFreeze);
  EXPECT_EQ(b->GroundTF()->gameObject().GetComponentInChildren<DamageOverTime>(), nullptr);
}

}  // namespace
}  // namespace game::test

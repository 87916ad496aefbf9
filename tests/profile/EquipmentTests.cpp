/*
 * Checks the arithmetic of one equipment piece and the texts of its effects. A piece's price,
 * damage and health are its base values multiplied by a growth factor once per level, while mana
 * stays at its base. Effects are a kind and an amount: the kind picks the text and colour, and the
 * amount is set into it unless the text is fixed. Nothing here needs a runtime or content, as each
 * test builds its values in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "profile/Equipment.h"
#include "profile/Equipment_Effect.h"

namespace game {
namespace {

// The base damage, health and mana are the same for each piece, so tests vary only price, level
// and growth. The effect list is left as it starts, and tests that need effects fill it in.
Equipment Piece(int basePrice, int level, float g = 1.05f) {
  Equipment e;
  e.basePrice = basePrice;
  e.baseDamage = 40;
  e.baseHealth = 200;
  e.baseMana = 30;
  e.Level = level;
  e.levelMultiple = g;
  return e;
}

TEST(Equipment, PriceIsTruncatedSinglePrecisionGrowth) {
  // 1.05 is not exact in single precision: the level-1 price of 100 is just below 105.
  struct Case {
    // With growth 1.5, a price of 250 at level 2 is 562.5 and is cut to 562, not rounded up.
    int basePrice, level;
    float g;
    std::int64_t price;
  } cases[] = {{100, 0, 1.05f, 100},  {100, 1, 1.05f, 104},   {100, 2, 1.05f, 110}, {100, 3, 1.05f, 115},
               {100, 10, 1.05f, 162}, {1000, 1, 1.05f, 1050}, {0, 7, 1.05f, 0},     {250, 2, 1.5f, 562}};
  for (const auto& c : cases)
    EXPECT_EQ(Piece(c.basePrice, c.level, c.g).Price(), c.price) << c.basePrice << " at level " << c.level;
}

TEST(Equipment, PriceSaturatesInsteadOfOverflowing) {
  // A million times 1.05 to the power 2000 is about 10^48, while a 64-bit integer ends near 9.2 *
  // 10^18. Converting such a float directly is undefined in C++, so the price must be capped
  // first.
  EXPECT_EQ(Piece(1'000'000, 2000).Price(), std::numeric_limits<std::int64_t>::max());
}

TEST(Equipment, DamageAndHealthGrowWithLevelManaDoesNot) {
  Equipment base = Piece(100, 0);
  EXPECT_FLOAT_EQ(base.Damage(), 40);
  EXPECT_FLOAT_EQ(base.Health(), 200);
  Equipment l10 = Piece(100, 10);
  // 1.05 to the power 10 is about 1.6289, so 40 damage becomes about 65.2 at level 10.
  EXPECT_NEAR(l10.Damage() / 40.0f, 1.6289f, 1e-3);
  EXPECT_NEAR(l10.Health() / 200.0f, 1.6289f, 1e-3);
  EXPECT_FLOAT_EQ(l10.Damage(), 40.0f * std::pow(1.05f, 10.0f));
  EXPECT_FLOAT_EQ(Piece(100, 20).Mana(), 30);
}

TEST(Equipment, CanDamageAttackerLooksAtOwnEffectsOnly) {
  Equipment outfit = Piece(1, 0), bow = Piece(1, 0);
  // The amount is 0 on purpose of the check: having the effect in the list is what counts,
  // whatever its amount, and it need not come first.
  bow.eEffects = {{Equipment_Effect_Type::Critical, 5}, {Equipment_Effect_Type::Damage_Attacker, 0}};
  outfit.eEffects = {{Equipment_Effect_Type::Critical, 5}};
  EXPECT_TRUE(bow.CanDamageAttacker());
  EXPECT_FALSE(outfit.CanDamageAttacker());
}

TEST(Equipment, IsCopyablePlainData) {
  Equipment a = Piece(100, 3);
  a.eEffects = {{Equipment_Effect_Type::Burn, 10}};
  Equipment b = a;
  // The copy has an effect list of its own, so writing 99 into it must leave the 10 in the first
  // piece.
  b.eEffects[0].Effect_Amount = 99;
  EXPECT_EQ(a.eEffects[0].Effect_Amount, 10);
  EXPECT_EQ(b.Price(), a.Price());
}

TEST(EquipmentEffect, DescriptionTexts) {
  using T = Equipment_Effect_Type;
  struct Case {
    T type;
    const char* text;
  } cases[] = {
      {T::Life_Steal, "Life Steal: [C22727FF]7[-]%"},
      {T::Mana_Steal, "Mana Steal: [1F7BD1FF]7[-]"},
      {T::Critical, "Critical Chance: [E51111FF]7[-]%"},
      {T::Lethal, "Lethal: [000000FF]7[-]%"},
      {T::Freeze, "Freeze On Hit: [81B8ECFF]7[-]%"},
      {T::Burn, "Burn target for [FF7F27FF]7[-]% weapon damage"},
      {T::Poison, "Poison target for [00FF00FF]7[-]% weapon damage"},
      {T::Damage_Reduce, "Damage Reduce: [E3AA7FFF]7[-]%"},
      {T::Dodge, "Dodge: [BCE37FFF]7[-]%"},
      {T::Life_Regen, "Life Regenerate: [C22727FF]7[-]%"},
      {T::Mana_Regen, "Mana Regenerate: [1F7BD1FF]7[-]%"},
      {T::Mana_Cost_Reduce, "Reduce Mana Cost: [1F7BD1FF]7[-]%"},
      {T::Damage_Attacker, "Attacker takes [4D3B1CFF]7[-]% damage"},
      {T::Resist_Fire, "Resist Fire: [FF7F27FF]7[-]%"},
      {T::Resist_Poison, "Resist Poison: [00FF00FF]7[-]%"},
      {T::Cant_Be_Frozen, "Can't be frozen"},
      {T::Immunue_Lethal, "Immunue to Lethal"},
      {T::Immortal, "Respawn once each game"},
      {T::Bonus_Gold, "Bonus Gold On Kill: [FFFF00FF]7[-]%"},
  };
  // A kind added to the enum without a row in this table stops the test here.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kEquipmentEffectTypeCount));
  // The extra parentheses are needed because the preprocessor would split the macro's arguments at
  // the comma inside the braces.
  for (const auto& c : cases) EXPECT_EQ((Equipment_Effect{c.type, 7}.ToString()), c.text) << static_cast<int>(c.type);
}

TEST(EquipmentEffect, FixedTextsIgnoreTheAmountAndUnknownKindsAreEmpty) {
  EXPECT_EQ((Equipment_Effect{Equipment_Effect_Type::Immortal, 55}.ToString()), "Respawn once each game");
  EXPECT_EQ((Equipment_Effect{Equipment_Effect_Type::Critical, 0}.ToString()), "Critical Chance: [E51111FF]0[-]%");
  // The 19 kinds are numbered 0 to 18, so 19 is the first value past the end and -1 the last
  // before the start.
  EXPECT_EQ((Equipment_Effect{static_cast<Equipment_Effect_Type>(19), 5}.ToString()), "");
  EXPECT_EQ((Equipment_Effect{static_cast<Equipment_Effect_Type>(-1), 5}.ToString()), "");
}

TEST(EquipmentEffect, NamesRoundTripAndAreCaseSensitive) {
  // The loop relies on the kinds being numbered from 0 without gaps.
  for (int i = 0; i < kEquipmentEffectTypeCount; ++i) {
    auto t = static_cast<Equipment_Effect_Type>(i);
    EXPECT_EQ(EquipmentEffectTypeFromName(EquipmentEffectTypeName(t)), t);
  }
  EXPECT_EQ(EquipmentEffectTypeFromName("Immunue_Lethal"), Equipment_Effect_Type::Immunue_Lethal);
  // A name that matches no kind gives an empty result that tests false. Neither a change of case
  // nor an extra letter is forgiven.
  EXPECT_FALSE(EquipmentEffectTypeFromName("burn"));
  EXPECT_FALSE(EquipmentEffectTypeFromName("Burnn"));
}

}  // namespace
}  // namespace game

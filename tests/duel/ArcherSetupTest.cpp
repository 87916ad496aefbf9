// An archer from spawn to its first frame: what waking does to its body, what equipping adds
// up to, its facing and ragdoll limits, the health bar and the menu display.
#include <cmath>

#include "DuelTestSupport.h"
#include "duel/FloatingHPBar.h"
#include "duel/FollowTransform.h"
#include "duel/GuideLineDrawer.h"
#include "duel/Jewel.h"
#include "duel/PreviewArcher.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRendererView.h"
#include "engine/ui/UIRoot.h"

namespace game::test {
namespace {

using engine::Vector3;

// Spawns archers into a DuelWorld and reads back what waking, equipping, choosing a side and menu
// mode leave on them. Most values are read straight after the call that sets them; frames are run
// only where something has to move, as with the platform that follows its anchor and the archer
// that bobs. Expected totals are worked out from the equipment templates, and tests that need
// other effects add changed templates first and spawn with the index they get back. Cases that do
// so build a world each, so no change carries over.
TEST(ArcherWake, PosedPartsDetachedPlatformUnhittableArmsAndAFrontDrawingArm) {
  DuelWorld w;
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  ASSERT_NE(s, nullptr);
  ASSERT_GE(s->parts.size(), 11u);
  for (auto& p : s->parts) EXPECT_TRUE(p->Rig2D()->isKinematic()) << p->gameObject().name;
  for (const char* arm : {"RightArm", "RightHand", "LeftArm", "LeftHand"})
    EXPECT_FALSE(w.Part(s, arm)->Col2D()->enabled()) << arm;
  for (const char* hittable : {"Head", "Chest", "Spine", "RightLeg", "LeftKnee"})
    EXPECT_TRUE(w.Part(s, hittable)->Col2D()->enabled()) << hittable;

  // The platform is a root that follows an anchor at its old place, with the fixed box.
  engine::GameObject* ground = s->groundUnder.get();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->transform().parent(), nullptr);
  EXPECT_EQ(ground->layer, 0);
  EXPECT_TRUE(ground->CompareTag("Ground"));
  auto* box = ground->GetComponent<engine::BoxCollider2D>();
  EXPECT_EQ(box->size(), (engine::Vector2{6.15f, 2.140777f}));
  EXPECT_EQ(box->offset(), (engine::Vector2{0, 0.3296118f}));
  engine::GameObject* anchor = s->gameObject().FindChild("GroundAnchor");
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->transform().position(), ground->transform().position());
  s->transform().SetPosition({-21, 5, 0});
  s->transform().SetRotation(30);  // the anchor moves and turns; the platform only moves
  w.rt->Frame();
  EXPECT_LT(Vector3::Distance(ground->transform().position(), anchor->transform().position()), 1e-4f);
  EXPECT_EQ(ground->transform().rotation(), 0);

  auto* source = s->aSourcePlayer.get();
  ASSERT_NE(source, nullptr);
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_EQ(source->volume, 0.5f);
  // Every drawable of the drawing arm is drawn over the bow and the body.
  int bowTop = -1000;
  for (auto* r : s->holdingWeapon->gameObject().GetComponentsInChildren<engine::Renderer>(true))
    bowTop = std::max(bowTop, r->sortingOrder);
  for (auto* r : s->RightArm->gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    EXPECT_GE(r->sortingOrder, 200);
    EXPECT_GT(r->sortingOrder, bowTop);
  }
}

TEST(ArcherEquip, TotalsTakeTheRightLevelForEachTerm) {
  struct Case {
    int playerLevel, outfitLevel, bowLevel, jewelLevel;
    float health, mana, damage;
  } cases[] = {
      // Outfit 0 (30 health, 10 mana, 8 damage), bow 0 (5, 0, 18), jewel 0 (15, 10, 5), base 100/50.
      {0, 0, 0, 0, 150, 70, 31},
      // Base health from the outfit's level (1.08^2 x 100), base mana from the player's (1.08^5 x 50).
      {5, 2, 1, 3, 116.64f + 33.075f + 5.25f + 17.364375f, 73.466404f + 20, 8.82f + 18.9f + 5.788125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "player " << c.playerLevel << " outfit " << c.outfitLevel);
    DuelWorld w;
    Stickman* s = w.game->SpawnStickman({.name = "A",
                                         .position = {-21, 0, 0},
                                         .side = Player_Side::Left,
                                         .playerLevel = c.playerLevel,
                                         .loadout = {{0, c.outfitLevel}, {0, c.bowLevel}, {0, c.jewelLevel}}});
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->PlayerMaxHealth, c.health, 1e-3f);
    EXPECT_EQ(s->PlayerCurrentHealth, s->PlayerMaxHealth);
    EXPECT_NEAR(s->PlayerMaxMana, c.mana, 1e-3f);
    EXPECT_EQ(s->PlayerCurrentMana, s->PlayerMaxMana);
    EXPECT_NEAR(s->PlayerDamage, c.damage, 1e-3f);
    EXPECT_EQ(s->Level, c.outfitLevel);
    EXPECT_EQ(s->holdingWeapon->Level, c.bowLevel);
    EXPECT_EQ(s->usingJewel->Level, c.jewelLevel);
    EXPECT_EQ(s->HoldingWeaponID(), 0);
  }
}

TEST(ArcherEquip, EffectsMergeByKindInFirstSeenOrder) {
  DuelWorld w;
  // Outfit 1: Dodge 5; bow 1: Critical 5; jewel 1: Life_Regen 1; plus a Dodge on a jewel copy.
  const int jewel = AddTemplate(w.data->jewelStorage, 1, 100, [](JewelTemplate& j) {
    j.eEffects.push_back({Equipment_Effect_Type::Dodge, 7});
  });
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true, 1, 1, jewel);
  ASSERT_NE(s, nullptr);
  const std::vector<Equipment_Effect> expect = {
      {Equipment_Effect_Type::Dodge, 12}, {Equipment_Effect_Type::Critical, 5}, {Equipment_Effect_Type::Life_Regen, 1}};
  EXPECT_EQ(s->playerEquipmentEffects, expect);
}

TEST(ArcherEquip, ManaCostReduceMakesEachCostThatPerCentOfItself) {
  struct Case {
    int amount;  // summed over the pieces
    int heal, shield, rain, flash;
  } cases[] = {
      {85, 47, 34, 64, 34},  // outfit 9 alone: 46.75, 34, 63.75, 34
      {90, 50, 36, 68, 36},  // 49.5 and 67.5 go to the even neighbour
      {80, 44, 32, 60, 32}, {50, 28, 20, 38, 20},  // 27.5 -> 28, 37.5 -> 38
      {0, 0, 0, 0, 0},  // every skill free
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "amount " << c.amount);
    DuelWorld w;
    // Outfit 9 costs 55, 40, 75, 40 with Mana_Cost_Reduce 85; the jewel tops it up.
    const int outfit = AddTemplate(w.data->stickStorageBlue, 9, 100, [&](OutfitTemplate& o) {
      o.eEffects = {{Equipment_Effect_Type::Mana_Cost_Reduce, std::min(c.amount, 85)}};
    });
    const int jewel = AddTemplate(w.data->jewelStorage, 0, 100, [&](JewelTemplate& j) {
      if (c.amount > 85) j.eEffects = {{Equipment_Effect_Type::Mana_Cost_Reduce, c.amount - 85}};
    });
    Stickman* s = w.Spawn("A", {-21, 0, 0}, true, outfit, 0, jewel);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->healthManaCost, c.heal);
    EXPECT_EQ(s->shieldManaCost, c.shield);
    EXPECT_EQ(s->arrowRainManaCost, c.rain);
    EXPECT_EQ(s->flashManaCost, c.flash);
  }
  DuelWorld w;
  Stickman* plain = w.Spawn("B", {-21, 0, 0}, true, 0);
  EXPECT_EQ(plain->healthManaCost, 55);  // no effect: the template's costs
}

TEST(ArcherSide, MirrorsAndNegatesTheRagdollRanges) {
  DuelWorld w;
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  struct Row {
    engine::Ref<engine::HingeJoint2D> Stickman::*joint;
    float leftMin, leftMax;
  } rows[] = {{&Stickman::RightLeg, 0, 90}, {&Stickman::LeftLeg, -90, 0},   {&Stickman::RightKnee, 0, 90},
              {&Stickman::LeftKnee, 0, 90}, {&Stickman::RightHand, -60, 0}, {&Stickman::LeftHand, -60, 0}};
  for (Player_Side side : {Player_Side::Left, Player_Side::Right, Player_Side::Left}) {
    s->SetSide(side);
    const float sign = side == Player_Side::Left ? 1.f : -1.f;
    EXPECT_EQ(s->transform().localScale(), (Vector3{sign, 1, 1}));
    EXPECT_EQ(s->Side(), sign);
    for (const Row& r : rows) {
      engine::HingeJoint2D* j = (s->*r.joint).get();
      ASSERT_NE(j, nullptr);
      EXPECT_TRUE(j->useLimits());
      const engine::JointAngleLimits2D l = j->limits();
      EXPECT_EQ(l.min, side == Player_Side::Left ? r.leftMin : -r.leftMax) << j->gameObject().name;
      EXPECT_EQ(l.max, side == Player_Side::Left ? r.leftMax : -r.leftMin) << j->gameObject().name;
    }
  }
  // The shoulders keep their own (free) setting.
  EXPECT_FALSE(s->RightArm->useLimits());
}

TEST(ArcherSpawn, GuidesHealthBarAndBobbing) {
  DuelWorld w;
  Stickman* s = w.Spawn("Trident", {21, 0, 0}, false, 6, 17);  // 3 arrows a volley
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject().name, "Trident");
  EXPECT_EQ(s->teamID, 1);
  ASSERT_EQ(s->holdingWeapon->drawer.size(), 3u);
  for (auto& d : s->holdingWeapon->drawer) EXPECT_EQ(d->transform().parent(), &s->transform());
  ASSERT_EQ(w.game->sticks.size(), 1u);
  EXPECT_EQ(w.game->sticks[0].get(), s);

  // The bar sits on the platform and follows the health (clamped) from the first change.
  FloatingHPBar* bar = s->GroundTF()->gameObject().GetComponentInChildren<FloatingHPBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->transform().localPosition(), (Vector3{0, 1.6f, 0}));
  EXPECT_EQ(bar->transform().localScale(), (Vector3{3.5f, 3.5f, 3.5f}));
  // Outfit 6 takes 8 % less (Damage_Reduce 8): this hit leaves three quarters.
  w.Part(s, "Chest")->TakeDamage(s->PlayerMaxHealth / 4 / 0.92f, {1, 0}, nullptr, false);
  EXPECT_NEAR(bar->sprRend->size.x, 0.75f * FloatingHPBar::kFullWidth, 1e-4f);
  EXPECT_EQ(bar->sprRend->size.y, FloatingHPBar::kHeight);
  for (auto [value, width] : {std::pair{-0.5f, 0.f}, {0.f, 0.f}, {1.5f, FloatingHPBar::kFullWidth}}) {
    bar->ShowHP(value);
    EXPECT_EQ(bar->sprRend->size.x, width) << value;
  }

  // A moving archer bobs about y = 0 at its spawn x, within 0.55..0.75 of the best row.
  Stickman* m = w.game->SpawnStickman(
      {.name = "Mover", .position = {28, 7, 0}, .side = Player_Side::Right, .team = 1, .move = true});
  auto* bob = m->gameObject().GetComponent<engine::TweenPosition>();
  ASSERT_NE(bob, nullptr);
  EXPECT_EQ(bob->style, engine::UITweener::Style::PingPong);
  EXPECT_FALSE(bob->ignoreTimeScale);
  EXPECT_EQ(bob->from.x, 28);
  EXPECT_EQ(bob->to.x, 28);
  EXPECT_EQ(bob->from.y, -bob->to.y);
  EXPECT_GE(std::fabs(bob->from.y), 0.55f * w.grid->bestY - 1e-4f);
  EXPECT_LE(std::fabs(bob->from.y), 0.75f * w.grid->bestY + 1e-4f);
  EXPECT_GE(bob->duration, 1.8f);
  EXPECT_LE(bob->duration, 2.4f);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 300; ++i) {
    w.rt->Frame();
    lo = std::min(lo, m->transform().position().y);
    hi = std::max(hi, m->transform().position().y);
  }
  EXPECT_NEAR(lo, -std::fabs(bob->from.y), 0.05f);
  EXPECT_NEAR(hi, std::fabs(bob->from.y), 0.05f);
  EXPECT_EQ(m->transform().position().x, 28);
}

TEST(ArcherSpawn, UnknownTemplateSpawnsNothing) {
  DuelWorld w;
  // A template index that does not exist gives null and a log entry, and the match's list gains no
  // archer.
  EXPECT_EQ(w.Spawn("A", {-21, 0, 0}, true, 999), nullptr);
  EXPECT_TRUE(w.game->sticks.empty());
  EXPECT_TRUE(w.log->Contains("no template"));
}

TEST(ArcherDummy, MenuDisplaySettings) {
  DuelWorld w;
  Stickman* s = w.Spawn("A", {-21, 0, 0}, true);
  auto* face = s->gameObject().FindChild("Spine/Chest/Head/Face")->GetComponent<engine::SpriteRenderer>();
  // Read before the switch, because menu mode adds 50 to the order it finds instead of setting a
  // fixed one.
  const int before = face->sortingOrder;
  s->SetDummyMode();
  EXPECT_EQ(face->sortingLayerName(), "UpOfUp");
  EXPECT_EQ(face->sortingOrder, before + 50);
  EXPECT_EQ(face->gameObject().layer, 10);
  // The platform is a root of its own since waking, so it has to be hidden separately from the
  // archer's body.
  EXPECT_FALSE(s->groundUnder->activeSelf());
  // The bow string is a line, not a sprite, and must move to the same layer to be drawn with the
  // body.
  engine::LineRenderer* string = s->holdingWeapon->bowString.get();
  EXPECT_EQ(string->sortingLayerName(), "UpOfUp");
  EXPECT_EQ(string->startWidth, 0.01f);
  EXPECT_EQ(string->endWidth, 0.01f);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The menus' display archer: the same totals a match archer of that gear gets, drawn by the UI
// (at the view's depth, above the screen's backdrop) and not in the world pass below it.
TEST(PreviewArcher, TotalsMatchAMatchArcherAndItDrawsInTheUI) {
  DuelWorld w({.offscreen = true});
  engine::UIRoot* root = engine::UIFactory::Root(*w.rt, "UI");
  engine::GameObject& panel = engine::UIFactory::Panel(root->gameObject(), "Screen", 7)->gameObject();
  engine::GameObject* anchor = engine::UIFactory::Group(panel, "Dummy", {-300, 0});
  const ArcherLoadout gear{{3, 4}, {2, 1}, {5, 2}};
  Stickman* preview = PreviewArcher::Build(*w.rt, anchor->transform(), gear, 50, {0, -30, 0});
  ASSERT_NE(preview, nullptr);
  Stickman* fighter = w.game->SpawnStickman({.name = "F", .position = {-21, 0, 0}, .loadout = gear});
  ASSERT_NE(fighter, nullptr);
  EXPECT_FLOAT_EQ(preview->PlayerMaxHealth, fighter->PlayerMaxHealth);
  EXPECT_FLOAT_EQ(preview->PlayerDamage, fighter->PlayerDamage);
  const auto totals = PreviewArcher::TotalsOf(gear);
  ASSERT_TRUE(totals);
  EXPECT_FLOAT_EQ(totals->health, preview->PlayerMaxHealth);
  EXPECT_FLOAT_EQ(totals->damage, preview->PlayerDamage);
  EXPECT_EQ(preview->transform().localScale().x, 50);
  EXPECT_EQ(preview->transform().localPosition().y, -30);
  w.rt->Frame();

  // Every command of the figure is in the UI pass at the screen panel's depth, within the
  // anchor's neighbourhood on screen (the figure is some 550 virtual pixels tall there).
  auto* view = anchor->GetComponent<engine::UIRendererView>();
  ASSERT_NE(view, nullptr);
  std::vector<engine::Renderer*> parts;
  preview->gameObject().GetComponentsInChildren<engine::Renderer>(parts);
  ASSERT_FALSE(parts.empty());
  for (engine::Renderer* r : parts) EXPECT_TRUE(r->drawnByUI);
  const engine::DrawList& list = w.rt->graphics().lastDrawList();
  int uiCommands = 0;
  const float k = 720.f / 1080.f;  // target pixels per virtual pixel
  const float anchorX = 640 - 300 * k;
  for (const engine::DrawCommand& c : list.commands()) {
    if (c.key.pass != 1 || c.key.layer != 7) continue;
    ++uiCommands;
    for (std::uint32_t i = 0; i < c.indexCount; ++i) {
      const engine::Vector2 p = list.vertices()[list.indices()[c.firstIndex + i]].position;
      EXPECT_NEAR(p.x, anchorX, 330 * k);
      EXPECT_NEAR(p.y, 360, 420 * k);
    }
  }
  EXPECT_GT(uiCommands, 5);
  // The match archer stays in the world pass.
  std::vector<engine::Renderer*> fighterParts;
  fighter->gameObject().GetComponentsInChildren<engine::Renderer>(fighterParts);
  for (engine::Renderer* r : fighterParts) EXPECT_FALSE(r->drawnByUI);
  int worldCommands = 0;
  for (const engine::DrawCommand& c : list.commands()) worldCommands += c.key.pass == 0;
  EXPECT_GT(worldCommands, 5);
}

TEST(PreviewArcher, AMissingTemplateBuildsNothing) {
  DuelWorld w;
  engine::UIRoot* root = engine::UIFactory::Root(*w.rt, "UI");
  engine::GameObject* anchor = engine::UIFactory::Group(root->gameObject(), "Dummy");
  EXPECT_EQ(PreviewArcher::Build(*w.rt, anchor->transform(), {{0, 0}, {999, 0}, {0, 0}}, 50, {}), nullptr);
  EXPECT_TRUE(w.log->Contains("preview archer: no template"));
  EXPECT_EQ(anchor->transform().childCount(), 0);
}

}  // namespace
}  // namespace game::test

// Pictures of the archers for people to look at (build/<preset>/duel_gallery_*.png): every
// headgear, every bow shape, the poses of a shot and a ragdoll; and checks that what is drawn
// sits where the body is and wears the team's colour.
#include <filesystem>

#include "DuelTestSupport.h"
#include "duel/ArcherPrefab.h"
#include "duel/GuideLineDrawer.h"
#include "duel/StickmanAnim.h"
#include "engine/render/Graphics.h"

namespace game::test {
namespace {

const std::string kOut = std::string(QUORVEL_BINARY_DIR);

engine::Color32 PixelAtWorld(DuelWorld& w, engine::Vector3 p) {
  const engine::Vector3 s = w.camera->WorldToScreenPoint(p);
  engine::Color32 c;
  EXPECT_TRUE(w.rt->graphics().ReadPixel(static_cast<int>(s.x), w.rt->screenHeight() - 1 - static_cast<int>(s.y), c));
  return c;
}

bool Near(engine::Color32 a, engine::Color32 b, int tol) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

TEST(DuelLook, GalleryOfOutfitsAndBows) {
  DuelWorld w({.offscreen = true, .width = 1920, .height = 1080});
  w.camera->orthographicSize = 17;
  w.camera->transform().SetPosition({0, 2, -10});
  // Outfits with every headgear, each with another bow shape.
  const int outfits[] = {0, 1, 4, 6, 9, 3, 20, 21, 22, 15};
  const int bows[] = {0, 1, 2, 3, 11, 17, 26, 29, 31, 18};
  std::vector<Stickman*> archers;
  for (int i = 0; i < 10; ++i) {
    const float x = -26.f + 13.f * static_cast<float>(i % 5);
    const float y = i < 5 ? 8.f : -8.f;
    archers.push_back(w.Spawn("A" + std::to_string(i), {x, y, 0}, i % 2 == 0, outfits[i], bows[i]));
  }
  w.rt->RunFrames(2);
  // A few poses: drawn at different strengths and angles (the human aims show their guide),
  // idle, facing both ways.
  archers[1]->Aim(engine::Vector3{-1, 0.3f, 0}, 1.0f);
  archers[2]->Aim(engine::Vector3{1, 0.6f, 0}, 0.5f);
  archers[5]->Aim(engine::Vector3{-1, -0.2f, 0}, 0.8f);
  archers[8]->Aim(20.f, 1);
  w.rt->RunFrames(30);
  archers[1]->Aim(engine::Vector3{-1, 0.3f, 0}, 1.0f);  // the guide follows the bow as it is now
  archers[2]->Aim(engine::Vector3{1, 0.6f, 0}, 0.5f);
  archers[5]->Aim(engine::Vector3{-1, -0.2f, 0}, 0.8f);
  w.rt->graphics().RequestScreenshot(kOut + "/duel_gallery_outfits.png");
  w.rt->Frame();

  // The guide's dots are drawn ahead of the bow.
  for (auto& dot : archers[1]->holdingWeapon->drawer[0]->dots) {
    if (!dot->activeSelf()) continue;
    const engine::Color32 c = PixelAtWorld(w, dot->transform().position());
    EXPECT_GT(c.r + c.g + c.b, 600) << "a white dot";
  }
  for (Stickman* s : archers) {
    // The platform shows the team colour in the middle of its slab.
    const engine::Vector3 slab = s->groundPos() + engine::Vector3{0, 0.95f, 0};
    const engine::Color32 c = PixelAtWorld(w, slab);
    EXPECT_GT(s->teamID == 0 ? c.b : c.r, 120) << s->gameObject().name;
    // The face is drawn where the head part is.
    StickmanPart* head = w.Part(s, "Head");
    ASSERT_NE(head, nullptr);
    const engine::Vector3 face = head->transform().TransformPoint({0.25f, ArcherPrefab::kHeadCenter - 0.2f, 0});
    const OutfitLook& look = w.data->GetStickmanPrefab(s->ID)->look;
    const engine::Color32 got = PixelAtWorld(w, face);
    EXPECT_TRUE(Near(got, look.skin, 40))
        << s->gameObject().name << " " << int(got.r) << "," << int(got.g) << "," << int(got.b) << " want "
        << int(look.skin.r) << "," << int(look.skin.g) << "," << int(look.skin.b);
  }
}

TEST(DuelLook, ShotAndRagdoll) {
  DuelWorld w({.offscreen = true, .width = 1920, .height = 1080});
  w.camera->orthographicSize = 14;
  Stickman* left = w.Spawn("Left", {-12, 0, 0}, true, 5, 17);
  Stickman* right = w.Spawn("Right", {12, 0, 0}, false, 13, 26);
  w.rt->RunFrames(5);
  left->Aim(10.f, 1);
  w.rt->RunFor(0.4);
  w.rt->graphics().RequestScreenshot(kOut + "/duel_gallery_draw.png");
  w.rt->Frame();
  left->Attack(0.6f);
  w.rt->RunFrames(3);
  right->TakeDamageFromOtherResources(1e6f, left, DamageType::Plain);
  w.rt->RunFor(0.8);
  w.rt->graphics().RequestScreenshot(kOut + "/duel_gallery_ragdoll.png");
  w.rt->Frame();
  EXPECT_FALSE(right->IsAlive());
  EXPECT_TRUE(std::filesystem::exists(kOut + "/duel_gallery_ragdoll.png"));
}

}  // namespace
}  // namespace game::test

// One frame with every kind of drawable, saved as a picture for people to look at
// (build/<preset>/render_showcase.png), and checked for what each drawable must contribute.
#include <filesystem>

#include "RenderTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Fonts.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

namespace engine::test {
namespace {

TEST_F(RenderFixture, ShowcaseFrameDrawsEveryKindOfDrawable) {
  ASSERT_TRUE(rt->graphics().UseOffscreen(960, 540));
  GameObject* camGo = rt->CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>()->backgroundColor = Color{0.12f, 0.16f, 0.22f, 1};
  camGo->transform().SetPosition({0, 0, -10});

  // Sprites: SVG art, a rotated one, a nine-sliced panel stretched wide, built-in shapes.
  auto sprite = [&](const char* name, Vector3 pos, Vector2 size, float rot = 0) {
    GameObject* go = rt->CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->transform().SetRotation(rot);
    auto* sr = go->AddComponent<SpriteRenderer>(name);
    sr->size = size;
    return sr;
  };
  sprite("red_box", {-45, 20, 0}, {16, 8});
  sprite("red_box", {-25, 20, 0}, {16, 8}, 30);
  sprite("blue_star", {-5, 20, 0}, {12, 12});
  sprite("viewbox_only", {10, 20, 0}, {6, 12});
  auto* panel = sprite("panel", {-30, -2, 0}, {40, 14});
  panel->drawMode = SpriteRenderer::DrawMode::Sliced;
  panel->pixelsPerUnit = 16;
  sprite("circle", {25, 20, 0}, {8, 8})->color = Color{1, 0.8f, 0.2f, 1};
  sprite("ring", {36, 20, 0}, {8, 8})->color = Color{0.4f, 1, 0.6f, 1};
  sprite("softdot", {47, 20, 0}, {10, 10})->color = Color{1, 0.4f, 1, 1};

  // Lines: a thick tapering curve with round caps and a hair-thin bow string.
  auto* line = rt->CreateGameObject("line")->AddComponent<LineRenderer>();
  std::vector<Vector3> pts;
  for (int i = 0; i <= 24; ++i) pts.push_back({-50.f + i * 2.f, -20.f + 6.f * std::sin(i * 0.4f), 0});
  line->SetPositions(pts);
  line->startWidth = 0.4f;
  line->endWidth = 2.5f;
  line->startColor = Color{0.3f, 0.8f, 1, 1};
  line->endColor = Color{1, 0.3f, 0.3f, 1};
  line->roundCaps = true;
  auto* string = rt->CreateGameObject("string")->AddComponent<LineRenderer>();
  string->SetPositions({{0, -28, 0}, {10, -10, 0}});
  string->startWidth = string->endWidth = 0.05f;

  // A trail behind an object that moves for a while.
  GameObject* arrow = rt->CreateGameObject("arrow");
  auto* trail = arrow->AddComponent<TrailRenderer>();
  trail->time = 2;
  trail->startWidth = 1.2f;
  trail->startColor = Color{1, 0.9f, 0.3f, 0.85f};
  trail->endColor = Color{1, 0.9f, 0.3f, 0.2f};
  for (int i = 0; i < 40; ++i) {
    const float x = 15 + i * 0.8f;
    arrow->transform().SetPosition({x, -25 + 10 * std::sin(i * 0.12f), 0});
    rt->Frame();
  }

  // Particles: a burst.
  ParticleSystemConfig fx;
  fx.duration = 1;
  fx.rateOverTime = 0;
  fx.bursts = {{0, 60}};
  fx.startLifetime = {1.5f, 2.f};
  fx.startSpeed = {4, 12};
  fx.startSize = {0.8f, 2.f};
  fx.startColor = Color{1, 0.6f, 0.2f, 1};
  fx.colorOverLifetime = true;
  fx.colorEnd = Color{1, 0.2f, 0.1f, 0};
  fx.gravityModifier = 0.5f;
  GameObject* fxGo = rt->CreateGameObject("fx");
  fxGo->transform().SetPosition({40, 0, 0});
  auto* ps = fxGo->AddComponent<ParticleSystem>(fx);

  // World text, and UI text and panels through a draw hook as the UI toolkit would.
  GameObject* dmg = rt->CreateGameObject("dmg");
  dmg->transform().SetPosition({10, 0, 0});
  auto* tm = dmg->AddComponent<TextMesh>("-1250\nHEADSHOT");
  tm->SetFontSize(3.5f);
  tm->SetBold(true);
  tm->color = Color{1, 0.95f, 0.4f, 1};
  rt->graphics().AddDrawHook([&](DrawList& list, const RenderContext& ctx) {
    DrawKey k;
    k.pass = 1;
    const Sprite* p = ctx.sprites->TryFind("panel");
    SpriteMesh::Sliced(list, k, *p, ctx.uiToPixels, {-940, 380, 700, 140}, Color32{255, 255, 255, 230}, 1.f);
    k.order = 1;
    ctx.fonts->AppendLine(list, k, "Gold 12,345  Quorvel ÄÖÜ é", 40, false, Color32{255, 255, 255, 255}, ctx.uiToPixels,
                          {-910, 440}, nullptr);
    ctx.fonts->AppendLine(list, k, "small 18px text for phones", 18 * 2, false, Color32{200, 220, 255, 255},
                          ctx.uiToPixels, {-910, 400}, nullptr);
    ctx.fonts->AppendLine(list, k, "Bold Title", 64, true, Color32{255, 200, 80, 255}, ctx.uiToPixels, {300, 440},
                          nullptr);
  });
  rt->RunFrames(20);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 30);

  const std::string path = std::string(QUORVEL_BINARY_DIR) + "/render_showcase.png";
  ASSERT_TRUE(rt->graphics().SaveScreenshot(path));
  EXPECT_TRUE(std::filesystem::exists(path));
  const RenderStats& st = rt->graphics().stats();
  EXPECT_EQ(st.renderers, 13);
  // Art, lines, trail and particles share the atlas page; text is on a glyph page.
  EXPECT_LE(st.geometryCalls, 6);
}

}  // namespace
}  // namespace engine::test

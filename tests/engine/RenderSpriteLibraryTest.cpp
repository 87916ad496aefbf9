// Sprite library: SVG indexing, the atlas, procedural sprites and sprite geometry.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>
#include <utility>

#include "RenderTestFixture.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgHeader.h"

namespace engine::test {
namespace {

TEST(RenderSvgHeader, ReadsSizeFromAttributesOrViewBox) {
  struct Case {
    const char* svg;
    bool ok;
    float w, h;
  };
  const Case cases[] = {
      {R"(<svg width="100" height="50">)", true, 100, 50},
      {R"(<svg width="100px" height='50px' viewBox="0 0 10 10">)", true, 100, 50},  // attributes win
      {R"(<svg viewBox="0 0 30 60">)", true, 30, 60},
      {R"(<svg viewBox="5,5,30,60" width="15">)", true, 15, 30},  // one side plus viewBox: aspect kept
      {R"(<svg height="24pt" viewBox="0 0 2 1">)", true, 64, 32},  // 24 pt = 32 px
      {R"(<svg width="1in" height="2.54cm">)", true, 96, 96},
      {R"(<?xml version="1.0"?><!-- <svg width="1" height="1"> --><svg width="7" height="8">)", true, 7, 8},
      {R"(<svg data-note="a > b" width="3" height="4">)", true, 3, 4},  // '>' inside a value
      {R"(<svgx width="3" height="4">)", false, 0, 0},
      {R"(<svg width="50%" height="10">)", false, 0, 0},
      {R"(<svg width="-5" height="10">)", false, 0, 0},
      {R"(<svg viewBox="0 0 0 10">)", false, 0, 0},
      {R"(not an svg)", false, 0, 0},
      {R"(<svg width="3" height="4")", false, 0, 0},  // tag never closes
  };
  for (const Case& c : cases) {
    auto h = SvgHeader::Parse(c.svg);
    ASSERT_EQ(h.has_value(), c.ok) << c.svg;
    if (!h) continue;
    EXPECT_FLOAT_EQ(h->width, c.w) << c.svg;
    EXPECT_FLOAT_EQ(h->height, c.h) << c.svg;
  }
  auto b = SvgHeader::Parse(R"(<svg width="64" height="64" data-border="16 8 16 24" data-raster-scale="2">)");
  ASSERT_TRUE(b);
  EXPECT_FLOAT_EQ(b->borderLeft, 16);
  EXPECT_FLOAT_EQ(b->borderBottom, 8);
  EXPECT_FLOAT_EQ(b->borderRight, 16);
  EXPECT_FLOAT_EQ(b->borderTop, 24);
  EXPECT_FLOAT_EQ(b->rasterScale, 2);
  auto one = SvgHeader::Parse(R"(<svg width="64" height="64" data-border="5">)");
  ASSERT_TRUE(one);
  EXPECT_FLOAT_EQ(one->borderTop, 5);
  EXPECT_FLOAT_EQ(one->borderLeft, 5);
}

TEST(RenderSpriteLibrary, IndexesTheArtFolderWithoutRasterising) {
  auto capture = std::make_shared<LogCapture>();
  Runtime rt(RuntimeOptions{.contentDir = kRenderData, .logToStderr = false, .logCapture = capture});
  SpriteLibrary& lib = rt.sprites();
  struct Case {
    const char* name;
    float w, h;
  };
  for (Case c : {Case{"red_box", 100, 50}, Case{"viewbox_only", 30, 60}, Case{"panel", 64, 64},
                 Case{"blue_star", 32, 32} /* in a sub-folder, 24 pt */, Case{"white", 1, 1}, Case{"circle", 64, 64},
                 Case{"dot", 16, 16}, Case{"softdot", 64, 64}, Case{"ring", 64, 64}}) {
    const Sprite* s = lib.TryFind(c.name);
    ASSERT_NE(s, nullptr) << c.name;
    EXPECT_FLOAT_EQ(s->size.x, c.w) << c.name;
    EXPECT_FLOAT_EQ(s->size.y, c.h) << c.name;
    EXPECT_EQ(s->texture, 0u) << "nothing is rasterised headless";
  }
  const Sprite* panel = lib.TryFind("panel");
  EXPECT_TRUE(panel->sliced());
  EXPECT_FLOAT_EQ(panel->borderTop, 24);
  EXPECT_FALSE(lib.TryFind("red_box")->sliced());
  EXPECT_FALSE(lib.Has("nosize"));
  EXPECT_TRUE(capture->Contains("nosize.svg"));
  EXPECT_FALSE(lib.atlasBuilt());
}

TEST_F(RenderFixture, PicturesAreRasterisedOnFirstUseIntoTheSamePointersWithoutOverlaps) {
  SpriteLibrary& lib = rt->sprites();
  const Sprite* box = lib.Find("red_box");
  const Sprite* star = lib.Find("blue_star");
  ASSERT_NE(box, nullptr);
  rt->Frame();
  ASSERT_TRUE(lib.atlasBuilt());
  // Nothing drew yet: only the white sprite (lines and fills read it directly) is in the atlas.
  EXPECT_EQ(lib.rasterisedCount(), 1);
  EXPECT_NE(lib.white().texture, 0u);
  EXPECT_EQ(box->texture, 0u);
  EXPECT_FLOAT_EQ(box->size.x, 100);  // sizes and borders come from the header meanwhile
  EXPECT_FLOAT_EQ(lib.TryFind("panel")->borderTop, 24);

  // Drawing one rasterises that one, into the same object.
  GameObject* go = rt->CreateGameObject("box");
  go->AddComponent<SpriteRenderer>("red_box")->size = {20, 10};
  rt->Frame();
  EXPECT_EQ(lib.Find("red_box"), box);
  EXPECT_NE(box->texture, 0u);
  EXPECT_EQ(lib.rasterisedCount(), 2);
  EXPECT_EQ(star->texture, 0u);
  // Rasterised for a 180-pixel-tall target: natural size / 6.
  EXPECT_NEAR(box->pixelSize().x, 100 / 6.f, 1.f);
  EXPECT_NEAR(box->pixelSize().y, 50 / 6.f, 1.f);
  // Asking for the pixel size rasterises too.
  EXPECT_NEAR(star->pixelSize().x, 32 / 6.f, 1.f);
  EXPECT_NE(star->texture, 0u);
  EXPECT_EQ(lib.rasterisedCount(), 3);

  std::vector<const Sprite*> all;
  for (const std::string& n : lib.Names()) {
    all.push_back(lib.TryFind(n));
    all.back()->Prepare();
  }
  EXPECT_EQ(lib.rasterisedCount(), static_cast<int>(all.size()));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Rect a = all[i]->uv;
    EXPECT_GT(a.w, 0) << all[i]->name;
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.w, 1.f);
    EXPECT_LE(a.y + a.h, 1.f);
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const Rect b = all[j]->uv;
      if (all[i]->texture != all[j]->texture) continue;
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << all[i]->name << " overlaps " << all[j]->name;
    }
  }

  // A larger target starts the atlas afresh: what is drawn comes back at the new resolution,
  // the rest waits; ids and pointers stay.
  const TextureId page = box->texture;
  rt->SetScreenSize(640, 360);
  rt->Frame();
  EXPECT_EQ(lib.Find("red_box"), box);
  EXPECT_EQ(box->texture, page);
  EXPECT_EQ(lib.rasterisedCount(), 2);
  EXPECT_NEAR(box->pixelSize().x, 100 / 3.f, 1.f);
  EXPECT_TRUE(ColorNear(Pixel(320, 180), {255, 0, 0, 255}));  // the middle of the larger frame
}

TEST_F(RenderFixture, PictureDrawnMagnifiedIsRasterisedAgainSharper) {
  // The 32-pixel star drawn 60 world units tall is ~28x its 5-pixel raster at this size.
  GameObject* go = rt->CreateGameObject("star");
  auto* sr = go->AddComponent<SpriteRenderer>("blue_star");
  sr->size = {60, 60};
  rt->Frame();
  EXPECT_NEAR(sr->sprite()->pixelSize().x, 32 / 6.f, 1.f);
  rt->RunFrames(40);
  EXPECT_NEAR(sr->sprite()->pixelSize().x, 32 / 6.f * 8, 1.f);  // at most 8 times
  const TextureId page = sr->sprite()->texture;
  rt->RunFrames(40);  // no further rebuilds
  EXPECT_NEAR(sr->sprite()->pixelSize().x, 32 / 6.f * 8, 1.f);
  EXPECT_EQ(sr->sprite()->texture, page);
}

// Headless runs draw only the frames a screenshot asks for. Such a frame, drawn alone, looks as
// it would after many drawn frames: the magnified picture already has its sharper raster.
TEST_F(RenderFixture, OnlyTheCapturedFrameIsDrawnAndAsSharpAsWhenEveryFrameIs) {
  const auto build = [&] {
    auto* sr = rt->CreateGameObject("star")->AddComponent<SpriteRenderer>("blue_star");
    sr->size = {60, 60};
    return sr;
  };
  const auto picture = [&] {
    std::vector<std::uint32_t> px;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const Color32 c = Pixel(x, y);
        px.push_back(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
      }
    return px;
  };
  SpriteRenderer* sr = build();
  rt->RunFrames(40);
  const std::vector<std::uint32_t> everyFrame = picture();

  Make(true);
  rt->graphics().SetDrawOnlyWhenCaptured(true);
  sr = build();
  rt->RunFrames(40);
  EXPECT_EQ(rt->graphics().stats().frames, 0) << "nobody asked for a picture";
  EXPECT_EQ(rt->sprites().rasterisedCount(), 0);
  Color32 unused;
  EXPECT_FALSE(rt->graphics().ReadPixel(0, 0, unused));
  const auto shot = std::filesystem::temp_directory_path() / ("quorvel-captured-" + std::to_string(::getpid()) + ".png");
  rt->graphics().RequestScreenshot(shot.string());
  rt->Frame();
  EXPECT_EQ(rt->graphics().stats().frames, 1);
  EXPECT_TRUE(std::filesystem::exists(shot));
  std::filesystem::remove(shot);
  EXPECT_NEAR(sr->sprite()->pixelSize().x, 32 / 6.f * 8, 1.f) << "rasterised for its drawn size at once";
  EXPECT_EQ(picture(), everyFrame);
  rt->RunFrames(5);
  EXPECT_EQ(rt->graphics().stats().frames, 1) << "and nothing after it";
}

TEST_F(RenderFixture, LargeRotatedPictureShowsItsOwnPixelsBeforeAndAfterTheSharperRaster) {
  // A 512-pixel picture drawn 1000 pixels wide and turned 30 degrees on a 1080p target: the
  // software renderer's triangle path must map its own atlas region, both at first and once the
  // picture has been rasterised again at twice the resolution (a larger region, farther into
  // the page, where the renderer's fixed-point products used to wrap).
  constexpr int kW = 1920, kH = 1080;
  ASSERT_TRUE(rt->graphics().UseOffscreen(kW, kH));
  const Color32 kQuadrants[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};  // TL TR BL BR
  rt->sprites().RegisterProcedural("quadrants", 512, 512, [&](Vector2 uv, float) {
    return Color(kQuadrants[(uv.y < 0.5f ? 0 : 2) + (uv.x < 0.5f ? 0 : 1)]);
  });
  constexpr float kPixelsPerUnit = kH / 64.f, kSide = 1000 / kPixelsPerUnit, kDegrees = 30;
  GameObject* go = rt->CreateGameObject("big");
  go->transform().SetRotation(kDegrees);
  auto* sr = go->AddComponent<SpriteRenderer>("quadrants");
  sr->size = {kSide, kSide};
  // Target pixel of a point of the picture (u, v in 0..1 from its top-left corner).
  const float c = std::cos(kDegrees * 3.14159265f / 180), s = std::sin(kDegrees * 3.14159265f / 180);
  const auto at = [&](float u, float v) {
    const float lx = (u - 0.5f) * kSide, ly = (0.5f - v) * kSide;
    return std::pair{static_cast<int>(kW / 2 + (c * lx - s * ly) * kPixelsPerUnit),
                     static_cast<int>(kH / 2 - (s * lx + c * ly) * kPixelsPerUnit)};
  };
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    for (float v : {0.1f, 0.3f, 0.45f, 0.55f, 0.7f, 0.9f})
      for (float u : {0.1f, 0.3f, 0.45f, 0.55f, 0.7f, 0.9f}) {
        const auto [x, y] = at(u, v);
        if (y < 0 || y >= kH) continue;  // the turned corners leave the screen
        EXPECT_TRUE(ColorNear(Pixel(x, y), kQuadrants[(v < 0.5f ? 0 : 2) + (u < 0.5f ? 0 : 1)])) << u << "," << v;
      }
    // A row through the middle: no gap anywhere along the picture (the triangles' shared edges).
    int gaps = 0;
    for (float u = 0.01f; u < 0.99f; u += 0.5f / kSide / kPixelsPerUnit) {
      const auto [x, y] = at(u, 0.3f);
      if (ColorNear(Pixel(x, y), kBackgroundC, 40)) ++gaps;
    }
    EXPECT_EQ(gaps, 0);
    EXPECT_TRUE(ColorNear(Pixel(at(1.1f, 0.5f).first, at(1.1f, 0.5f).second), kBackgroundC));
  };
  rt->Frame();
  ASSERT_NEAR(sr->sprite()->pixelSize().x, 512, 1);
  check("first raster");
  rt->RunFrames(40);
  ASSERT_NEAR(sr->sprite()->pixelSize().x, 1024, 1);
  check("sharper raster");
}

TEST_F(RenderFixture, ProceduralSpriteIsDrawnFromItsFunction) {
  rt->Frame();  // the atlas exists; registering must rebuild it
  rt->sprites().RegisterProcedural("halves", 64, 64, [](Vector2 uv, float) {
    return uv.x < 0.5f ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
  });
  GameObject* go = rt->CreateGameObject("p");
  auto* sr = go->AddComponent<SpriteRenderer>("halves");
  sr->size = {40, 40};
  rt->Frame();
  EXPECT_TRUE(ColorNear(Pixel(PX(-10), PY(0)), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(Pixel(PX(10), PY(0)), {0, 0, 255, 255}));
  sr->flipX = true;
  rt->Frame();
  EXPECT_TRUE(ColorNear(Pixel(PX(-10), PY(0)), {0, 0, 255, 255}));
  sr->flipX = false;

  // Replacing the pixels shows the new ones, whether the picture keeps its size (it is drawn
  // again into its old place) or not (it moves).
  struct Case {
    float side;
    Color left;
  };
  for (Case c : {Case{64, Color::green()}, Case{96, Color::white()}, Case{96, Color{1, 0, 0, 1}}}) {
    const Sprite* s = rt->sprites().RegisterProcedural("halves", c.side, c.side, [c](Vector2 uv, float) {
      return uv.x < 0.5f ? c.left : Color{0, 0, 1, 1};
    });
    EXPECT_EQ(s, sr->sprite());
    rt->Frame();
    EXPECT_TRUE(ColorNear(Pixel(PX(-10), PY(0)), Color32::From(c.left))) << c.side;
    EXPECT_TRUE(ColorNear(Pixel(PX(10), PY(0)), {0, 0, 255, 255})) << c.side;
    EXPECT_NEAR(s->pixelSize().x, c.side / 6.f, 1.f);
  }
}

// ---- geometry ---------------------------------------------------------------------------------

struct MeshFixture : ::testing::Test {
  Sprite s;
  DrawList list;
  MeshFixture() {
    s.name = "frame";
    s.texture = 3;
    s.uv = {0.5f, 0.25f, 0.25f, 0.5f};
    s.size = {40, 20};
    s.borderLeft = 10;
    s.borderRight = 10;
    s.borderBottom = 5;
    s.borderTop = 5;
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (auto& v : list.vertices()) xs.push_back(v.position.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
  }
};

TEST_F(MeshFixture, SlicedCornersKeepTheirSizeAndShrinkWhenTooBig) {
  const Matrix2D identity;
  SpriteMesh::Sliced(list, {}, s, identity, {0, 0, 200, 100}, Color32{}, 2.f);
  ASSERT_EQ(list.commands().size(), 1u);
  EXPECT_EQ(list.commands()[0].texture, 3u);
  EXPECT_EQ(list.commands()[0].indexCount, 9u * 6u);
  EXPECT_EQ(Xs(), (std::vector<float>{0, 20, 180, 200}));  // 10-pixel borders at scale 2
  // Texture columns: the borders' share of the picture.
  std::vector<float> us;
  for (auto& v : list.vertices()) us.push_back(v.uv.x);
  std::sort(us.begin(), us.end());
  us.erase(std::unique(us.begin(), us.end()), us.end());
  ASSERT_EQ(us.size(), 4u);
  EXPECT_FLOAT_EQ(us[1], 0.5f + 0.25f * 10 / 40);
  EXPECT_FLOAT_EQ(us[2], 0.75f - 0.25f * 10 / 40);

  list.Clear();
  SpriteMesh::Sliced(list, {}, s, identity, {0, 0, 30, 100}, Color32{}, 2.f);  // 40 of border in 30
  EXPECT_EQ(Xs(), (std::vector<float>{0, 15, 30}));
}

TEST_F(MeshFixture, ScrolledPictureWrapsAround) {
  const Matrix2D identity;
  SpriteMesh::Scrolled(list, {}, s, identity, {0, 0, 100, 10}, {0.25f, 0}, Color32{});
  // Two pieces: the last three quarters of the picture, then its first quarter.
  EXPECT_EQ(Xs(), (std::vector<float>{0, 75, 100}));
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 8u);
  EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f + 0.25f * 0.25f);  // first piece starts a quarter in
  EXPECT_FLOAT_EQ(v[4].uv.x, 0.5f);  // second piece starts at the picture's edge
  list.Clear();
  SpriteMesh::Scrolled(list, {}, s, identity, {0, 0, 100, 10}, {3.f, -2.f}, Color32{});  // whole turns
  EXPECT_EQ(list.vertices().size(), 4u);
}

TEST_F(MeshFixture, PartialShowsTheSamePartOfPictureAndRectangle) {
  const Matrix2D identity;
  SpriteMesh::Partial(list, {}, s, identity, {0, 0, 200, 10}, {0, 0, 0.4f, 1}, Color32{});
  EXPECT_EQ(Xs(), (std::vector<float>{0, 80}));
  float maxU = 0;
  for (auto& v : list.vertices()) maxU = std::max(maxU, v.uv.x);
  EXPECT_FLOAT_EQ(maxU, 0.5f + 0.25f * 0.4f);
  list.Clear();
  SpriteMesh::Partial(list, {}, s, identity, {0, 0, 200, 10}, {0, 0, 0, 1}, Color32{});  // empty bar
  EXPECT_TRUE(list.commands().empty());
}

}  // namespace
}  // namespace engine::test

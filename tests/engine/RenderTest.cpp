// Graphics front end: back ends, camera mapping, drawing order, batching, screenshots.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "RenderTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenPosition.h"

namespace engine::test {
namespace {

// Puts one coloured rectangle into the scene and hands back its renderer for later changes. The
// sprite name comes last, so a caller that wants a picture spells out order and layer first. The
// object gets no camera or parent, so `pos` is a world position.
SpriteRenderer* Box(Runtime& rt, Vector3 pos, Vector2 size, Color color, int order = 0, int layer = 0,
                    const char* sprite = "white") {
  GameObject* go = rt.CreateGameObject("box");
  go->transform().SetPosition(pos);
  auto* sr = go->AddComponent<SpriteRenderer>(sprite);
  sr->size = size;
  sr->color = color;
  sr->sortingOrder = order;
  sr->sortingLayer = layer;
  return sr;
}

// ---- camera ---------------------------------------------------------------------------------

TEST(RenderCamera, ViewFollowsAspectAndScreenPointsRoundTrip) {
  // Half the view height is 32 units here whatever the pixel count, and half the width follows the
  // aspect: 32 * 1280 / 720 = 56.889.
  Runtime rt(RuntimeOptions{.logToStderr = false, .screenWidth = 1280, .screenHeight = 720});
  GameObject* go = rt.CreateGameObject("Main Camera");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  EXPECT_NEAR(cam->halfSize().x, 56.889f, 0.01f);
  EXPECT_FLOAT_EQ(cam->halfSize().y, 32.f);

  // Moved off the origin so that a conversion which forgets the camera's position fails. The view
  // now spans y from -5 - 32 = -37 to -5 + 32 = 27.
  go->transform().SetPosition({10, -5, -10});
  // Lower-left corner, centre and upper-right corner of the screen.
  EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).x, 10 - 56.889f, 1e-3f);
  EXPECT_NEAR(cam->ScreenToWorldPoint({0, 0, 0}).y, -5 - 32.f, 1e-3f);
  EXPECT_NEAR(cam->ScreenToWorldPoint({640, 360, 0}).x, 10.f, 1e-4f);
  EXPECT_NEAR(cam->ScreenToWorldPoint({1280, 720, 0}).y, 27.f, 1e-4f);
  EXPECT_FLOAT_EQ(cam->ScreenToWorldPoint({0, 0, 10}).z, 0.f);  // 10 in front of a camera at -10

  // Off-centre, fractional and non-zero-depth points, because the centre and the corners could
  // hide a scale or offset error. z is a distance from the camera and has to survive the round
  // trip too.
  for (Vector3 s : {Vector3{13, 700, 0}, Vector3{1279, 1, 5}, Vector3{640.5f, 360.25f, 20}}) {
    Vector3 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s));
    EXPECT_NEAR(back.x, s.x, 1e-3f);
    EXPECT_NEAR(back.y, s.y, 1e-3f);
    EXPECT_NEAR(back.z, s.z, 1e-4f);
  }

  // A square screen gives aspect 1, so both halves are 32. No frame runs in between: the camera
  // must answer with the new size at once.
  rt.SetScreenSize(1000, 1000);
  EXPECT_FLOAT_EQ(cam->halfSize().x, 32.f);
}

// Follows one shake from its target to its end. The direction (0, -7, 30) loses its depth, is
// reduced to unit length (0, -1) and is scaled by distance 0.5, so the tween aims at y = 2 - 0.5 =
// 1.5 and x and z stay at 4 and -10.
TEST(RenderCamera, ShakeGoesOutAlongThePlaneAndBackToWhereTheCameraStood) {
  Runtime rt(RuntimeOptions{.logToStderr = false});
  // A shake on a camera that is not the main one. It is created first, so a lookup that took the
  // first shake in the scene would return it instead of null.
  GameObject* other = rt.CreateGameObject("Overlay Camera");
  other->AddComponent<Camera>();
  other->AddComponent<CameraShake>();
  GameObject* go = rt.CreateGameObject("Main Camera");
  go->tag = "MainCamera";
  go->transform().SetPosition({4, 2, -10});
  go->AddComponent<Camera>();
  EXPECT_EQ(CameraShake::main(), nullptr) << "the main camera carries no shake: hits do not move the view";

  auto* own = go->AddComponent<TweenPosition>();  // a tween the camera had: the shake plays it
  auto* shake = go->AddComponent<CameraShake>();
  ASSERT_EQ(CameraShake::main(), shake);
  shake->distance = 0.5f;
  shake->Shake({0, -7, 30});  // straight down; the depth part is ignored
  EXPECT_EQ(shake->tween(), own);
  // Counting the components shows that the shake took over the existing tween and did not add a
  // second one beside it.
  std::vector<TweenPosition*> tweens;
  go->GetComponents(tweens);
  EXPECT_EQ(tweens.size(), 1u);
  EXPECT_EQ(own->to, (Vector3{4, 1.5f, -10}));
  // Starts at the resting height, so it drops only if a frame really moved the camera down.
  float lowest = 2;
  for (int i = 0; i < 20; ++i) {
    rt.Frame();
    lowest = std::min(lowest, go->transform().position().y);
  }
  // Frames sample the motion at intervals and may miss the exact turning point, so the camera has
  // to pass 1.7 but need not be seen at 1.5. The next check forbids going beyond the target, apart
  // from rounding.
  EXPECT_LT(lowest, 1.7f);
  EXPECT_GE(lowest, 1.5f - 1e-4f);
  EXPECT_EQ(go->transform().position(), (Vector3{4, 2, -10}));
}

// Walks through the choice of main camera: none gives null, a tagged one wins over an untagged one
// created earlier, and an untagged one serves while the tagged object is inactive. Deactivating
// the object and disabling the component both take a camera out of the choice.
TEST(RenderCamera, MainPrefersTheTaggedEnabledCamera) {
  Runtime rt(RuntimeOptions{.logToStderr = false});
  EXPECT_EQ(Camera::main(), nullptr);
  auto* plain = rt.CreateGameObject("a")->AddComponent<Camera>();
  GameObject* taggedGo = rt.CreateGameObject("b");
  taggedGo->tag = "MainCamera";
  auto* tagged = taggedGo->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged);
  taggedGo->SetActive(false);
  EXPECT_EQ(Camera::main(), plain);
  plain->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Active again just before it is destroyed, so the null below shows that a destroyed camera is
  // forgotten. The plain camera cannot step in, as it is still disabled.
  taggedGo->SetActive(true);
  rt.DestroyImmediate(taggedGo);
  EXPECT_EQ(Camera::main(), nullptr);
}

// ---- back ends --------------------------------------------------------------------------------

class CountingRenderer final : public Renderer {
 public:
  // Raised once per Draw call, which adds nothing to the draw list. The count therefore tells how
  // often the graphics front end asked this renderer, independent of sprites or pixels.
  int draws = 0;
  Color tint() const override { return Color::white(); }
  void SetTint(Color) override {}
  void Draw(DrawList&, const RenderContext&) override { ++draws; }
};

// Frames still run without a back end, but neither renderers nor hooks are asked, no frame is
// counted and no atlas is built.
TEST(RenderBackend, WithoutABackEndNothingIsCollected) {
  Runtime rt(RuntimeOptions{.logToStderr = false});
  auto* r = rt.CreateGameObject("r")->AddComponent<CountingRenderer>();
  int hooks = 0;
  rt.graphics().AddDrawHook([&](DrawList&, const RenderContext&) { ++hooks; });
  rt.RunFrames(3);
  EXPECT_FALSE(rt.graphics().wantsPixels());
  EXPECT_EQ(r->draws, 0);
  EXPECT_EQ(hooks, 0);
  EXPECT_EQ(rt.graphics().stats().frames, 0);
  EXPECT_FALSE(rt.sprites().atlasBuilt());
  rt.graphics().RequestScreenshot("never.png");  // dropped, not kept for a later back end
  // Attaching a back end afterwards gives the earlier request a chance to be served, which is what
  // the file check rules out.
  ASSERT_TRUE(rt.graphics().UseOffscreen(32, 32));
  rt.Frame();
  EXPECT_FALSE(std::filesystem::exists("never.png"));

  // Pointer to UI mapping at 32x32: the UI is 1080 virtual pixels tall whatever the screen.
  const Vector2 ui = rt.graphics().ScreenToUIPoint({32, 0});
  // One pixel is 1080 / 32 = 33.75 UI units. The point (32, 0) is the lower-right corner, 16
  // pixels right of and below the centre, hence (540, -540).
  EXPECT_FLOAT_EQ(ui.x, 540.f);
  EXPECT_FLOAT_EQ(ui.y, -540.f);
  const Vector2 back = rt.graphics().UIToScreenPoint(ui);
  EXPECT_FLOAT_EQ(back.x, 32.f);
  EXPECT_FLOAT_EQ(back.y, 0.f);
}

// No drawing happens here, so the list of renderers has to be tidied without the help of a drawn
// frame. The limit of 200 after 1000 objects lets some freed slots linger but not pile up.
TEST(RenderBackend, HeadlessRendererListStaysBoundedAsRenderersComeAndGo) {
  Runtime rt(RuntimeOptions{.logToStderr = false});
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = rt.CreateGameObject("arrow");
    go->AddComponent<CountingRenderer>();
    rt.Destroy(go);
    rt.Frame();
  }
  EXPECT_LT(rt.graphics().rendererSlots(), 200u);
  // A renderer registered while headless must still be found once a back end exists, after all the
  // slots that were given up before it.
  auto* kept = rt.CreateGameObject("kept")->AddComponent<CountingRenderer>();
  ASSERT_TRUE(rt.graphics().UseOffscreen(64, 64));
  rt.Frame();
  EXPECT_EQ(kept->draws, 1);
}

TEST_F(RenderFixture, OffscreenAsksEnabledRenderersAndHooksEveryFrame) {
  auto* r = rt->CreateGameObject("r")->AddComponent<CountingRenderer>();
  auto* off = rt->CreateGameObject("off")->AddComponent<CountingRenderer>();
  off->gameObject().SetActive(false);
  // Holds copies of the context, since the values are examined after the frames have ended.
  std::vector<RenderContext> seen;
  const ListenerId hook = rt->graphics().AddDrawHook([&](DrawList&, const RenderContext& ctx) { seen.push_back(ctx); });
  rt->RunFrames(2);
  EXPECT_EQ(r->draws, 2);
  EXPECT_EQ(off->draws, 0);
  ASSERT_EQ(seen.size(), 2u);
  const RenderContext& ctx = seen.back();
  // At 320x180 a UI unit is 180 / 1080 = 1/6 pixel, so the UI is 320 * 6 = 1920 units wide. A
  // world unit is 180 / 64 = 2.8125 pixels.
  EXPECT_FLOAT_EQ(ctx.pixelsPerUIUnit, kHeight / 1080.f);
  EXPECT_FLOAT_EQ(ctx.uiSize.x, 1920.f);
  EXPECT_FLOAT_EQ(ctx.pixelsPerWorldUnit, kHeight / 64.f);
  // UI space: origin at the screen centre, y up; the top edge is at +540.
  EXPECT_FLOAT_EQ(ctx.uiToPixels.Apply({0, 0}).x, kWidth / 2.f);
  // Target pixels count downwards from the top, so UI y = 540 becomes row 0 and y = -540 becomes
  // row 180.
  EXPECT_FLOAT_EQ(ctx.uiToPixels.Apply({0, 540}).y, 0.f);
  EXPECT_FLOAT_EQ(ctx.uiToPixels.Apply({-960, -540}).x, 0.f);
  EXPECT_FLOAT_EQ(ctx.uiToPixels.Apply({-960, -540}).y, static_cast<float>(kHeight));

  rt->graphics().RemoveDrawHook(hook);
  rt->Frame();
  EXPECT_EQ(seen.size(), 2u);
  // The other renderer still exists but is inactive and is not counted, which is why the statistic
  // falls to 0 and not to 1.
  rt->DestroyImmediate(&r->gameObject());
  rt->Frame();  // the destroyed renderer is gone from the list
  EXPECT_EQ(rt->graphics().stats().renderers, 0);
}

TEST_F(RenderFixture, RedSpriteLandsWhereTheCameraPutsIt) {
  // The red SVG box, 20 x 10 world units at (20, 10), with the camera moved to (5, 0).
  GameObject* camGo = rt->CreateGameObject("cam");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = kBackground;
  camGo->transform().SetPosition({5, 0, -10});
  // World x = 25 seen from a camera at x = 5 lands at 20 in the view. The box then covers x 10 to
  // 30 and y 5 to 15 there, and the probes sit just inside and just outside these edges.
  Box(*rt, {25, 10, 0}, {20, 10}, Color::white(), 0, 0, "red_box");
  rt->Frame();

  const Color32 red{255, 0, 0, 255};
  EXPECT_TRUE(ColorNear(Pixel(PX(20), PY(10)), red));
  EXPECT_TRUE(ColorNear(Pixel(PX(20 - 9), PY(10 + 4)), red));  // inside, near the top-left corner
  EXPECT_TRUE(ColorNear(Pixel(PX(20 + 9), PY(10 - 4)), red));
  EXPECT_TRUE(ColorNear(Pixel(PX(20 - 11), PY(10)), kBackgroundC));  // just outside
  EXPECT_TRUE(ColorNear(Pixel(PX(20), PY(10 + 6)), kBackgroundC));
  EXPECT_TRUE(ColorNear(Pixel(PX(-40), PY(-20)), kBackgroundC));
  // Without the camera's offset the box would sit 5 units further right.
  EXPECT_TRUE(ColorNear(Pixel(PX(12), PY(10)), red));
  // Together with the probe at 12 this tells the two placements apart: without the offset the box
  // would cover 15 to 35, leaving 12 empty and 33 red.
  EXPECT_TRUE(ColorNear(Pixel(PX(33), PY(10)), kBackgroundC));
}

TEST_F(RenderFixture, HigherOrderAndHigherLayerDrawOnTop) {
  struct Case {
    // A is created before B in each case, so creation order alone would put B on top.
    int layerA, orderA, layerB, orderB;
    bool aOnTop;
  };
  // The layer is compared first, then the order, then the age. In the third case A's order of -100
  // loses to 100, yet A wins because layer 1 beats layer 0.
  const Case cases[] = {
      {0, 5, 0, 1, true},  // order decides within a layer, whatever the creation order
      {0, 1, 0, 5, false},      {1, -100, 0, 100, true},  // a higher layer wins over any order
      {0, 100, 2, -100, false}, {0, 3, 0, 3, false},  // a tie keeps creation order: the later one on top
  };
  for (const Case& c : cases) {
    // Starts a fresh runtime, as the boxes of the previous case would otherwise still lie at the
    // same spot and take part in the sorting.
    Make(true);
    Box(*rt, {0, 0, 0}, {10, 10}, Color::green(), c.orderA, c.layerA);
    Box(*rt, {0, 0, 0}, {10, 10}, Color{0, 0, 1, 1}, c.orderB, c.layerB);
    rt->Frame();
    const Color32 expect = c.aOnTop ? Color32{0, 255, 0, 255} : Color32{0, 0, 255, 255};
    EXPECT_TRUE(ColorNear(Pixel(PX(0), PY(0)), expect))
        << "A " << c.layerA << "/" << c.orderA << " B " << c.layerB << "/" << c.orderB;
  }
}

// Layers are looked up by name without a Runtime. An unknown name yields 0, the same value as
// "Default", and negative values are allowed for layers behind it.
TEST(RenderSortingLayers, NamesMapToTheirValues) {
  EXPECT_EQ(SortingLayers::Id("Default"), 0);
  EXPECT_EQ(SortingLayers::Id("Upper"), 1);
  EXPECT_EQ(SortingLayers::Id("UpOfUp"), 2);
  EXPECT_EQ(SortingLayers::Id("NoSuchLayer"), 0);
  EXPECT_EQ(SortingLayers::Add("RenderTestBackground", -10), -10);
  EXPECT_EQ(SortingLayers::Id("RenderTestBackground"), -10);
  EXPECT_EQ(SortingLayers::Name(2), "UpOfUp");

  auto capture = std::make_shared<LogCapture>();
  Runtime rt(RuntimeOptions{.logToStderr = false, .logCapture = capture});
  auto* sr = rt.CreateGameObject("s")->AddComponent<SpriteRenderer>("white");
  sr->SetSortingLayerName("UpOfUp");
  EXPECT_EQ(sr->sortingLayer, 2);
  // A misspelt name does not leave the former layer 2 in place: the sprite drops to 0 and the log
  // names the culprit.
  sr->SetSortingLayerName("Typo");
  EXPECT_EQ(sr->sortingLayer, 0);
  EXPECT_TRUE(capture->Contains("Typo"));
}

TEST_F(RenderFixture, SameTextureNeighboursMergeIntoOneGeometryCall) {
  // Ten sprites of the atlas: one call, whatever their sorting.
  for (int i = 0; i < 10; ++i)
    Box(*rt, {-50.f + 10.f * i, 0, 0}, {4, 4}, Color::white(), 10 - i, 0, i % 2 ? "red_box" : "white");
  // The orders run from 10 down to 1 and two pictures alternate, so the single call depends on
  // both sharing one texture page.
  rt->Frame();
  EXPECT_EQ(rt->graphics().stats().commands, 10);
  EXPECT_EQ(rt->graphics().stats().geometryCalls, 1);

  // Text (glyph page) sorted between them splits the run into three.
  GameObject* t = rt->CreateGameObject("t");
  auto* text = t->AddComponent<TextMesh>("7");
  text->SetFontSize(6);
  // The box of order 5 is older than the text and wins the tie for the lower place. The sequence
  // is boxes 1 to 5, the text, boxes 6 to 10: three runs.
  text->sortingOrder = 5;
  rt->Frame();
  EXPECT_EQ(rt->graphics().stats().geometryCalls, 3);

  // Clipped commands of a hook: same texture but different clips do not merge.
  const Sprite& white = rt->sprites().white();
  // Pass 1 comes after the world. The first two fills share texture and clip and merge, the third
  // has another clip, so two calls join the three above.
  rt->graphics().AddDrawHook([&](DrawList& list, const RenderContext& ctx) {
    const Rect clipA{0, 0, 100, 50}, clipB{0, 100, 320, 80};
    DrawKey k;
    k.pass = 1;
    SpriteMesh::Fill(list, k, white, ctx.uiToPixels, {-960, -540, 1920, 1080}, Color32{255, 255, 0, 255}, &clipA);
    SpriteMesh::Fill(list, k, white, ctx.uiToPixels, {-960, -540, 1920, 1080}, Color32{255, 255, 0, 255}, &clipA);
    SpriteMesh::Fill(list, k, white, ctx.uiToPixels, {-960, -540, 1920, 1080}, Color32{0, 255, 255, 255}, &clipB);
  });
  rt->Frame();
  EXPECT_EQ(rt->graphics().stats().geometryCalls, 5);
  EXPECT_EQ(rt->graphics().stats().clippedRuns, 2);
  EXPECT_TRUE(ColorNear(Pixel(10, 10), {255, 255, 0, 255}));
  // Clips are in target pixels from the top-left. Column 150 lies right of the first clip, which
  // ends at 100, and row 10 lies above the second, which starts at 100.
  EXPECT_TRUE(ColorNear(Pixel(150, 10), kBackgroundC));  // outside both clips
  EXPECT_TRUE(ColorNear(Pixel(10, 170), {0, 255, 255, 255}));
}

// Two renderers, a direct lookup and two frames all meet the missing name, yet it may appear in
// one log entry only. Otherwise a single typo would flood the log frame after frame.
TEST_F(RenderFixture, UnknownSpriteIsLoggedOnceAndDrawsNothing) {
  auto* a = Box(*rt, {0, 0, 0}, {20, 20}, Color::white(), 0, 0, "no_such_sprite");
  Box(*rt, {0, 0, 0}, {20, 20}, Color::white(), 0, 0, "no_such_sprite");
  EXPECT_EQ(rt->sprites().Find("no_such_sprite"), nullptr);
  EXPECT_EQ(a->sprite(), nullptr);
  rt->RunFrames(2);
  int mentions = 0;
  for (auto& e : capture->entries())
    if (e.text.find("no_such_sprite") != std::string::npos) ++mentions;
  EXPECT_EQ(mentions, 1);
  EXPECT_EQ(rt->graphics().stats().commands, 0);
  EXPECT_TRUE(ColorNear(Pixel(PX(0), PY(0)), kBackgroundC));
}

TEST_F(RenderFixture, TintAndMirroringReachThePicture) {
  // The viewBox-only SVG is a green ellipse; flipped and tinted it is still an ellipse, now
  // half-transparent over the background.
  auto* sr = Box(*rt, {0, 0, 0}, {20, 40}, Color::white(), 0, 0, "viewbox_only");
  // Set through the call that Renderer declares, not through the color field, so this path has to
  // reach the drawn pixels as well.
  sr->SetTint(Color{1, 1, 1, 0.5f});
  sr->flipY = true;
  rt->Frame();
  rt->graphics().SaveScreenshot("/tmp/exp/tint.png");
  const Color32 c = Pixel(PX(0), PY(0));
  EXPECT_NEAR(c.g, (255 + kBackgroundC.g) / 2, 6);
  EXPECT_NEAR(c.r, kBackgroundC.r / 2, 6);
  // The ellipse has half axes 10 and 20, and 0.95² + 0.975² is about 1.85, well over 1, so this
  // point is outside the curve though inside the box.
  EXPECT_TRUE(ColorNear(Pixel(PX(9.5f), PY(19.5f)), kBackgroundC));  // corner of the box, outside the ellipse
}

TEST_F(RenderFixture, WindowResizeRelaysTheWorldOut) {
  Box(*rt, {-50, 0, 0}, {6, 6}, Color::red());
  rt->Frame();
  // Half-width at 320x180 is 56.9: the box at x -50 is near the left edge.
  EXPECT_TRUE(ColorNear(Pixel(PX(-50), PY(0)), {255, 0, 0, 255}));
  // Only the width changes. The scale depends on the height and stays at 2.8125 pixels per unit,
  // so the world keeps its size and more of it comes into view.
  rt->SetScreenSize(640, 180);
  rt->Frame();
  EXPECT_EQ(rt->graphics().targetSize().x, 640.f);
  // Same height, so the same pixels per unit; the view is now 227.6 units wide.
  const int x = static_cast<int>(320 - 50 * 180 / 64.f);
  // 50 units are 140.6 pixels, so the box centre moves to column 320 - 140.6, about 179. PX still
  // reckons with the fixture's 320 pixels and gives the old column, about 19, which must now be
  // empty.
  EXPECT_TRUE(ColorNear(Pixel(x, PY(0)), {255, 0, 0, 255}));
  EXPECT_TRUE(ColorNear(Pixel(PX(-50), PY(0)), kBackgroundC));
  EXPECT_TRUE(rt->sprites().atlasBuilt());
}

TEST(RenderBackend, WindowBackEndDrawsPresentsAndCapturesTheWindow) {
  // SDL's dummy video driver gives a real window with a software frame buffer and no display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // SDL chooses its video driver during this call, so the hint has to be set before it.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  {
    // Lives in an inner scope so that the runtime is gone before the window is destroyed.
    Runtime rt(RuntimeOptions{.logToStderr = false, .screenWidth = 200, .screenHeight = 100});
    ASSERT_TRUE(rt.graphics().AttachWindow(window));
    EXPECT_EQ(rt.graphics().backend(), GraphicsBackend::Window);
    EXPECT_EQ(rt.graphics().targetSize().x, 200.f);
    // The scene has no camera to supply a background, so this colour fills whatever the box leaves
    // free.
    rt.graphics().SetClearColor(Color{0, 0, 1, 1});
    GameObject* go = rt.CreateGameObject("box");
    auto* sr = go->AddComponent<SpriteRenderer>("white");
    // At 100 pixels tall a unit is 1.5625 pixels, so the box is about 31 pixels wide around (100,
    // 50) and stays clear of the corner probe.
    sr->size = {20, 20};
    sr->color = Color::red();
    rt.RunFrames(2);
    EXPECT_EQ(rt.graphics().stats().frames, 2);
    EXPECT_EQ(rt.graphics().stats().geometryCalls, 1);

    const std::string path = std::string(QUORVEL_BINARY_DIR) + "/render_test_window.png";
    ASSERT_TRUE(rt.graphics().SaveScreenshot(path));
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    // The loaded file may have another pixel layout; converting gives 0xAARRGGBB values that can
    // be compared directly. The result is a new surface, so both are freed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto* px = static_cast<const std::uint32_t*>(argb->pixels);
    // The pitch is in bytes and can include padding, so rows are stepped by pitch / 4 and not by
    // the width.
    const int pitch = argb->pitch / 4;
    EXPECT_EQ(px[50 * pitch + 100] & 0xFFFFFF, 0xFF0000u);  // the box in the middle
    EXPECT_EQ(px[5 * pitch + 5] & 0xFFFFFF, 0x0000FFu);  // clear colour in the corner
    SDL_FreeSurface(argb);
    SDL_FreeSurface(s);
    rt.graphics().Detach();  // before the window goes
    EXPECT_FALSE(rt.graphics().wantsPixels());
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// ---- screenshots ----------------------------------------------------------------------------

TEST_F(RenderFixture, ScreenshotsAreValidPicturesOfTheFrame) {
  // Pictures from an earlier run are removed first; they could otherwise satisfy the checks
  // without anything being saved.
  const std::filesystem::path dir = std::filesystem::path(QUORVEL_BINARY_DIR) / "render_test_shots";
  std::filesystem::remove_all(dir);
  Make(true, dir.string());
  Box(*rt, {0, 0, 0}, {30, 30}, Color::red());
  EXPECT_FALSE(rt->graphics().SaveScreenshot("early.png"));  // nothing rendered yet

  // Requests are kept until the next frame is drawn, and several can wait for the same one.
  // SaveScreenshot below instead writes the frame already drawn, which is why it fails before the
  // first.
  rt->graphics().RequestScreenshot("image0.jpg");  // relative: into the data folder
  // An absolute path is used as it is. The test does not create the "abs" folder, so saving has
  // to.
  rt->graphics().RequestScreenshot((dir / "abs" / "shot.png").string());
  rt->Frame();
  ASSERT_TRUE(rt->graphics().SaveScreenshot("later.png"));

  for (const char* name : {"image0.jpg", "abs/shot.png", "later.png"}) {
    const std::string path = (dir / name).string();
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
    EXPECT_EQ(s->w, kWidth);
    EXPECT_EQ(s->h, kHeight);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    const auto* px = static_cast<const std::uint32_t*>(rgba->pixels);
    const std::uint32_t centre = px[(kHeight / 2) * (rgba->pitch / 4) + kWidth / 2];
    // JPEG is lossy, so the channels are held to limits and not to exact values. The box is about
    // 84 pixels wide, which keeps the centre away from blurred edges.
    EXPECT_GT((centre >> 16) & 0xFF, 200u) << path;  // red in the middle
    EXPECT_LT((centre >> 8) & 0xFF, 40u) << path;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
  }
  // The refused save must not leave an empty or partial file behind either.
  EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));
}

}  // namespace
}  // namespace engine::test

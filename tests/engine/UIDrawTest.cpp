// DrawUI: what is drawn, in which order, with which keys, and the sprite geometry.
#include <string>
#include <vector>

#include "UITestSupport.h"

using namespace engine;
using uitest::RecordingFonts;
using uitest::UIFixture;

namespace {

// Builds small widget trees under the fixture's root, draws them into a DrawList and compares its
// commands, sort keys, vertices and clip rectangles with values worked out by hand. Widgets are
// placed in virtual units with the origin at the screen centre and y up, while vertices are in
// pixels with y down. On the default screen the centre is pixel (960, 540) at scale 1, so virtual
// (x, y) lands on (960 + x, 540 - y), and the tests undo that offset before comparing. The tests
// draw mostly with the sprite registered in the constructor, so its size and atlas region feed
// many expected numbers.
class UIDrawTest : public UIFixture {
 protected:
  // The region starts at (0.5, 0.25) and is 0.25 wide and 0.5 high, so u runs 0.5..0.75 and v
  // 0.25..0.75. Being off the origin and not square, it exposes swapped axes or a quad that
  // ignores its region. The 4 x 4 size is what the tiled test repeats.
  UIDrawTest() { AddSprite("white", {4, 4}, 1, {0.5f, 0.25f, 0.25f, 0.5f}); }

  // The commands in the order the back end will draw them.
  static std::vector<DrawCommand> Sorted(const DrawList& list) {
    // Sorts a copy, so the list keeps its submission order for comparison. std::sort may reorder
    // equal keys, so the result is fixed only where the keys differ.
    std::vector<DrawCommand> c = list.commands();
    std::sort(c.begin(), c.end(), [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; });
    return c;
  }
  static std::vector<Vector2> Positions(const DrawList& list, const DrawCommand& c) {
    std::vector<Vector2> out;
    for (std::uint32_t i = 0; i < c.indexCount; ++i)
      out.push_back(list.vertices()[list.indices()[c.firstIndex + i]].position);
    return out;
  }
};

TEST_F(UIDrawTest, OrderIsPanelDepthThenWidgetDepthThenHierarchy) {
  // The front panel is created before the back one, so creation order alone would give the wrong
  // answer.
  UIPanel* front = UIFactory::Panel(rootObject(), "Front", 2);
  UIPanel* back = UIFactory::Panel(rootObject(), "Back", 1);
  UISprite* f0 = UIFactory::Sprite(front->gameObject(), "F0", "white", {10, 10}, {}, 0);
  UISprite* b5 = UIFactory::Sprite(back->gameObject(), "B5", "white", {10, 10}, {}, 5);
  UISprite* b1 = UIFactory::Sprite(back->gameObject(), "B1", "white", {10, 10}, {}, 1);
  UISprite* b1later = UIFactory::Sprite(back->gameObject(), "B1b", "white", {10, 10}, {}, 1);
  UISprite* loose = UIFactory::Sprite(rootObject(), "Loose", "white", {10, 10}, {}, 100);  // root: depth 0 panel
  UIPanel* overlay = UIFactory::Panel(rootObject(), "Loading", -50);
  // With depth -50 this panel would come first; the flag has to outweigh the depth for its sprite
  // to end up last.
  overlay->overlay = true;
  UISprite* cover = UIFactory::Sprite(overlay->gameObject(), "Cover", "white", {10, 10}, {}, 0);

  // Panel depth decides first: loose (0), the back panel (1), the front panel (2). Loose is
  // therefore at the bottom despite its widget depth of 100. Inside the back panel depth 1
  // precedes 5, and the two sprites at depth 1 fall back to hierarchy order.
  EXPECT_EQ(rt.ui().DrawOrder(), (std::vector<UIWidget*>{loose, b1, b1later, b5, f0, cover}));

  DrawList list = DrawAll();
  ASSERT_EQ(list.commands().size(), 6u);
  // Submitted already in drawing order, so sorting by key changes nothing.
  auto sorted = Sorted(list);
  for (std::size_t i = 0; i < sorted.size(); ++i) EXPECT_EQ(sorted[i].key.sequence, list.commands()[i].key.sequence);
  // The key's layer carries the panel depth and its order the widget depth, as loose shows with 0
  // and 100.
  EXPECT_EQ(list.commands()[0].key.layer, 0);
  EXPECT_EQ(list.commands()[0].key.order, 100);
  EXPECT_EQ(list.commands()[1].key.layer, 1);
  EXPECT_EQ(list.commands()[3].key.order, 5);
  EXPECT_EQ(list.commands()[4].key.layer, 2);
  EXPECT_EQ(list.commands()[5].key.pass, 2);  // above everything whatever its depth
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(list.commands()[i].key.pass, 1);

  // Hidden, disabled and fully transparent widgets draw nothing.
  b5->gameObject().SetActive(false);
  // Four ways of hiding are mixed here: the object, the component, the widget's own alpha and the
  // panel's alpha. The last one must reach the cover sprite, whose own alpha is never touched.
  b1->SetEnabled(false);
  f0->SetAlpha(0);
  overlay->SetAlpha(0);
  EXPECT_EQ(rt.ui().DrawOrder(), (std::vector<UIWidget*>{loose, b1later}));
}

TEST_F(UIDrawTest, SimpleSpriteQuadInPixels) {
  UISprite* s = UIFactory::Sprite(rootObject(), "S", "white", {200, 100}, {100, 50}, 3);
  s->SetColor({1, 0, 0, 1});
  // Set after the colour, so it replaces the alpha of 1; 0.5 x 255 = 127.5 is expected as 128.
  s->SetAlpha(0.5f);
  DrawList list = DrawAll();
  ASSERT_EQ(list.commands().size(), 1u);
  const DrawCommand& c = list.commands()[0];
  EXPECT_EQ(c.texture, 1u);
  EXPECT_FALSE(c.clipped);
  ASSERT_EQ(list.vertices().size(), 4u);
  // Virtual (0..200, 0..100) -> pixels x 960..1160, y 540..440 (y down).
  const auto& v = list.vertices();
  // Corners run clockwise from the top-left. Later tests rely on this when they take vertices 0
  // and 2 as opposite corners.
  EXPECT_EQ(v[0].position, Vector2(960, 440));  // top-left
  EXPECT_EQ(v[1].position, Vector2(1160, 440));  // top-right
  EXPECT_EQ(v[2].position, Vector2(1160, 540));  // bottom-right
  EXPECT_EQ(v[3].position, Vector2(960, 540));  // bottom-left
  EXPECT_EQ(v[0].uv, Vector2(0.5f, 0.25f));  // the atlas region's top-left
  EXPECT_EQ(v[2].uv, Vector2(0.75f, 0.75f));
  EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128));

  // A 20:9 phone, 2400 x 1080: same virtual point, shifted by the wider centre.
  rt.SetScreenSize(2400, 1080);
  DrawList wide = DrawAll({2400, 1080});
  // The height is unchanged, so the scale stays 1 and only the centre moves, from 960 to 1200.
  EXPECT_EQ(wide.vertices()[0].position, Vector2(1200, 440));

  // Flipped horizontally: the texture runs right to left.
  s->flip = UISprite::Flip::Horizontally;
  DrawList flipped = DrawAll({2400, 1080});
  // Only u is mirrored: the left corner now takes the region's right edge, 0.5 + 0.25, and v stays
  // 0.25.
  EXPECT_EQ(flipped.vertices()[0].uv, Vector2(0.75f, 0.25f));

  // Unknown sprites and empty names draw nothing.
  s->SetSpriteName("no_such_sprite");
  EXPECT_EQ(DrawAll().commands().size(), 0u);
  s->SetSpriteName("");
  EXPECT_EQ(DrawAll().commands().size(), 0u);
}

TEST_F(UIDrawTest, SlicedSpriteKeepsItsBorders) {
  Sprite& frame = AddSprite("Frame", {40, 40}, 2);
  frame.borderLeft = 10;
  frame.borderRight = 10;
  // Bottom and top differ so that a mix-up shows: the inner lines belong at 5 and 100 - 15 = 85,
  // not at 15 and 95.
  frame.borderBottom = 5;
  frame.borderTop = 15;
  UISprite* s = UIFactory::Sprite(rootObject(), "S", "Frame", {200, 100}, {0, 0});
  s->type = UISprite::Type::Sliced;
  s->pivot = UIPivot::BottomLeft;
  DrawList list = DrawAll();
  // A 3 x 3 grid in which each cell is a quad with its own four vertices.
  ASSERT_EQ(list.vertices().size(), 9u * 4u);
  std::vector<float> xs, ys, us;
  for (const DrawVertex& v : list.vertices()) {
    xs.push_back(v.position.x - 960);
    ys.push_back(540 - v.position.y);
    us.push_back(v.uv.x);
  }
  auto has = [](const std::vector<float>& values, float x) {
    return std::any_of(values.begin(), values.end(), [x](float v) { return std::fabs(v - x) < 1e-4f; });
  };
  for (float x : {0.f, 10.f, 190.f, 200.f}) EXPECT_TRUE(has(xs, x)) << x;
  for (float y : {0.f, 5.f, 85.f, 100.f}) EXPECT_TRUE(has(ys, y)) << y;
  // Borders are measured in the 40-unit source sprite: 10 / 40 = 0.25 and 30 / 40 = 0.75, however
  // wide the widget is.
  for (float u : {0.f, 0.25f, 0.75f, 1.f}) EXPECT_TRUE(has(us, u)) << u;
  EXPECT_FALSE(has(xs, 20.f));

  // Smaller than its borders: they shrink together instead of overlapping.
  s->SetSize(10, 100);
  DrawList small = DrawAll();
  float maxX = 0;
  for (const DrawVertex& v : small.vertices()) maxX = std::max(maxX, v.position.x - 960);
  // The side borders want 10 + 10 = 20 units but the widget has 10; a vertex beyond 10 would mean
  // they spilled over its edge.
  EXPECT_FLOAT_EQ(maxX, 10);
}

TEST_F(UIDrawTest, TiledSpriteRepeatsAtNaturalSizeAndCutsTheLastTiles) {
  UISprite* s = UIFactory::Sprite(rootObject(), "Tiles", "white", {10, 6}, {0, 0});  // 4 x 4 tiles
  s->pivot = UIPivot::BottomLeft;
  s->type = UISprite::Type::Tiled;
  DrawList list = DrawAll();
  ASSERT_EQ(list.vertices().size(), 6u * 4u);  // 3 columns (4, 4, 2) x 2 rows (4, 2)
  // Tiles are laid from the bottom-left, so the sixth quad, starting at vertex 20, is the
  // top-right one. It covers x 8..10 and y 4..6, and loses its right and upper halves, which is
  // why v starts at 0.5 and not 0.25.
  const DrawVertex* last = &list.vertices()[5 * 4];
  EXPECT_EQ(last[0].position, Vector2(960 + 8, 540 - 6));  // top-left of the corner tile
  EXPECT_EQ(last[2].position, Vector2(960 + 10, 540 - 4));
  // Half a tile wide and tall: half the atlas region (x 0.5 + 0.125, y from 0.25 + 0.25).
  EXPECT_EQ(last[0].uv, Vector2(0.5f, 0.5f));
  EXPECT_EQ(last[2].uv, Vector2(0.625f, 0.75f));
}

TEST_F(UIDrawTest, FilledSpriteShowsTheFilledPart) {
  UISprite* bar = UIFactory::Sprite(rootObject(), "Bar", "white", {400, 40}, {0, 0});
  bar->pivot = UIPivot::BottomLeft;
  bar->type = UISprite::Type::Filled;
  struct Case {
    UISprite::FillDirection dir;
    bool invert;
    float amount;
    Rect expect;  // virtual x, y, w, h of the quad
  };
  using D = UISprite::FillDirection;
  // Inverting fills from the far end: a quarter of 400 is 100, so the inverted bar starts at 400 -
  // 100 = 300. The rectangles have y up, so an inverted vertical fill starts at 20.
  const Case cases[] = {
      {D::Horizontal, false, 0.25f, {0, 0, 100, 40}}, {D::Horizontal, true, 0.25f, {300, 0, 100, 40}},
      {D::Vertical, false, 0.5f, {0, 0, 400, 20}},    {D::Vertical, true, 0.5f, {0, 20, 400, 20}},
      {D::Horizontal, false, 1.7f, {0, 0, 400, 40}},  // clamped
  };
  for (const Case& c : cases) {
    bar->fillDirection = c.dir;
    bar->invertFill = c.invert;
    bar->fillAmount = c.amount;
    DrawList list = DrawAll();
    ASSERT_EQ(list.vertices().size(), 4u);
    Vector2 tl = list.vertices()[0].position, br = list.vertices()[2].position;
    EXPECT_FLOAT_EQ(tl.x - 960, c.expect.x);
    // Pixel y grows downwards, so the quad's virtual bottom comes from its bottom-right corner.
    EXPECT_FLOAT_EQ(540 - br.y, c.expect.y);
    EXPECT_FLOAT_EQ(br.x - tl.x, c.expect.w);
    EXPECT_FLOAT_EQ(br.y - tl.y, c.expect.h);
  }
  bar->fillAmount = 0;
  EXPECT_TRUE(DrawAll().vertices().empty());
}

TEST_F(UIDrawTest, ClippingPanelsCutAndCull) {
  UIPanel* panel = UIFactory::Panel(rootObject(), "View", 3, {100, 0});
  panel->SetClipping({0, 0}, {400, 200});
  UISprite* inside = UIFactory::Sprite(panel->gameObject(), "In", "white", {50, 50}, {0, 0});
  // Spans y 375..425, wholly above the clip's top at 100, so it is dropped before any command is
  // made.
  UISprite* outside = UIFactory::Sprite(panel->gameObject(), "Out", "white", {50, 50}, {0, 400});
  UIPanel* nested = UIFactory::Panel(panel->gameObject(), "Nested", 4, {150, 0});
  // Clip centres are relative to their panel. This one sits at virtual x 100 + 150 = 250 and spans
  // x 150..350, y -200..200; the outer clip trims it to x 150..300, y -100..100.
  nested->SetClipping({0, 0}, {200, 400});
  UIFactory::Sprite(nested->gameObject(), "Deep", "white", {50, 50}, {0, 0});

  DrawList list = DrawAll();
  ASSERT_EQ(list.commands().size(), 2u);
  const DrawCommand& c = list.commands()[0];
  EXPECT_TRUE(c.clipped);
  // Virtual x -100..300, y -100..100 -> pixels x 860..1260, y 440..640.
  EXPECT_EQ(c.clip, (Rect{860, 440, 400, 200}));
  // The nested clip is the intersection: x 150..300 in virtual.
  EXPECT_EQ(list.commands()[1].clip, (Rect{1110, 440, 150, 200}));
  auto order = rt.ui().DrawOrder();
  EXPECT_NE(std::find(order.begin(), order.end(), inside), order.end());
  EXPECT_EQ(std::find(order.begin(), order.end(), outside), order.end());
}

TEST_F(UIDrawTest, LabelsAndSpritesShareTheWidgetKeys) {
  RecordingFonts fonts;
  // Set before drawing, so that the caption's text call is recorded and its glyphs appear as a
  // command with their own texture.
  rt.ui().SetFonts(&fonts);
  auto parts = UIFactory::Button(rootObject(), "Play", "white", {300, 100}, {0, -200}, "PLAY", nullptr, 7);
  DrawList list = DrawAll();
  ASSERT_EQ(list.commands().size(), 2u);
  EXPECT_EQ(list.commands()[0].texture, 1u);
  EXPECT_EQ(list.commands()[0].key.order, 7);
  EXPECT_EQ(list.commands()[1].texture, RecordingFonts::kGlyphTexture);
  EXPECT_EQ(list.commands()[1].key.order, 8);  // the caption above its button
  ASSERT_EQ(fonts.calls.size(), 1u);
  EXPECT_EQ(fonts.calls[0].text, "PLAY");
  EXPECT_EQ(rt.ui().VirtualCenterOf(parts.sprite->gameObject()), std::optional<Vector2>(Vector2{0, -200}));
  auto texts = rt.ui().LabelTextOf(parts.sprite->gameObject());  // the caption below it
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->second, "PLAY");
  // The root has no centre of its own even though a button hangs below it: unlike the caption
  // lookup above, this query does not take one from a child.
  EXPECT_EQ(rt.ui().VirtualCenterOf(rootObject()), std::nullopt);
}

}  // namespace

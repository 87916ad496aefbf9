// Fonts and text meshes.
#include <cstdlib>

#include "RenderTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextMesh.h"

namespace engine::test {
namespace {

// Checks text from raw bytes to pixels: UTF-8 decoding, font measuring, glyph quads in a draw
// list, the glyph pages behind them, and a TextMesh read back from the offscreen picture. The
// decoding test needs no runtime, the measuring tests build their own, and the drawing tests use
// the one RenderFixture sets up. Text sizes are virtual pixels that a matrix takes to the target,
// here at 180/1080. A drawn glyph is four vertices, so the tests count glyphs by counting
// vertices.
TEST(RenderUtf8, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<char32_t> expect;
  };
  // The \xFF literal is split from "a" because a hex escape swallows every hex digit after it, and
  // a is one.
  const Case cases[] = {
      {"Ab", {U'A', U'b'}},
      {"\xC3\xA9", {0xE9}},  // é
      {"\xE2\x82\xAC!", {0x20AC, U'!'}},  // €
      {"\xF0\x9F\x8E\xAF", {0x1F3AF}},  // four bytes
      {"\xFF"
       "a",
       {0xFFFD, U'a'}},  // not a lead byte
      {"\xE2\x82", {0xFFFD, 0xFFFD}},  // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // DecodeUtf8 moves i itself, so the loop has no step of its own. A malformed sequence costs
    // one byte per call, which is why the two bytes E2 82 give two replacement characters rather
    // than one.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(DecodeUtf8(c.text, i));
    EXPECT_EQ(got, c.expect) << c.text;
  }
}

TEST(RenderFonts, MeasuresWithoutABackEndAndIndependentOfTheScreen) {
  // No UseOffscreen here: measuring must work from the font data alone.
  Runtime small(RuntimeOptions{.logToStderr = false, .screenWidth = 320, .screenHeight = 180});
  Fonts& f = small.graphics().fonts();
  ASSERT_TRUE(f.available());
  const Vector2 one = f.Measure("Gold", 40);
  EXPECT_GT(f.Measure("Gold 12345", 40).x, one.x);
  EXPECT_NEAR(f.Measure("Gold", 80).x, 2 * one.x, 0.01f);  // linear in the size
  EXPECT_GT(f.Measure("Gold", 40, true).x, one.x);  // bold is wider
  // W next to W has no kerning, so the width is a plain sum of advances, unlike "AV" below.
  EXPECT_NEAR(f.Measure("WWWW", 30).x, 4 * f.Advance(U'W', 30), 0.01f);
  EXPECT_LT(f.Measure("AV", 100).x, f.Advance(U'A', 100) + f.Advance(U'V', 100));  // kerned
  EXPECT_NEAR(one.y, f.LineHeight(40), 1e-4f);
  EXPECT_GT(f.LineHeight(40), f.Ascent(40));
  EXPECT_GT(f.Ascent(40), 25.f);
  EXPECT_FLOAT_EQ(f.Measure("", 40).x, 0.f);
  EXPECT_FLOAT_EQ(f.Measure("\n", 40).x, 0.f);

  // The same numbers at another screen size, with pixels wanted.
  Runtime large(RuntimeOptions{.logToStderr = false, .screenWidth = 1920, .screenHeight = 1080});
  ASSERT_TRUE(large.graphics().UseOffscreen(1920, 1080));
  // Widths are in virtual pixels, so a layout measured at one window size holds at any other.
  EXPECT_FLOAT_EQ(large.graphics().fonts().Measure("Gold", 40).x, one.x);
}

TEST(RenderFonts, MissingFontFolderMeasuresRoughlyAndDrawsNothing) {
  const char* old = std::getenv("QUORVEL_FONT_DIR");
  // The text is copied because setenv may invalidate the pointer getenv returned; afterwards old
  // only tells whether the variable was set.
  const std::string saved = old ? old : "";
  setenv("QUORVEL_FONT_DIR", "/nonexistent/quorvel-fonts", 1);
  auto capture = std::make_shared<LogCapture>();
  {
    // The inner scope ends this runtime before the variable is put back.
    Runtime rt(RuntimeOptions{.logToStderr = false, .logCapture = capture});
    Fonts& f = rt.graphics().fonts();
    EXPECT_FALSE(f.available());
    // Widths still grow with the text without a font, so layouts keep a rough shape.
    EXPECT_GT(f.Measure("abc", 10).x, f.Measure("a", 10).x);
    DrawList list;
    f.AppendLine(list, {}, "abc", 20, false, Color32{}, Matrix2D{1, 0, 0, -1, 0, 100}, {0, 0}, nullptr);
    EXPECT_TRUE(list.commands().empty());
    EXPECT_TRUE(capture->Contains("/nonexistent/quorvel-fonts"));
  }
  if (old)
    setenv("QUORVEL_FONT_DIR", saved.c_str(), 1);
  else
    unsetenv("QUORVEL_FONT_DIR");
}

TEST_F(RenderFixture, UprightTextSitsOnWholePixelsAndScalesByQuantisedGlyphs) {
  Fonts& f = rt->graphics().fonts();
  const RenderContext ctx = rt->graphics().MakeContext();
  DrawList list;
  // 60 virtual pixels at 180/1080: 10 px glyphs, upright.
  f.AppendLine(list, {}, "Hi 42", 60, false, Color32{}, ctx.uiToPixels, {-100.3f, 17.7f}, nullptr);
  ASSERT_FALSE(list.vertices().empty());
  EXPECT_EQ(list.vertices().size(), 4u * 4u);  // four glyphs, the space has no picture
  // The origin is off the grid: -100.3 virtual pixels are about -16.7 target pixels, so whole
  // positions come from snapping.
  for (const DrawVertex& v : list.vertices()) {
    EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
    EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
  }
  // Rotated text goes through the matrix instead (no snapping), and still draws every glyph.
  list.Clear();
  const Matrix2D rotated = ctx.uiToPixels * Matrix2D::TRS({0, 0}, 30, {1, 1});
  f.AppendLine(list, {}, "Hi 42", 60, false, Color32{}, rotated, {0, 0}, nullptr);
  EXPECT_EQ(list.vertices().size(), 16u);

  // Glyph sizes are rounded to whole pixels and capped at 256, which limits how many versions of a
  // letter the pages hold.
  EXPECT_EQ(FontLibrary::QuantisePixelSize(13.4f), 13);
  EXPECT_EQ(FontLibrary::QuantisePixelSize(1000), 256);
}

TEST_F(RenderFixture, GlyphPagesStayBoundedAndRefillAfterAReset) {
  // Huge glyphs of many letters overflow every glyph page within one frame.
  auto& fonts = rt->graphics().fontLibrary();
  std::string alphabet;
  for (char c = 'A'; c <= 'Z'; ++c) alphabet += c;
  for (char c = 'a'; c <= 'z'; ++c) alphabet += c;
  for (char c = '0'; c <= '9'; ++c) alphabet += c;
  int glyphs = 62;
  // Adds 64 code points, so glyphs ends at 62 + 64 = 126. For 0xE9 the two bytes are C3 A9.
  for (char32_t cp = 0xC0; cp <= 0xFF; ++cp, ++glyphs) {  // Latin-1 letters, two bytes each
    alphabet += static_cast<char>(0xC0 | (cp >> 6));
    alphabet += static_cast<char>(0x80 | (cp & 0x3F));
  }
  int drawnLastFrame = 0;
  const ListenerId hook = rt->graphics().AddDrawHook([&](DrawList& list, const RenderContext& ctx) {
    // The list may already hold other drawing, so only its growth is counted.
    const std::size_t before = list.vertices().size();
    // 1540 * 180/1080 is about 256.7, which lands on the 256-pixel cap. The two passes ask for 2 *
    // 126 = 252 glyphs.
    for (bool bold : {false, true})  // 256-pixel glyphs, regular and bold
      fonts.AppendLine(list, {}, alphabet, 1540, bold, Color32{}, ctx.uiToPixels, {-900, 0}, nullptr);
    drawnLastFrame = static_cast<int>((list.vertices().size() - before) / 4);
  });
  rt->Frame();
  EXPECT_LE(fonts.glyphPageCount(), 4);
  EXPECT_LT(drawnLastFrame, 2 * glyphs);  // the pages ran out
  EXPECT_GT(drawnLastFrame, 10);
  // With the hook gone nothing asks for glyphs in the next frame, so the zero count below shows
  // the reset itself.
  rt->graphics().RemoveDrawHook(hook);
  rt->Frame();  // the cache starts over
  EXPECT_EQ(fonts.cachedGlyphCount(), 0u);
  // Normal text draws again in full.
  DrawList list;
  fonts.AppendLine(list, {}, "Gold 42", 40, false, Color32{}, rt->graphics().MakeContext().uiToPixels, {0, 0}, nullptr);
  EXPECT_EQ(list.vertices().size(), 6u * 4u);
  EXPECT_LE(fonts.glyphPageCount(), 4);
}

TEST_F(RenderFixture, TextMeshDrawsItsGlyphsAroundItsAnchor) {
  GameObject* go = rt->CreateGameObject("dmg");
  go->transform().SetPosition({-20, 0, 0});
  auto* tm = go->AddComponent<TextMesh>("888");
  tm->SetFontSize(12);
  tm->color = Color::white();
  rt->Frame();
  const Vector2 size = tm->size();
  EXPECT_GT(size.x, 15.f);
  // Count bright pixels inside and outside the text box (centred on the object).
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Color32 c = Pixel(x, y);
      if (c.r < 128) continue;
      // The box is one pixel wider on each side because PX and PY truncate and glyph edges are
      // soft. PY flips the axis, so the top of the text gives the smaller y.
      const bool in = x >= PX(-20 - size.x / 2) - 1 && x <= PX(-20 + size.x / 2) + 1 && y >= PY(size.y / 2) - 1 &&
                      y <= PY(-size.y / 2) + 1;
      (in ? inside : outside) += 1;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);

  tm->anchor = TextAnchor::MiddleLeft;  // the text now starts at the object
  rt->Frame();
  // PX(-21) is 100, three pixels left of the object at 103, so red must stay near the background's
  // 20.
  EXPECT_LT(Pixel(PX(-21), PY(0)).r, 60);
  int right = 0;
  for (int x = PX(-20); x < PX(-20 + size.x); ++x)
    for (int y = PY(3); y < PY(-3); ++y) right += Pixel(x, y).r > 128;
  EXPECT_GT(right, 100);

  const float oneLine = tm->size().y;
  tm->SetText("12\n345");
  // The height counts lines, not glyphs: two lines are twice one line, with no extra gap.
  EXPECT_NEAR(tm->size().y, 2 * oneLine, 1e-3f);
}

}  // namespace
}  // namespace engine::test

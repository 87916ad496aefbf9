// Labels: colour markup, overflow modes, the layout cache, and the glyph lines they draw.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/UIMarkup.h"

using namespace engine;
using uitest::RecordingFonts;
using uitest::UIFixture;

namespace {

TEST(UIMarkupTest, ParsesColourRunsAndPlainText) {
  const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kSoft{0x1F, 0x7B, 0xD1, 0x80};
  struct Case {
    const char* text;
    const char* plain;
    std::vector<UIColorRun> runs;
  };
  const Case cases[] = {
      {"[FF0000FF]red[-] plain", "red plain", {{0, 3, true, kRed}, {3, 9, false, {}}}},
      {"Life Steal: [C22727FF]5[-]%",
       "Life Steal: 5%",
       {{0, 12, false, {}}, {12, 13, true, {0xC2, 0x27, 0x27, 255}}, {13, 14, false, {}}}},
      // A nested colour ends back in the outer one, not in the label's own.
      {"[FF0000FF]a[00FF00FF]b[-]c[-]d",
       "abcd",
       {{0, 1, true, kRed}, {1, 2, true, kGreen}, {2, 3, true, kRed}, {3, 4, false, {}}}},
      {"[00ff00]go[-]!", "go!", {{0, 2, true, kGreen}, {2, 3, false, {}}}},  // six digits, lower case
      {"[1F7BD180]x", "x", {{0, 1, true, kSoft}}},  // never closed
      {"[b]bold[/b] [12345] [GG0000FF] [FF0000FF", "[b]bold[/b] [12345] [GG0000FF] [FF0000FF", {{0, 40, false, {}}}},
      {"[-]x[-]", "x", {{0, 1, false, {}}}},  // nothing to close: the tags just vanish
      {"[FF0000FF][-]", "", {}},
      {"[FF0000FF]a[-][FF0000FF]b[-]", "ab", {{0, 2, true, kRed}}},  // same colour merges
      {"a[", "a[", {{0, 2, false, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string plain;
    std::vector<UIColorRun> runs;
    UIMarkup::Parse(c.text, plain, runs);
    EXPECT_EQ(plain, c.plain);
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(UIMarkup::Strip(c.text), c.plain);
  }
}

class UILabelTest : public UIFixture {
 protected:
  // Layout tests use fixed metrics, not the machine's font: a 20-pixel font advances 11 per
  // character and 24 per line.
  UILabelTest() {
    static RecordingFonts fixedFonts;  // outlives every runtime that points at it
    rt.ui().SetFonts(&fixedFonts);
  }
  UILabel* MakeLabel(std::string_view text, UILabel::Overflow overflow, Vector2 size = {100, 100}) {
    UILabel* l = UIFactory::Label(rootObject(), "L", "", 20, {});
    l->SetOverflow(overflow);
    l->SetSize(size.x, size.y);
    l->SetText(text);
    return l;
  }
  static std::vector<std::string> Lines(UILabel* l) {
    std::vector<std::string> out;
    for (int i = 0; i < l->lineCount(); ++i) out.emplace_back(l->line(i));
    return out;
  }
};

TEST_F(UILabelTest, OverflowModesWithTheFallbackMetrics) {
  using O = UILabel::Overflow;
  using Lines_ = std::vector<std::string>;

  UILabel* free = MakeLabel("hello", O::ResizeFreely);
  EXPECT_EQ(free->size(), Vector2(55, 24));
  free->SetText("[FF0000FF]ab[-]\ncdef");
  free->SetSpacingY(6);
  EXPECT_EQ(Lines(free), (Lines_{"ab", "cdef"}));
  EXPECT_EQ(free->size(), Vector2(44, 54));  // markup takes no room

  UILabel* height = MakeLabel("aaa bbb ccc", O::ResizeHeight, {60, 10});
  EXPECT_EQ(Lines(height), (Lines_{"aaa", "bbb", "ccc"}));
  EXPECT_EQ(height->size(), Vector2(60, 72));
  height->SetWidth(80);  // "aaa bbb" is 77 wide
  EXPECT_EQ(Lines(height), (Lines_{"aaa bbb", "ccc"}));
  EXPECT_EQ(height->height(), 48);

  UILabel* words = MakeLabel("abcdefgh", O::ResizeHeight, {30, 10});  // a word longer than a line
  EXPECT_EQ(Lines(words), (Lines_{"ab", "cd", "ef", "gh"}));

  UILabel* clamp = MakeLabel("aaa bbb ccc", O::ClampContent, {60, 50});
  EXPECT_EQ(Lines(clamp), (Lines_{"aaa", "bbb"}));  // the third line does not fit
  EXPECT_EQ(clamp->size(), Vector2(60, 50));
  UILabel* tiny = MakeLabel("aaa bbb", O::ClampContent, {60, 5});
  EXPECT_EQ(Lines(tiny), (Lines_{"aaa"}));

  UILabel* oneLine = MakeLabel("hello world", O::ShrinkContent, {55, 24});  // 121 wide at 20
  oneLine->SetMaxLineCount(1);
  EXPECT_NEAR(oneLine->printedFontSize(), 20.f * 55 / 121, 0.01f);
  EXPECT_LE(oneLine->printedSize().x, 55.01f);
  EXPECT_EQ(oneLine->lineCount(), 1);

  // Wrapping and shrinking together: at 17 "aaa bbb" fits 66 and two lines fit 50.
  UILabel* shrink = MakeLabel("aaa bbb ccc", O::ShrinkContent, {66, 50});
  EXPECT_FLOAT_EQ(shrink->printedFontSize(), 17);
  EXPECT_EQ(Lines(shrink), (Lines_{"aaa bbb", "ccc"}));
  UILabel* fits = MakeLabel("ok", O::ShrinkContent, {66, 50});
  EXPECT_FLOAT_EQ(fits->printedFontSize(), 20);  // never grows past the font size

  UILabel* trail = MakeLabel("ab   cd", O::ResizeHeight, {40, 10});  // spaces at a break go
  EXPECT_EQ(Lines(trail), (Lines_{"ab", "cd"}));

  UILabel* pixel = MakeLabel("abc\nde", O::ClampContent, {10, 10});
  pixel->MakePixelPerfect();
  EXPECT_EQ(pixel->size(), Vector2(33, 48));
  EXPECT_EQ(Lines(pixel), (Lines_{"abc", "de"}));
}

// A label in a fixed box shrinks to its minimum size, then ends with an ellipsis where it is
// cut; the text itself is kept, and a text that fits is left whole.
TEST_F(UILabelTest, ShrinksToItsMinimumThenEndsWithAnEllipsis) {
  using O = UILabel::Overflow;
  using Lines_ = std::vector<std::string>;
  const std::string ellipsis = "\xE2\x80\xA6";

  UILabel* blood = MakeLabel("Blood: MEDIUM", O::ShrinkContent, {100, 24});  // 114 wide at 16
  blood->SetMaxLineCount(1);
  blood->SetMinFontSize(16);
  EXPECT_FLOAT_EQ(blood->printedFontSize(), 16);
  EXPECT_TRUE(blood->truncated());
  EXPECT_EQ(Lines(blood), (Lines_{"Blood: M" + ellipsis}));
  EXPECT_LE(blood->printedSize().x, 100.01f);
  EXPECT_EQ(blood->plainText(), "Blood: MEDIUM");

  // Wrapped: only the first line fits the height; it ends the text, cut back at the space.
  UILabel* rows = MakeLabel("aaa bbb ccc ddd", O::ShrinkContent, {66, 24});
  rows->SetMinFontSize(18);
  EXPECT_EQ(Lines(rows), (Lines_{"aaa" + ellipsis}));

  // Fits above the minimum: shrunk only, nothing cut.
  UILabel* fits = MakeLabel("Blood: LOW", O::ShrinkContent, {100, 24});  // 110 wide at 20
  fits->SetMaxLineCount(1);
  fits->SetMinFontSize(16);
  EXPECT_FALSE(fits->truncated());
  EXPECT_EQ(Lines(fits), (Lines_{"Blood: LOW"}));
  EXPECT_NEAR(fits->printedFontSize(), 20.f * 100 / 110, 0.01f);

  // The colour of the cut run carries on into the ellipsis.
  RecordingFonts recorded;
  rt.ui().SetFonts(&recorded);
  rt.DestroyImmediate(&rows->gameObject());
  rt.DestroyImmediate(&fits->gameObject());
  blood->SetText("[00FF00FF]Blood: MEDIUM[-]");
  DrawAll();
  ASSERT_FALSE(recorded.calls.empty());
  const std::string& last = recorded.calls.back().text;
  ASSERT_GE(last.size(), ellipsis.size());
  EXPECT_EQ(last.substr(last.size() - ellipsis.size()), ellipsis);
  EXPECT_EQ(recorded.calls.back().color, Color32(0, 255, 0, 255));
}

TEST_F(UILabelTest, LayoutIsRebuiltOnlyWhenSomethingChanges) {
  RecordingFonts fonts;
  rt.ui().SetFonts(&fonts);
  UILabel* l = MakeLabel("Gold: [FFD700FF]120[-]", UILabel::Overflow::ResizeHeight, {200, 10});
  rt.Frame();
  DrawAll();
  const auto v = l->layoutVersion();
  for (int i = 0; i < 5; ++i) {
    rt.Frame();
    DrawAll();
  }
  EXPECT_EQ(l->layoutVersion(), v);
  l->SetText("Gold: [FFD700FF]120[-]");  // the same text
  l->SetWidth(200);
  l->alignment = UILabel::Alignment::Left;  // drawing-only settings
  l->effect = UILabel::Effect::Shadow;
  rt.Frame();
  EXPECT_EQ(l->layoutVersion(), v);

  l->SetText("Gold: [FFD700FF]121[-]");
  rt.Frame();
  EXPECT_EQ(l->layoutVersion(), v + 1);
  l->SetFontSize(30);
  rt.Frame();
  EXPECT_EQ(l->layoutVersion(), v + 2);
  l->SetWidth(150);
  rt.Frame();
  EXPECT_EQ(l->layoutVersion(), v + 3);
  rt.ui().SetFonts(nullptr);  // other fonts, other metrics
  rt.Frame();
  EXPECT_EQ(l->layoutVersion(), v + 4);

  EXPECT_EQ(l->plainText(), "Gold: 121");
  auto texts = rt.ui().LabelTextOf(l->gameObject());
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->first, "Gold: [FFD700FF]121[-]");
  EXPECT_EQ(texts->second, "Gold: 121");
}

TEST_F(UILabelTest, DrawsEachColourRunAtItsPen) {
  RecordingFonts fonts;
  rt.ui().SetFonts(&fonts);
  UIPanel* panel = UIFactory::Panel(rootObject(), "P", 4);
  UILabel* l = UIFactory::Label(panel->gameObject(), "L", "[FF0000FF]ab[-]cd", 20, {100, 50}, 3);
  l->SetColor({1, 1, 1, 0.5f});
  // 44 x 24 around (100, 50): the baseline sits 0.9 em below the block's top.
  DrawList list = DrawAll();
  ASSERT_EQ(fonts.calls.size(), 2u);
  EXPECT_EQ(fonts.calls[0].text, "ab");
  EXPECT_EQ(fonts.calls[0].pen, Vector2(-22, -6));
  EXPECT_EQ(fonts.calls[0].color, Color32(255, 0, 0, 128));  // markup colour, label alpha
  EXPECT_EQ(fonts.calls[1].text, "cd");
  EXPECT_EQ(fonts.calls[1].pen, Vector2(0, -6));
  EXPECT_EQ(fonts.calls[1].color, Color32(255, 255, 255, 128));
  EXPECT_EQ(fonts.calls[1].key.pass, 1);
  EXPECT_EQ(fonts.calls[1].key.layer, 4);
  EXPECT_EQ(fonts.calls[1].key.order, 3);

  // The first glyph's top-left corner: virtual (78, 62) on a 1920 x 1080 target.
  ASSERT_EQ(list.vertices().size(), 16u);
  EXPECT_EQ(list.vertices()[0].position, Vector2(960 + 78, 540 - 62));
  // Half-size target: everything halves.
  fonts.calls.clear();
  DrawList small = DrawAll({960, 540});
  EXPECT_EQ(small.vertices()[0].position, Vector2(480 + 39, 270 - 31));
}

TEST_F(UILabelTest, AlignmentAndEffects) {
  RecordingFonts fonts;
  rt.ui().SetFonts(&fonts);
  // 100 x 100 box centred on the origin; lines "a" (11) and "bbb" (33), 24 apart.
  UILabel* l = MakeLabel("a\nbbb", UILabel::Overflow::ClampContent);
  struct Case {
    UILabel::Alignment h;
    UILabel::VerticalAlignment v;
    float x0, x1, baseline0;
  };
  using H = UILabel::Alignment;
  using V = UILabel::VerticalAlignment;
  const Case cases[] = {
      {H::Left, V::Top, -50, -50, 50 - 18},
      {H::Center, V::Middle, -5.5f, -16.5f, 24 - 18},
      {H::Right, V::Bottom, 39, 17, -50 + 48 - 18},
  };
  for (const Case& c : cases) {
    l->alignment = c.h;
    l->verticalAlignment = c.v;
    fonts.calls.clear();
    DrawAll();
    ASSERT_EQ(fonts.calls.size(), 2u);
    EXPECT_NEAR(fonts.calls[0].pen.x, c.x0, 1e-4f);
    EXPECT_NEAR(fonts.calls[1].pen.x, c.x1, 1e-4f);
    EXPECT_NEAR(fonts.calls[0].pen.y, c.baseline0, 1e-4f);
    EXPECT_NEAR(fonts.calls[1].pen.y, c.baseline0 - 24, 1e-4f);
  }

  // Outline: four copies in the effect colour first, then the text itself.
  l->SetText("ab");
  l->alignment = H::Left;
  l->verticalAlignment = V::Top;
  l->effect = UILabel::Effect::Outline;
  l->effectColor = {0, 0, 0, 1};
  l->effectDistance = {2, 3};
  fonts.calls.clear();
  DrawAll();
  ASSERT_EQ(fonts.calls.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fonts.calls[static_cast<std::size_t>(i)].color, Color32(0, 0, 0, 255));
  EXPECT_EQ(fonts.calls[0].pen, Vector2(-48, 35));
  EXPECT_EQ(fonts.calls[3].pen, Vector2(-52, 29));
  EXPECT_EQ(fonts.calls[4].pen, Vector2(-50, 32));
  EXPECT_EQ(fonts.calls[4].color, Color32(255, 255, 255, 255));

  l->effect = UILabel::Effect::Shadow;
  fonts.calls.clear();
  DrawAll();
  ASSERT_EQ(fonts.calls.size(), 2u);
  EXPECT_EQ(fonts.calls[0].pen, Vector2(-48, 29));  // down and to the right
}

TEST_F(UILabelTest, BracketsShowAsWrittenWithEncodingOff) {
  UILabel* l = MakeLabel("[FF0000FF]x[-]", UILabel::Overflow::ResizeFreely);
  EXPECT_EQ(l->plainText(), "x");
  l->SetSupportEncoding(false);
  EXPECT_EQ(l->plainText(), "[FF0000FF]x[-]");
  EXPECT_EQ(l->text(), "[FF0000FF]x[-]");
  EXPECT_EQ(l->width(), 14 * 11);
}

}  // namespace

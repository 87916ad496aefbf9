#pragma once
// A text widget: colour markup (see UIMarkup), a font size in virtual pixels, bold, left /
// centre / right and top / middle / bottom alignment inside the widget's rectangle, lines
// broken at '\n' and (in the width-bound modes) wrapped at spaces, extra line spacing, and a
// shadow or outline for text over busy art.
//
// Overflow:
//   ShrinkContent  wraps at the width (unless maxLineCount is 1) and scales the font down
//                  until the text fits both width and height; with a minimum font size set it
//                  stops there and ends the last line that fits with an ellipsis
//   ClampContent   wraps at the width and drops the lines that do not fit the height (the
//                  first line always shows)
//   ResizeFreely   no wrapping; the widget's size becomes the text's size
//   ResizeHeight   wraps at the width; the widget's height becomes the text's height
//
// The layout is cached and rebuilt only when the text, font size, bold, overflow, size,
// spacing or the fonts change, so a label that does not change costs no allocation.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/UIMarkup.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
 public:
  enum class Overflow : std::uint8_t { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
  enum class Alignment : std::uint8_t { Left, Center, Right };
  enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };
  enum class Effect : std::uint8_t { None, Shadow, Outline };

  // Read at draw time; changing them needs no new layout.
  Alignment alignment = Alignment::Center;
  VerticalAlignment verticalAlignment = VerticalAlignment::Middle;
  Effect effect = Effect::None;
  Color effectColor = Color::black();
  Vector2 effectDistance{2, 2};  // virtual pixels

  // The text as set, markup included.
  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  // The text with the markup removed.
  const std::string& plainText() const { return plain_; }
  const std::vector<UIColorRun>& colorRuns() const { return runs_; }

  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool bold);
  Overflow overflow() const { return overflow_; }
  void SetOverflow(Overflow overflow);
  // Extra space between lines, virtual pixels.
  float spacingY() const { return spacingY_; }
  void SetSpacingY(float spacing);
  // At most this many lines (0: no limit).
  int maxLineCount() const { return maxLineCount_; }
  void SetMaxLineCount(int count);
  // ShrinkContent shrinks no further than this (0: as far as it takes); text that still does
  // not fit is cut, with an ellipsis, at the end of the last line that fits.
  float minFontSize() const { return minFontSize_; }
  void SetMinFontSize(float size);
  // The layout cut the text short (the ellipsis shows).
  bool truncated();
  // Off: brackets are shown as written.
  bool supportEncoding() const { return supportEncoding_; }
  void SetSupportEncoding(bool on);

  // ---- layout results (laid out with UISystem::fonts() when needed) ----
  // Size of the laid-out text block, virtual pixels.
  Vector2 printedSize();
  // The font size the text is drawn at (below fontSize when ShrinkContent shrank it).
  float printedFontSize();
  int lineCount();
  // The plain text of one laid-out line.
  std::string_view line(int index);
  // Counts layout rebuilds; stays put while nothing changes.
  std::uint32_t layoutVersion() const { return layoutVersion_; }

  void MakePixelPerfect() override;
  void Draw(DrawList& list, const RenderContext& ctx, const UIDrawState& state) override;
  // Lays out a changed label so that resized labels have their size before input and
  // anchors read it.
  void PostLateUpdate() override;

 protected:
  void OnSizeChanged() override;

 private:
  struct Line {
    std::uint32_t begin, end;  // plain-text bytes
    float width;
  };
  struct Segment {
    std::uint32_t begin, end;  // plain-text bytes, within one line and one colour run
    std::uint32_t line;
    std::uint32_t run;
    float x;  // from the line's left end
  };
  // Marks the layout stale; a label that sizes itself lays out at once, so that its size is
  // right as soon as its text is set.
  void Dirty();
  void EnsureLayout(Fonts& fonts);
  void BuildLayout(Fonts& fonts);
  // Breaks the plain text into lines at `size`; wraps at `maxWidth` when it is above 0.
  void BreakLines(Fonts& fonts, float size, float maxWidth, std::vector<Line>& out) const;
  float BlockHeight(Fonts& fonts, float size, std::size_t lines) const;

  std::string text_;
  std::string plain_;
  std::vector<UIColorRun> runs_;
  float fontSize_ = 32;
  bool bold_ = false;
  Overflow overflow_ = Overflow::ResizeFreely;
  float spacingY_ = 0;
  int maxLineCount_ = 0;
  float minFontSize_ = 0;
  bool supportEncoding_ = true;
  // What the lines index: the plain text, or its cut form ending in an ellipsis.
  std::string shown_;
  bool truncated_ = false;

  bool layoutDirty_ = true;
  const Fonts* layoutFonts_ = nullptr;
  bool layoutFontsAvailable_ = false;
  std::uint32_t layoutVersion_ = 0;
  float printedFontSize_ = 0;
  Vector2 printedSize_;
  std::vector<Line> lines_;
  std::vector<Segment> segments_;
};

}  // namespace engine

/*
 * Turns marked-up text into positioned, coloured text in three stages: the setters parse it and
 * mark the layout stale, BuildLayout breaks the plain text into lines and cuts those into
 * one-colour segments, and Draw hands the segments to the fonts. The layout getters and Draw go
 * through EnsureLayout first, so they see a current layout. Line and segment offsets are bytes
 * into shown_, which equals the plain text unless an ellipsis replaced its tail.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/Fonts.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
constexpr float kFitSlack = 0.01f;  // virtual pixels of rounding a fit may overshoot by

// Decodes one UTF-8 code point at `i`; `next` gets the byte after it. Bad bytes read as
// U+FFFD, one byte each.
char32_t DecodeUtf8(const std::string& s, std::size_t i, std::size_t& next) {
  auto b = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
  // character. 0xE2 >> 4 is 0xE, so three bytes.
  int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    next = i + 1;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < len; ++k) {
    auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      // Steps over the lead byte alone, so a valid character right after a broken sequence is
      // still decoded.
      next = i + 1;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 80 A6 goes 0x2, 0x80, 0x2026.
    cp = (cp << 6) | (c & 0x3F);
  }
  next = i + static_cast<std::size_t>(len);
  return cp;
}
}  // namespace

// ---- properties ------------------------------------------------------------------------

void UILabel::Dirty() {
  layoutDirty_ = true;
  if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight) EnsureLayout(runtime().ui().fonts());
}

void UILabel::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text.data(), text.size());
  if (supportEncoding_) {
    UIMarkup::Parse(text_, plain_, runs_);
  } else {
    plain_ = text_;
    runs_.clear();
    // One run in the label's own colour covers everything: segments are cut from runs, so text
    // without a run would not be drawn.
    if (!plain_.empty()) runs_.push_back({0, plain_.size(), false, {}});
  }
  Dirty();
}

void UILabel::SetFontSize(float size) {
  size = std::max(1.f, size);
  if (size != fontSize_) {
    fontSize_ = size;
    Dirty();
  }
}

void UILabel::SetBold(bool bold) {
  if (bold != bold_) {
    bold_ = bold;
    Dirty();
  }
}

void UILabel::SetOverflow(Overflow overflow) {
  if (overflow != overflow_) {
    overflow_ = overflow;
    Dirty();
  }
}

void UILabel::SetSpacingY(float spacing) {
  if (spacing != spacingY_) {
    spacingY_ = spacing;
    Dirty();
  }
}

void UILabel::SetMaxLineCount(int count) {
  count = std::max(0, count);
  if (count != maxLineCount_) {
    maxLineCount_ = count;
    Dirty();
  }
}

void UILabel::SetSupportEncoding(bool on) {
  if (on == supportEncoding_) return;
  supportEncoding_ = on;
  std::string raw;
  raw.swap(text_);
  SetText(raw);  // text_ is now empty, so this parses again
}

void UILabel::OnSizeChanged() {
  // Resized labels set their own size; only the width-bound modes care about a new size.
  if (overflow_ != Overflow::ResizeFreely) Dirty();
}

// ---- layout ----------------------------------------------------------------------------

Vector2 UILabel::printedSize() {
  EnsureLayout(runtime().ui().fonts());
  return printedSize_;
}

float UILabel::printedFontSize() {
  EnsureLayout(runtime().ui().fonts());
  return printedFontSize_;
}

int UILabel::lineCount() {
  EnsureLayout(runtime().ui().fonts());
  return static_cast<int>(lines_.size());
}

std::string_view UILabel::line(int index) {
  EnsureLayout(runtime().ui().fonts());
  if (index < 0 || static_cast<std::size_t>(index) >= lines_.size()) return {};
  const Line& l = lines_[static_cast<std::size_t>(index)];
  // The view points into shown_ and is good only until the next layout rebuild.
  return std::string_view(shown_).substr(l.begin, l.end - l.begin);
}

void UILabel::MakePixelPerfect() {
  Fonts& fonts = runtime().ui().fonts();
  std::vector<Line> lines;
  // Measures at the full font size without wrapping, into a local list, so the cached lines stay
  // untouched.
  BreakLines(fonts, fontSize_, 0, lines);
  float w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  SetSize(std::ceil(w), std::ceil(BlockHeight(fonts, fontSize_, lines.size())));
}

void UILabel::PostLateUpdate() { EnsureLayout(runtime().ui().fonts()); }

void UILabel::EnsureLayout(Fonts& fonts) {
  // Widths depend on the font, so another Fonts object or a change in its availability makes the
  // layout stale even when the label itself did not change.
  if (!layoutDirty_ && layoutFonts_ == &fonts && layoutFontsAvailable_ == fonts.available()) return;
  BuildLayout(fonts);
}

float UILabel::BlockHeight(Fonts& fonts, float size, std::size_t lines) const {
  // Also keeps lines - 1 below from wrapping around. Three lines of height 40 with spacing 4 give
  // 120 + 8 = 128.
  if (lines == 0) return 0;
  return static_cast<float>(lines) * fonts.LineHeight(size) + static_cast<float>(lines - 1) * spacingY_;
}

// Makes one greedy pass, remembering the last space as the place to break. With every character 10
// wide and a limit of 65, "aaa bbb" overflows at the third b: "aaa" goes out with width 30, and
// the new line starts at the first b with the 20 already measured since the space.
void UILabel::BreakLines(Fonts& fonts, float size, float maxWidth, std::vector<Line>& out) const {
  out.clear();
  const std::string& s = plain_;
  if (s.empty()) return;
  const bool wrap = maxWidth > 0;
  const float space = fonts.Advance(U' ', size, bold_);
  auto emit = [&](std::size_t b, std::size_t e, float w) {
    while (e > b && s[e - 1] == ' ') {
      --e;
      w -= space;
    }
    out.push_back({static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(e), std::max(0.f, w)});
  };

  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t lineStart = 0, i = 0;
  float lineWidth = 0;
  std::size_t breakEnd = kNone, breakResume = 0;  // last space on this line, and the byte after it
  float widthAtBreak = 0, widthSinceBreak = 0;
  while (i < s.size()) {
    if (s[i] == '\n') {
      emit(lineStart, i, lineWidth);
      lineStart = ++i;
      lineWidth = 0;
      // widthSinceBreak may stay as it is: it is read only once a space has set breakEnd, and that
      // space zeroes it.
      breakEnd = kNone;
      continue;
    }
    std::size_t next;
    char32_t cp = DecodeUtf8(s, i, next);
    float adv = fonts.Advance(cp, size, bold_);
    if (cp == U' ') {
      // Spaces never push a line over: trailing ones are trimmed.
      breakEnd = i;
      widthAtBreak = lineWidth;
      breakResume = next;
      lineWidth += adv;
      widthSinceBreak = 0;
      i = next;
      continue;
    }
    // The i > lineStart test lets every line take at least one character; without it a character
    // wider than the limit would be retried forever.
    if (wrap && i > lineStart && lineWidth + adv > maxWidth + kFitSlack) {
      if (breakEnd != kNone) {
        emit(lineStart, breakEnd, widthAtBreak);
        lineStart = breakResume;
        lineWidth = widthSinceBreak;
      } else {
        emit(lineStart, i, lineWidth);  // one word longer than the line: break inside it
        lineStart = i;
        lineWidth = 0;
      }
      breakEnd = kNone;
      widthSinceBreak = lineWidth;
      continue;  // place this character again on the new line
    }
    lineWidth += adv;
    widthSinceBreak += adv;
    i = next;
  }
  // Text ending in '\n' therefore gets a last, empty line.
  emit(lineStart, s.size(), lineWidth);
}

void UILabel::SetMinFontSize(float size) {
  // NaN and infinity count as 0, meaning no minimum.
  const float s = std::isfinite(size) ? std::max(0.f, size) : 0.f;
  if (s == minFontSize_) return;
  minFontSize_ = s;
  Dirty();
}

bool UILabel::truncated() {
  EnsureLayout(runtime().ui().fonts());
  return truncated_;
}

void UILabel::BuildLayout(Fonts& fonts) {
  layoutDirty_ = false;
  layoutFonts_ = &fonts;
  layoutFontsAvailable_ = fonts.available();
  ++layoutVersion_;
  // Starts again from the whole text, dropping an ellipsis left by the previous layout.
  shown_ = plain_;
  truncated_ = false;
  // The floor for shrinking, capped at the font size so that a larger minimum never enlarges the
  // text: font 20 with minimum 30 gives 20.
  const float smallest =
      overflow_ == Overflow::ShrinkContent && minFontSize_ > 1 ? std::min(minFontSize_, fontSize_) : 1.f;
  bool fitted = true;

  float size = fontSize_;
  const float w = width(), h = height();
  auto widest = [&]() {
    float m = 0;
    for (auto& l : lines_) m = std::max(m, l.width);
    return m;
  };

  switch (overflow_) {
    case Overflow::ResizeFreely: BreakLines(fonts, size, 0, lines_); break;
    case Overflow::ResizeHeight:
    case Overflow::ClampContent: BreakLines(fonts, size, std::max(w, 1.f), lines_); break;
    case Overflow::ShrinkContent: {
      const bool wrap = maxLineCount_ != 1;
      for (int guard = 0; guard < 512; ++guard) {
        BreakLines(fonts, size, wrap ? std::max(w, 1.f) : 0, lines_);
        float tw = widest(), th = BlockHeight(fonts, size, lines_.size());
        bool fits = tw <= w + kFitSlack && th <= h + kFitSlack &&
                    (maxLineCount_ == 0 || lines_.size() <= static_cast<std::size_t>(maxLineCount_));
        fitted = fits;
        if (fits || size <= smallest) break;
        if (!wrap) {
          // One line scales linearly: go straight to the size that fits.
          float ratio = std::min(tw > 0 ? w / tw : 1.f, th > 0 ? h / th : 1.f);
          // Text 400 wide in a width of 300 goes from size 32 to 24. The size - 0.01 bound makes
          // each pass shrink even when the ratio rounds to 1.
          size = std::max(smallest, std::min(size * ratio, size - 0.01f));
        } else {
          // Wrapped lines break elsewhere at another size, so no ratio predicts the fit; step down
          // and break again.
          size = std::max(smallest, size - 1);
        }
      }
      break;
    }
  }

  if (maxLineCount_ > 0 && lines_.size() > static_cast<std::size_t>(maxLineCount_))
    lines_.resize(static_cast<std::size_t>(maxLineCount_));
  if (overflow_ == Overflow::ClampContent) {
    std::size_t keep = lines_.size();
    while (keep > 1 && BlockHeight(fonts, size, keep) > h + kFitSlack) --keep;
    lines_.resize(keep);
  }
  if (overflow_ == Overflow::ShrinkContent && minFontSize_ > 0 && !fitted && !lines_.empty()) {
    // At the smallest size and still too big: keep the lines that fit the height and end the
    // last of them with an ellipsis, cut back to the width.
    std::size_t keep = lines_.size();
    while (keep > 1 && BlockHeight(fonts, size, keep) > h + kFitSlack) --keep;
    lines_.resize(keep);
    Line& last = lines_.back();
    // Lines dropped here or by the line limit leave last.end short of the plain text; a line that
    // is too wide needs the cut as well.
    if (last.end < plain_.size() || last.width > w + kFitSlack) {
      static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
      // With width 200, an ellipsis of 20 and characters of 25, room is 180: seven characters fit
      // and the line ends up 195 wide. If not even one fits, the ellipsis stands alone.
      const float room = w - fonts.Measure(kEllipsis, size, bold_).x;
      std::size_t cut = last.begin;
      float x = 0;
      for (std::size_t pos = last.begin; pos < last.end;) {
        std::size_t next;
        const float adv = fonts.Advance(DecodeUtf8(plain_, pos, next), size, bold_);
        if (x + adv > room + kFitSlack) break;
        x += adv;
        pos = next;
        cut = pos;
      }
      while (cut > last.begin && plain_[cut - 1] == ' ') {
        --cut;
        x -= fonts.Advance(U' ', size, bold_);
      }
      // Only the tail after the cut changes, so the offsets of earlier lines stay valid.
      shown_ = plain_.substr(0, cut);
      shown_ += kEllipsis;
      last.end = static_cast<std::uint32_t>(shown_.size());
      last.width = x + fonts.Measure(kEllipsis, size, bold_).x;
      truncated_ = true;
    }
  }

  printedFontSize_ = size;
  printedSize_ = {widest(), BlockHeight(fonts, size, lines_.size())};
  if (overflow_ == Overflow::ResizeFreely)
    SetSizeSilently(std::ceil(printedSize_.x), std::ceil(printedSize_.y));
  else if (overflow_ == Overflow::ResizeHeight)
    SetSizeSilently(w, std::ceil(printedSize_.y));

  // Cut each line into the colour runs it crosses.
  segments_.clear();
  // A line over bytes 0 to 10 with runs 0 to 4 and 4 to 12 gives segments 0 to 4 and 4 to 10, the
  // second starting at the width of the first. Runs that ended on earlier lines are skipped.
  for (std::size_t li = 0; li < lines_.size(); ++li) {
    const Line& l = lines_[li];
    float x = 0;
    std::size_t pos = l.begin;
    for (std::size_t ri = 0; ri < runs_.size() && pos < l.end; ++ri) {
      const UIColorRun& r = runs_[ri];
      if (r.end <= pos) continue;
      std::size_t segEnd = std::min<std::size_t>(r.end, l.end);
      segments_.push_back({static_cast<std::uint32_t>(pos), static_cast<std::uint32_t>(segEnd),
                           static_cast<std::uint32_t>(li), static_cast<std::uint32_t>(ri), x});
      while (pos < segEnd) {
        std::size_t next;
        x += fonts.Advance(DecodeUtf8(shown_, pos, next), size, bold_);
        pos = next;
      }
    }
    // The ellipsis lies past every run of the plain text: it takes the colour of the last one.
    if (truncated_ && li + 1 == lines_.size() && !runs_.empty() && pos < l.end)
      segments_.push_back({static_cast<std::uint32_t>(pos), l.end, static_cast<std::uint32_t>(li),
                           static_cast<std::uint32_t>(runs_.size() - 1), x});
  }
}

// ---- drawing ---------------------------------------------------------------------------

void UILabel::Draw(DrawList& list, const RenderContext&, const UIDrawState& state) {
  Fonts& fonts = *state.fonts;
  EnsureLayout(fonts);
  if (segments_.empty()) return;

  // Read after EnsureLayout, because the resizing modes change the widget's size during layout.
  const Rect r = localRect();
  const float size = printedFontSize_;
  const float step = fonts.LineHeight(size) + spacingY_;
  const float ascent = fonts.Ascent(size);
  const float blockH = printedSize_.y;
  // y grows upwards, so this is the upper edge. For Middle, a rectangle from -50 to 50 and a block
  // 60 high put the top at 30.
  float top = r.y + r.h;
  if (verticalAlignment == VerticalAlignment::Middle)
    top = r.y + r.h * 0.5f + blockH * 0.5f;
  else if (verticalAlignment == VerticalAlignment::Bottom)
    top = r.y + blockH;

  const Color base = DrawColor(state.alpha);
  const Color tint = stateTint();
  const std::string_view plain(shown_);

  auto drawPass = [&](Vector2 offset, bool effectPass) {
    for (const Segment& seg : segments_) {
      const Line& l = lines_[seg.line];
      float lx = r.x;
      if (alignment == Alignment::Center)
        lx = r.x + (r.w - l.width) * 0.5f;
      else if (alignment == Alignment::Right)
        lx = r.x + r.w - l.width;
      // The pen sits on the baseline: top 30, step 32 and ascent 22 put the second line at -24.
      Vector2 pen{lx + seg.x + offset.x, top - static_cast<float>(seg.line) * step - ascent + offset.y};
      Color c;
      if (effectPass) {
        c = effectColor;
        // The shadow or outline fades together with the label.
        c.a *= base.a;
      } else if (runs_[seg.run].custom) {
        Color mc = runs_[seg.run].color;
        // Markup replaces the label's own colour but still takes the state tint and the label's
        // alpha.
        c = {mc.r * tint.r, mc.g * tint.g, mc.b * tint.b, mc.a * base.a};
      } else {
        c = base;
      }
      if (c.a <= 0) continue;
      fonts.AppendLine(list, state.key, plain.substr(seg.begin, seg.end - seg.begin), size, bold_, Color32::From(c),
                       state.toPixels, pen, state.clip);
    }
  };

  const Vector2 d = effectDistance;
  if (effect == Effect::Shadow) {
    // y is negated so that a positive distance drops the shadow: {2, 2} moves it 2 right and 2
    // down.
    drawPass({d.x, -d.y}, true);
  } else if (effect == Effect::Outline) {
    // Four diagonal copies form the outline, so an outlined label appends its text five times.
    drawPass({d.x, d.y}, true);
    drawPass({-d.x, d.y}, true);
    drawPass({d.x, -d.y}, true);
    drawPass({-d.x, -d.y}, true);
  }
  // Comes last so that the text lies over its shadow or outline.
  drawPass({0, 0}, false);
}

}  // namespace engine

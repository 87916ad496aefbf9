/*
 * Lays out multi-line text in local units and appends it line by line to the draw list. The
 * setters only mark the layout stale when a value changes; size() and Draw both run Layout first,
 * which measures and caches each line's range and width. Draw then places the block by its anchor,
 * and each line within the block by its alignment.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Fonts.h"
#include "engine/render/Graphics.h"

namespace engine {

void TextMesh::SetText(std::string_view text) {
  if (text == text_) return;
  text_.assign(text.begin(), text.end());
  dirty_ = true;
}

void TextMesh::SetFontSize(float worldUnits) {
  if (worldUnits == fontSize_) return;
  fontSize_ = worldUnits;
  dirty_ = true;
}

void TextMesh::SetBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  dirty_ = true;
}

void TextMesh::Layout() {
  if (!dirty_) return;
  dirty_ = false;
  lines_.clear();
  Fonts& fonts = runtime().graphics().fonts();
  float widest = 0;
  std::size_t start = 0;
  // The <= lets an empty text or a trailing newline still yield an empty last line: "a" followed
  // by a newline makes two lines, and the height counts both.
  while (start <= text_.size()) {
    std::size_t end = text_.find('\n', start);
    if (end == std::string::npos) end = text_.size();
    std::string_view line(text_.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const float w = fonts.Measure(line, fontSize_, bold_).x;
    lines_.push_back({start, line.size(), w});
    widest = std::max(widest, w);
    start = end + 1;
  }
  const float lineHeight = fonts.LineHeight(fontSize_) * lineSpacing;
  size_ = {widest, lineHeight * static_cast<float>(lines_.size())};
}

Vector2 TextMesh::size() {
  Layout();
  return size_;
}

void TextMesh::Draw(DrawList& list, const RenderContext& ctx) {
  if (text_.empty() || color.a <= 0 || !ctx.fonts) return;
  Layout();
  Fonts& fonts = *ctx.fonts;
  const int a = static_cast<int>(anchor);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  // Anchor value 5 is column 2, row 1: the block starts a full width left of the origin and its
  // top is half its height above it.
  const float left = -size_.x * 0.5f * static_cast<float>(column);
  const float top = size_.y * 0.5f * static_cast<float>(row);
  const float lineHeight = fonts.LineHeight(fontSize_) * lineSpacing;
  const float ascent = fonts.Ascent(fontSize_);
  const Matrix2D m = ctx.worldToPixels * transform().localToWorld();
  const Color32 c = Color32::From(color);
  // Extra line spacing is split evenly above and below each line: with a font line height of 2 and
  // spacing 1.5, the first baseline drops by a further 0.5.
  float baseline = top - ascent - (lineHeight - fonts.LineHeight(fontSize_)) * 0.5f;
  for (const Line& line : lines_) {
    float x = left;
    if (alignment == TextAlignment::Center) x += (size_.x - line.width) * 0.5f;
    if (alignment == TextAlignment::Right) x += size_.x - line.width;
    fonts.AppendLine(list, worldKey(), std::string_view(text_.data() + line.start, line.length), fontSize_, bold_, c, m,
                     {x, baseline}, nullptr);
    baseline -= lineHeight;
  }
}

}  // namespace engine

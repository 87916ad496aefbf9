#pragma once
// Text: DejaVu Sans (regular and bold) from fonts-dejavu-core, or the folder named by the
// environment variable QUORVEL_FONT_DIR. Get it from rt.graphics().fonts() or from the frame's
// RenderContext::fonts.
//
// Sizes are the em size in the units of the space the text is laid out in (virtual UI pixels
// for labels, world units for text meshes). Measuring works without any back end and does not
// depend on the screen size: layouts come out the same in every window. The glyphs are
// rasterised for the pixel size they end up at on the target (quantised to a few sizes) and
// placed on whole pixels when the text is not rotated, so text stays sharp when the window is
// scaled.
//
// Text is UTF-8; invalid bytes show as U+FFFD. Kerning pairs of the font are applied both when
// measuring and when drawing. Control characters (such as '\n') take no room: split lines
// before measuring or drawing them.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Fonts {
 public:
  virtual ~Fonts() = default;
  // False when no font file could be opened (text is then measured roughly and not drawn).
  virtual bool available() const = 0;
  // Width and height (the line height) of one line of UTF-8 text at a font size.
  virtual Vector2 Measure(std::string_view utf8, float fontSize, bool bold = false) const = 0;
  // Distance between the baselines of two lines.
  virtual float LineHeight(float fontSize) const = 0;
  // Height of the font above its baseline (the top of the line box).
  virtual float Ascent(float fontSize) const = 0;
  // Advance width of one code point (kerning not included).
  virtual float Advance(char32_t codepoint, float fontSize, bool bold = false) const = 0;
  // Appends one line of glyph quads. `pen` is the left end of the baseline in layout space,
  // which is y up; `toPixels` maps layout space to target pixels (top-left origin), e.g.
  // ctx.uiToPixels * widgetMatrix. Every glyph gets `color` (straight alpha). Draws nothing
  // when no font is available.
  virtual void AppendLine(DrawList& list, DrawKey key, std::string_view utf8, float fontSize, bool bold, Color32 color,
                          const Matrix2D& toPixels, Vector2 pen, const Rect* clip) = 0;
};

// Reads one code point from UTF-8 at `pos` and moves `pos` past it. Malformed sequences give
// U+FFFD and skip one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

}  // namespace engine

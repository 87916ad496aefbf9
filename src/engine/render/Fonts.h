#pragma once
// Text: DejaVu Sans (regular and bold) from fonts-dejavu-core, or a folder given by a setting.
// Sizes are in the units of the space the text is laid out in (virtual UI pixels for labels,
// world units for text meshes); the glyphs are rasterised for the size they end up at on the
// target so text stays sharp.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Fonts {
 public:
  virtual ~Fonts() = default;
  // False when no font file could be opened (text is then measured roughly and not drawn).
  virtual bool available() const = 0;
  // Width and height of one line of UTF-8 text at a font size.
  virtual Vector2 Measure(std::string_view utf8, float fontSize, bool bold = false) const = 0;
  virtual float LineHeight(float fontSize) const = 0;
  virtual float Ascent(float fontSize) const = 0;
  // Advance width of one code point.
  virtual float Advance(char32_t codepoint, float fontSize, bool bold = false) const = 0;
  // Appends one line of glyph quads. `pen` is the left end of the baseline in layout space;
  // `toPixels` maps layout space to target pixels (top-left origin).
  virtual void AppendLine(DrawList& list, DrawKey key, std::string_view utf8, float fontSize, bool bold,
                          Color32 color, const Matrix2D& toPixels, Vector2 pen, const Rect* clip) = 0;
};

}  // namespace engine

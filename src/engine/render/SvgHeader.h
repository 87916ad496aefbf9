#pragma once
// What the sprite library reads from an SVG file without rasterising it: the attributes of its
// root <svg> element. See SpriteLibrary.h for the attributes the art may carry.
#include <optional>
#include <string_view>

namespace engine {

struct SvgHeader {
  float width = 0, height = 0;  // natural size, CSS pixels (96 per inch, as the rasteriser)
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  float rasterScale = 1;

  // Null when there is no <svg> element or no positive size can be found in it (width/height
  // attributes, else the viewBox; one of width/height with a viewBox keeps the aspect).
  static std::optional<SvgHeader> Parse(std::string_view text);
  // "12", "12px", "9pt", "2.5mm", "1in"... in CSS pixels; null for percentages, other units or
  // junk.
  static std::optional<float> ParseLength(std::string_view value);
};

}  // namespace engine

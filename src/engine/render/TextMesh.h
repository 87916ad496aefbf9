#pragma once
// Text in the world (floating damage numbers): one or more lines ('\n' separates them) in
// DejaVu Sans, laid out in world units around the object's position and drawn through its
// transform (so it scales, rotates and mirrors with it).
//
// `anchor` says which point of the text block sits at the object's position; `alignment`
// places shorter lines within the block. Measuring is cached until the text, size or boldness
// changes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
enum class TextAlignment : std::uint8_t { Left, Center, Right };

class TextMesh : public Renderer {
 public:
  TextMesh() = default;
  explicit TextMesh(std::string_view text) : text_(text) {}

  void SetText(std::string_view text);
  const std::string& text() const { return text_; }
  // Em size in world units.
  void SetFontSize(float worldUnits);
  float fontSize() const { return fontSize_; }
  void SetBold(bool bold);
  bool bold() const { return bold_; }

  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  float lineSpacing = 1.f;  // times the font's line height

  // Size of the text block in world units (before the transform's scale).
  Vector2 size();

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }

  void Draw(DrawList& list, const RenderContext& ctx) override;

 private:
  struct Line {
    std::size_t start, length;
    float width;
  };
  void Layout();
  std::string text_;
  float fontSize_ = 1.f;
  bool bold_ = false;
  bool dirty_ = true;
  std::vector<Line> lines_;
  Vector2 size_;
};

}  // namespace engine

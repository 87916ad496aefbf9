#include "engine/render/Graphics.h"

#include <string>

#include "engine/render/Fonts.h"

namespace engine {

namespace {
// Rough metrics until a font file is open: about half an em per character.
class FallbackFonts final : public Fonts {
 public:
  bool available() const override { return false; }
  Vector2 Measure(std::string_view utf8, float fontSize, bool) const override {
    std::size_t chars = 0;
    for (unsigned char ch : utf8)
      if ((ch & 0xC0) != 0x80) ++chars;
    return {static_cast<float>(chars) * fontSize * 0.55f, fontSize * 1.2f};
  }
  float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
  float Ascent(float fontSize) const override { return fontSize * 0.9f; }
  float Advance(char32_t, float fontSize, bool) const override { return fontSize * 0.55f; }
  void AppendLine(DrawList&, DrawKey, std::string_view, float, bool, Color32, const Matrix2D&, Vector2,
                  const Rect*) override {}
};
}  // namespace

Graphics::Graphics(Runtime& rt) : rt_(rt), fonts_(std::make_unique<FallbackFonts>()) {}
Graphics::~Graphics() = default;
void Graphics::Render() {}
Fonts& Graphics::fonts() { return *fonts_; }

}  // namespace engine

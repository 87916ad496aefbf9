#pragma once
// The Fonts implementation on SDL2_ttf. Owned by Graphics.
//
// Metrics come from a reference size (256 px em, unhinted) and scale linearly, so a layout
// measured in virtual pixels is the same at every window size. Glyph pictures are rendered with
// light hinting at the quantised pixel size they are drawn at (whole pixels up to 48, then steps
// of 4 up to 96, steps of 8 up to 256; larger text scales the 256 px glyphs) into shared
// 1024 x 1024 glyph pages; a glyph is rendered once and reused until the pages fill up, which
// resets the cache at the start of the next frame.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPacker.h"
#include "engine/render/Fonts.h"

namespace engine {

class Graphics;

class FontLibrary final : public Fonts {
 public:
  explicit FontLibrary(Graphics& graphics);
  ~FontLibrary() override;
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool available() const override;
  Vector2 Measure(std::string_view utf8, float fontSize, bool bold = false) const override;
  float LineHeight(float fontSize) const override;
  float Ascent(float fontSize) const override;
  float Advance(char32_t codepoint, float fontSize, bool bold = false) const override;
  void AppendLine(DrawList& list, DrawKey key, std::string_view utf8, float fontSize, bool bold, Color32 color,
                  const Matrix2D& toPixels, Vector2 pen, const Rect* clip) override;

  // Graphics, start of a rendered frame: drops the glyph cache when the pages filled up, and
  // re-uploads the pages when the back end changed.
  void BeginFrame();
  // Graphics, before drawing: sends the glyphs rendered this frame to their textures.
  void FlushUploads();

  // The pixel size glyphs are rendered at for text that is `pixels` tall on the target.
  static int QuantisePixelSize(float pixels);
  std::size_t cachedGlyphCount() const { return glyphs_.size(); }
  int glyphPageCount() const { return static_cast<int>(pages_.size()); }
  // The folder the fonts were (or would be) loaded from.
  std::string fontFolder() const;

 private:
  struct Face;
  struct Metrics {
    float advance = 0;  // reference pixels
    bool known = false;
  };
  struct Glyph {
    TextureId texture = 0;
    Rect uv;
    std::int16_t left = 0, top = 0;  // ink offset from the pen on the baseline, pixels, y down
    std::int16_t width = 0, height = 0;
  };
  struct Page {
    TextureId texture = 0;
    std::vector<std::uint32_t> pixels;
    AtlasPacker packer{kPageSize, kPageSize, 1};
    int dirtyTop = kPageSize, dirtyBottom = 0;  // rows changed since the last upload
    std::uint64_t generation = 0;  // texture generation the page was uploaded for
  };
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 4;
  static constexpr int kReferenceSize = 256;

  bool Load() const;
  Face* FaceFor(bool bold) const;
  float ReferenceAdvance(Face& face, char32_t cp) const;
  float Kerning(Face& face, char32_t prev, char32_t cp) const;
  char32_t Displayable(Face& face, char32_t cp) const;
  const Glyph* GetGlyph(bool bold, int pixelSize, char32_t cp);
  void* RenderFont(bool bold, int pixelSize);
  void ResetGlyphs();

  Graphics& graphics_;
  mutable bool loadTried_ = false;
  mutable bool ttfInit_ = false;
  mutable std::unique_ptr<Face> regular_, bold_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<std::uint32_t, void*> renderFonts_;  // (bold, size) -> TTF_Font*
  std::vector<std::unique_ptr<Page>> pages_;
  bool resetPending_ = false;
};

}  // namespace engine

#pragma once
// Named sprites (rt.sprites()): every SVG file under <content>/art, searched recursively
// (name = file name without ".svg"), plus sprites registered from code.
//
// At start only the SVGs' natural sizes are read (the <svg> element's width and height, or its
// viewBox); nothing is rasterised while no back end wants pixels. When one does, Graphics asks
// for the atlas: every sprite is rasterised at natural size x (target height / 1080) x its own
// raster scale, and all are shelf-packed (2 px apart, edges extruded) into atlas pages with
// linear filtering and straight alpha. A window resize that changes that scale noticeably
// rebuilds the atlas a few frames later; so does a picture drawn at more than 1.5 times its
// atlas resolution (checked every 30 frames; it is then rasterised at 2, 4 or 8 times, up to
// 2040 pixels a side). Sprite pointers and texture ids stay the same across rebuilds.
//
// Art attributes read from the <svg> element:
//   width, height, viewBox       natural size in virtual pixels (px, pt, mm, cm, in; no unit: px)
//   data-border="l b r t"        nine-slice borders in natural pixels (one value: all four)
//   data-raster-scale="2"        rasterise at twice the resolution (art shown magnified)
//
// Built-in sprites (natural size in brackets): "white" (1x1, plain white; lines and filled
// rectangles use it), "circle" (64x64 anti-aliased disc), "dot" (16x16 disc), "softdot"
// (64x64 radial fade), "ring" (64x64 ring).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Runtime;
class Graphics;

// Colour of a procedural sprite at `uv` (0..1 over the picture, origin top-left, at pixel
// centres). `pixel` is the width of one rasterised pixel in uv units, for anti-aliased edges.
// Straight alpha.
using PixelFunction = std::function<Color(Vector2 uv, float pixel)>;

class SpriteLibrary {
 public:
  explicit SpriteLibrary(Runtime& rt);
  ~SpriteLibrary();
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // The sprite with that name, or null (an unknown name is logged once and draws nothing).
  const Sprite* Find(std::string_view name);
  // The same without logging.
  const Sprite* TryFind(std::string_view name) const;
  bool Has(std::string_view name) const;
  std::size_t count() const { return sprites_.size(); }
  // Every sprite name, sorted.
  std::vector<std::string> Names() const;
  // The plain white sprite (always present).
  const Sprite& white() const { return *white_; }

  // Registers (or replaces the pixels of) a sprite drawn by a function. `width` and `height`
  // are its natural size in virtual pixels. The atlas is rebuilt on the next rendered frame.
  const Sprite* RegisterProcedural(std::string name, float width, float height, PixelFunction pixels);

  // Indexes the SVGs under `folder` (recursively). The runtime's <content>/art is indexed at
  // construction; tests and tools may add more. Later duplicates of a name are logged and
  // ignored. Returns the number of sprites added.
  int IndexFolder(const std::string& folder);

  // ---- atlas (Graphics calls these) ----
  // Makes sure the atlas exists at `pixelsPerUIUnit` (rebuilding when it differs by more than
  // a small margin and `allowRescale`, or when the textures were lost). Cheap when nothing
  // changed.
  void EnsureAtlas(Graphics& graphics, float pixelsPerUIUnit, bool allowRescale);
  bool atlasBuilt() const { return atlasGeneration_ != 0; }
  float atlasScale() const { return atlasScale_; }
  int atlasPageCount() const { return static_cast<int>(pages_.size()); }
  // Sprites whose SVG could not be rasterised (they draw nothing).
  int brokenCount() const { return broken_; }

 private:
  struct Entry {
    std::unique_ptr<Sprite> sprite;
    std::string file;      // SVG path, empty for procedural sprites
    PixelFunction pixels;  // procedural sprites
    bool fixedRaster = false;  // rasterised at natural size whatever the scale ("white")
    float boost = 1;           // extra resolution for a picture drawn magnified (1, 2, 4, 8)
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Entry* Add(std::string name);
  void RegisterBuiltIns();
  void BuildAtlas(Graphics& graphics, float scale);

  Runtime& rt_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> sprites_;
  Sprite* white_ = nullptr;
  std::vector<TextureId> pages_;
  float atlasScale_ = 0;
  std::uint64_t atlasGeneration_ = 0;  // texture generation the atlas was uploaded for
  bool dirty_ = true;
  int broken_ = 0;
  int framesSinceCheck_ = 0;
};

}  // namespace engine

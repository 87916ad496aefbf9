#pragma once
// Named sprites (rt.sprites()): every SVG file under <content>/art, searched recursively
// (name = file name without ".svg"), plus sprites registered from code.
//
// At start only the SVGs' headers are read (natural size from the <svg> element's width and
// height or its viewBox, borders, raster scale); nothing is rasterised while no back end wants
// pixels. When one does, a picture is rasterised the first time it is drawn (or its pixel size
// is asked for), at natural size x (target height / 1080) x its own raster scale, and packed
// into an atlas page (shelves, 2 px apart, edges extruded; pages of 1024 x 1024 pixels, up to
// 2048 along a side a larger picture needs; linear filtering, straight alpha). A window resize that changes that scale
// noticeably starts the atlas afresh a few frames later, and every picture is rasterised again when next drawn; so is
// a picture drawn at more than 1.5 times its atlas resolution (checked every 30 frames; it is
// then rasterised at 2, 4 or 8 times, up to 2040 pixels a side). Sprite pointers stay the same
// across rebuilds; a picture may move to another page.
//
// Art attributes read from the <svg> element:
//   width, height, viewBox       natural size in virtual pixels (px, pt, mm, cm, in; no unit: px)
//   data-border="l b r t"        nine-slice borders in natural pixels (one value: all four)
//   data-raster-scale="2"        rasterise at twice the resolution (art shown magnified)
//
// Built-in sprites (natural size in brackets): "white" (1x1, plain white; lines and filled
// rectangles use it), "circle" (64x64 anti-aliased disc), "dot" (16x16 disc), "softdot"
// (64x64 radial fade), "ring" (64x64 ring).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/AtlasPacker.h"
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
  // are its natural size in virtual pixels. It is rasterised when next drawn.
  const Sprite* RegisterProcedural(std::string name, float width, float height, PixelFunction pixels);

  // Indexes the SVGs under `folder` (recursively). The runtime's <content>/art is indexed at
  // construction; tests and tools may add more. Later duplicates of a name are logged and
  // ignored. Returns the number of sprites added.
  int IndexFolder(const std::string& folder);

  // ---- atlas (Graphics calls these) ----
  // Called at the start of every rendered frame: starts the atlas afresh at `pixelsPerUIUnit`
  // when it differs by more than a small margin and `allowRescale`, or when the textures were
  // lost, and marks pictures drawn magnified for a sharper raster. Cheap when nothing changed;
  // the rasterising itself happens as pictures are drawn. The magnified pictures are looked at
  // every 30 rendered frames, or at once with `checkDrawScalesNow` (a frame drawn alone).
  void EnsureAtlas(Graphics& graphics, float pixelsPerUIUnit, bool allowRescale, bool checkDrawScalesNow = false);
  bool atlasBuilt() const { return atlasGeneration_ != 0; }
  float atlasScale() const { return atlasScale_; }
  // Pages holding pictures of the current atlas.
  int atlasPageCount() const;
  // Pictures rasterised into the current atlas so far.
  int rasterisedCount() const { return rasterised_; }
  // Sprites whose SVG could not be rasterised (they draw nothing).
  int brokenCount() const { return broken_; }

 private:
  friend struct Sprite;
  // Where a picture's pixels are in the current atlas (page -1: nowhere yet).
  struct Slot {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Entry {
    std::unique_ptr<Sprite> sprite;
    std::string file;  // SVG path, empty for procedural sprites
    PixelFunction pixels;  // procedural sprites
    bool fixedRaster = false;  // rasterised at natural size whatever the scale ("white")
    float boost = 1;  // extra resolution for a picture drawn magnified (1, 2, 4, 8)
    Slot slot;
  };
  struct Page {
    TextureId texture = 0;  // stable for the run
    int width = 0, height = 0;  // pixels; powers of two, so uv of whole pixels are exact
    AtlasPacker packer;
    bool cleared = false;  // the texture exists in this atlas and starts transparent
    bool used = false;
  };
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  Entry* Add(std::string name);
  void RegisterBuiltIns();
  // Sprite::Prepare's slow path.
  void Realise(const Sprite& sprite);
  // Forgets every picture: they are rasterised again at `scale` when next needed.
  void ResetAtlas(Graphics& graphics, float scale);
  // The picture needs rasterising again; its slot is kept if the new raster has the same size.
  void Invalidate(Entry& e);
  void Rasterise(Graphics& graphics, Entry& e);

  Runtime& rt_;
  std::unordered_map<std::string, Entry, StringHash, std::equal_to<>> sprites_;
  Sprite* white_ = nullptr;
  Entry* whiteEntry_ = nullptr;
  std::vector<Page> pages_;
  int pageSide_ = 0;
  float atlasScale_ = 0;
  std::uint64_t atlasGeneration_ = 0;  // texture generation the atlas lives in
  // A change that the next frame takes in (a sprite added or replaced, a picture to sharpen):
  // it restarts the magnification check, as a rebuild of the whole atlas once did.
  bool dirty_ = true;
  std::int64_t wastedArea_ = 0;  // pixels of slots left behind; past a small page's worth, start afresh
  int broken_ = 0;
  int rasterised_ = 0;
  int framesSinceCheck_ = 0;
};

}  // namespace engine

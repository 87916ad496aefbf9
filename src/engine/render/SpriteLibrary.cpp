#include "engine/render/SpriteLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/AtlasPacker.h"
#include "engine/render/Graphics.h"
#include "engine/render/SvgHeader.h"

namespace engine {

namespace {

constexpr int kPagePadding = 2;  // 1 px of extruded edge on each side of every picture
constexpr int kMaxPageSize = 2048;
// Pages start small: a 2048-pixel page is 16 MB whether it holds one icon or two hundred.
constexpr int kSmallPageSize = 1024;
constexpr int kMaxRasterSide = 2040;  // a picture larger than this is rasterised smaller
constexpr std::size_t kMaxSvgBytes = 8u << 20;

float Coverage(float distanceInside, float pixel) {
  // Anti-aliased edge one rasterised pixel wide.
  return std::clamp(distanceInside / pixel + 0.5f, 0.f, 1.f);
}

Color Disc(Vector2 uv, float pixel) {
  const float d = std::hypot(uv.x - 0.5f, uv.y - 0.5f);
  // A margin of a pixel and a half keeps the edge off the picture's border, where sampling
  // (nearest in the software renderer, bilinear at the atlas seam) would flatten it.
  return {1, 1, 1, Coverage(0.5f - 1.5f * pixel - d, pixel)};
}

Color SoftDot(Vector2 uv, float /*pixel*/) {
  const float d = std::hypot(uv.x - 0.5f, uv.y - 0.5f);
  const float t = std::clamp(1.f - d / 0.5f, 0.f, 1.f);
  return {1, 1, 1, t * t * (3.f - 2.f * t)};
}

Color Ring(Vector2 uv, float pixel) {
  const float d = std::hypot(uv.x - 0.5f, uv.y - 0.5f);
  const float outer = Coverage(0.5f - 1.5f * pixel - d, pixel);
  const float inner = Coverage(0.40f - d, pixel);
  return {1, 1, 1, std::max(0.f, outer - inner)};
}

std::uint32_t PackArgb(Color c) {
  const Color32 q = Color32::From(c);
  return (static_cast<std::uint32_t>(q.a) << 24) | (static_cast<std::uint32_t>(q.r) << 16) |
         (static_cast<std::uint32_t>(q.g) << 8) | q.b;
}

// Copies the outermost rows and columns of the picture at (x, y, w, h) one pixel outwards, so
// linear filtering at the picture's edge reads its own colour instead of the neighbour's.
void Extrude(std::vector<std::uint32_t>& page, int pitch, int x, int y, int w, int h) {
  auto at = [&](int px, int py) -> std::uint32_t& { return page[static_cast<std::size_t>(py) * pitch + px]; };
  for (int i = 0; i < w; ++i) {
    at(x + i, y - 1) = at(x + i, y);
    at(x + i, y + h) = at(x + i, y + h - 1);
  }
  for (int j = -1; j <= h; ++j) {
    at(x - 1, y + j) = at(x, y + j);
    at(x + w, y + j) = at(x + w - 1, y + j);
  }
}

}  // namespace

SpriteLibrary::SpriteLibrary(Runtime& rt) : rt_(rt) {
  RegisterBuiltIns();
  if (!rt_.contentDir().empty()) {
    const std::filesystem::path art = std::filesystem::path(rt_.contentDir()) / "art";
    std::error_code ec;
    if (std::filesystem::is_directory(art, ec)) IndexFolder(art.string());
  }
}

SpriteLibrary::~SpriteLibrary() = default;

SpriteLibrary::Entry* SpriteLibrary::Add(std::string name) {
  auto [it, inserted] = sprites_.try_emplace(name);
  if (!inserted) return nullptr;
  it->second.sprite = std::make_unique<Sprite>();
  it->second.sprite->name = std::move(name);
  it->second.sprite->library_ = this;
  dirty_ = true;
  return &it->second;
}

void SpriteLibrary::RegisterBuiltIns() {
  Entry* white = Add("white");
  white->sprite->size = {1, 1};
  white->pixels = [](Vector2, float) { return Color::white(); };
  white->fixedRaster = true;
  white_ = white->sprite.get();
  whiteEntry_ = white;
  RegisterProcedural("circle", 64, 64, Disc);
  RegisterProcedural("dot", 16, 16, Disc);
  RegisterProcedural("softdot", 64, 64, SoftDot);
  RegisterProcedural("ring", 64, 64, Ring);
}

const Sprite* SpriteLibrary::RegisterProcedural(std::string name, float width, float height, PixelFunction pixels) {
  auto it = sprites_.find(name);
  Entry* e = it != sprites_.end() ? &it->second : Add(std::move(name));
  e->file.clear();
  e->pixels = std::move(pixels);
  e->sprite->size = {std::max(1.f, width), std::max(1.f, height)};
  Invalidate(*e);
  dirty_ = true;
  return e->sprite.get();
}

int SpriteLibrary::IndexFolder(const std::string& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg") files.push_back(it->path());
  }
  if (ec) Log::Warn("sprites: cannot list {}: {}", folder, ec.message());
  // Sorted, so that which of two same-named files wins does not depend on the file system.
  std::sort(files.begin(), files.end());
  int added = 0;
  std::string text;
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
      Log::Warn("sprites: cannot read {}", path.string());
      continue;
    }
    if (text.size() > kMaxSvgBytes) {
      Log::Warn("sprites: {} is larger than {} bytes; skipped", path.string(), kMaxSvgBytes);
      continue;
    }
    std::optional<SvgHeader> header = SvgHeader::Parse(text);
    if (!header) {
      Log::Warn("sprites: {} has no usable <svg> size; skipped", path.string());
      continue;
    }
    const std::string name = path.stem().string();
    Entry* e = Add(name);
    if (!e) {
      Log::Warn("sprites: {} repeats the sprite name '{}'; the first one is kept", path.string(), name);
      continue;
    }
    Sprite& s = *e->sprite;
    s.size = {header->width, header->height};
    s.borderLeft = header->borderLeft;
    s.borderBottom = header->borderBottom;
    s.borderRight = header->borderRight;
    s.borderTop = header->borderTop;
    s.rasterScale = header->rasterScale;
    e->file = path.string();
    ++added;
  }
  return added;
}

const Sprite* SpriteLibrary::TryFind(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : it->second.sprite.get();
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
  if (const Sprite* s = TryFind(name)) return s;
  std::string n(name);
  Log::WarnOnce("sprite:" + n, "unknown sprite '" + n + "'");
  return nullptr;
}

bool SpriteLibrary::Has(std::string_view name) const { return TryFind(name) != nullptr; }

std::vector<std::string> SpriteLibrary::Names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (auto& [name, e] : sprites_) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

void Sprite::Realise() const { library_->Realise(*this); }

int SpriteLibrary::atlasPageCount() const {
  int n = 0;
  for (const Page& p : pages_) n += p.used ? 1 : 0;
  return n;
}

void SpriteLibrary::EnsureAtlas(Graphics& graphics, float pixelsPerUIUnit, bool allowRescale,
                                bool checkDrawScalesNow) {
  const float want = std::clamp(pixelsPerUIUnit, 0.125f, 4.f);
  if (atlasGeneration_ != graphics.textureGeneration()) {
    ResetAtlas(graphics, want);  // first frame of a back end: its textures are new
    return;
  }
  if (checkDrawScalesNow) framesSinceCheck_ = std::max(framesSinceCheck_, 29);
  if (!dirty_ && ++framesSinceCheck_ >= 30) {
    framesSinceCheck_ = 0;
    // Pictures drawn much larger than rasterised get more pixels (never fewer, so a tween
    // that pops a button does not make the atlas flip back and forth).
    for (auto& [name, e] : sprites_) {
      Sprite& s = *e.sprite;
      if (!e.fixedRaster && s.drawScale > 1.5f && e.boost < 8.f &&
          std::max(s.rasterSize_.x, s.rasterSize_.y) * 2.f <= kMaxRasterSide) {
        while (s.drawScale > 1.5f && e.boost < 8.f) {
          e.boost *= 2.f;
          s.drawScale *= 0.5f;
        }
        Invalidate(e);
        dirty_ = true;
      }
      s.drawScale = 0;
    }
  }
  if (!dirty_) {
    // Small changes keep the current pictures: starting afresh costs a rasterisation of all
    // the art on screen.
    if (!allowRescale || std::fabs(want / atlasScale_ - 1.f) < 0.1f) return;
    ResetAtlas(graphics, want);
    return;
  }
  if (want != atlasScale_ || wastedArea_ > static_cast<std::int64_t>(kSmallPageSize) * kSmallPageSize) {
    ResetAtlas(graphics, want);
    return;
  }
  // The changed pictures were marked when they changed; the rest stay as they are.
  dirty_ = false;
  framesSinceCheck_ = 0;
  for (auto& [name, e] : sprites_) e.sprite->drawScale = 0;
}

void SpriteLibrary::ResetAtlas(Graphics& graphics, float scale) {
  pageSide_ = std::min(kMaxPageSize, std::max(256, graphics.maxTextureSize()));
  for (Page& p : pages_) {
    p.width = std::min(p.width, pageSide_);
    p.height = std::min(p.height, pageSide_);
    p.packer = AtlasPacker(p.width, p.height, kPagePadding);
    p.cleared = false;
    p.used = false;
  }
  for (auto& [name, e] : sprites_) {
    e.slot = {};
    e.sprite->stale_ = true;
    e.sprite->drawScale = 0;
  }
  atlasScale_ = scale;
  atlasGeneration_ = graphics.textureGeneration();
  dirty_ = false;
  framesSinceCheck_ = 0;
  wastedArea_ = 0;
  broken_ = 0;
  rasterised_ = 0;
  // Lines and filled rectangles read the white sprite without asking; it is always there.
  Rasterise(graphics, *whiteEntry_);
  Log::Debug("sprites: atlas started at scale {:.3f} ({} sprites known)", scale, sprites_.size());
}

void SpriteLibrary::Invalidate(Entry& e) { e.sprite->stale_ = true; }

void SpriteLibrary::Realise(const Sprite& sprite) {
  Graphics& graphics = rt_.graphics();
  if (!graphics.wantsPixels()) return;
  auto it = sprites_.find(sprite.name);
  if (it == sprites_.end() || it->second.sprite.get() != &sprite) return;
  // Asked before the back end's first frame: the atlas starts at the resolution that frame
  // will want.
  if (atlasGeneration_ != graphics.textureGeneration())
    ResetAtlas(graphics, std::clamp(graphics.MakeContext().pixelsPerUIUnit, 0.125f, 4.f));
  Rasterise(graphics, it->second);
}

void SpriteLibrary::Rasterise(Graphics& graphics, Entry& e) {
  Sprite& s = *e.sprite;
  if (!s.stale_) return;
  s.stale_ = false;
  const int maxSide = std::min(kMaxRasterSide, pageSide_ - 2 * kPagePadding);
  float w, h;
  if (e.fixedRaster) {
    w = 4;  // a few texels so filtering never reaches a neighbour
    h = 4;
  } else {
    const float k = atlasScale_ * std::max(0.01f, s.rasterScale) * e.boost;
    w = s.size.x * k;
    h = s.size.y * k;
    const float longest = std::max(w, h);
    if (longest > maxSide) {
      w *= maxSide / longest;
      h *= maxSide / longest;
    }
  }
  // Whole pixels, rounded up: the rasteriser scales the picture uniformly to fit and the part
  // it covers becomes the sprite's uv (see below).
  const int iw = std::max(1, static_cast<int>(std::ceil(w - 0.01f)));
  const int ih = std::max(1, static_cast<int>(std::ceil(h - 0.01f)));

  // Same size as last time (a procedural sprite replaced, a picture drawn again after the
  // textures were refreshed): the old slot takes it. Otherwise the old slot is left behind.
  if (e.slot.page >= 0 && (e.slot.w != iw || e.slot.h != ih)) {
    wastedArea_ += static_cast<std::int64_t>(e.slot.w + kPagePadding) * (e.slot.h + kPagePadding);
    e.slot = {};
  }
  if (e.slot.page < 0) {
    int x = 0, y = 0, page = -1;
    for (std::size_t p = 0; p < pages_.size() && page < 0; ++p)
      if (pages_[p].packer.Insert(iw, ih, x, y)) page = static_cast<int>(p);
    if (page < 0) {
      // Every page is full (pages of an earlier atlas were tried above: they keep their ids).
      // The smallest power of two from 1024 up that takes the picture, along each side.
      const auto fit = [&](int n) {
        int side = std::min(kSmallPageSize, pageSide_);
        while (side < pageSide_ && n + 2 * kPagePadding > side) side *= 2;
        return side;
      };
      const int pw = fit(iw), ph = fit(ih);
      pages_.push_back({graphics.NewTextureId(), pw, ph, AtlasPacker(pw, ph, kPagePadding)});
      if (pages_.back().packer.Insert(iw, ih, x, y)) page = static_cast<int>(pages_.size() - 1);
      Log::Debug("sprites: atlas page {} opened for '{}' ({} pictures so far)", pages_.size(), s.name, rasterised_);
    }
    if (page < 0) {
      // Cannot happen with the size cap above; keep the sprite harmless if it does.
      s.texture = 0;
      s.uv = {};
      s.rasterSize_ = {};
      return;
    }
    e.slot = {page, x, y, iw, ih};
  }
  Page& page = pages_[static_cast<std::size_t>(e.slot.page)];
  if (!page.cleared) {
    graphics.ClearTexture(page.texture, page.width, page.height);
    page.cleared = true;
  }
  page.used = true;

  // The picture with a one-pixel frame around it: its outermost rows and columns copied
  // outwards, so linear filtering at the picture's edge reads its own colour instead of the
  // neighbour's.
  const int bw = iw + 2, bh = ih + 2;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(bw) * bh, 0u);
  if (!e.file.empty()) {
    SDL_Surface* raw = nullptr;
    if (SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb")) {
      raw = IMG_LoadSizedSVG_RW(rw, iw, ih);
      SDL_RWclose(rw);
    }
    SDL_Surface* surface = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (!surface) {
      ++broken_;
      Log::WarnOnce("sprite-raster:" + e.file, "sprites: cannot rasterise " + e.file + ": " + SDL_GetError());
    } else {
      SDL_LockSurface(surface);
      const int cw = std::min(surface->w, iw), ch = std::min(surface->h, ih);
      for (int y = 0; y < ch; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y + 1) * bw + 1],
                    static_cast<const char*>(surface->pixels) + y * surface->pitch, static_cast<std::size_t>(cw) * 4);
      SDL_UnlockSurface(surface);
      SDL_FreeSurface(surface);
    }
  } else if (e.pixels) {
    const float pixel = 1.f / static_cast<float>(std::max(iw, ih));
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        const Vector2 uv{(x + 0.5f) / iw, (y + 0.5f) / ih};
        pixels[static_cast<std::size_t>(y + 1) * bw + x + 1] = PackArgb(e.pixels(uv, pixel));
      }
  }
  Extrude(pixels, bw, 1, 1, iw, ih);
  graphics.UpdateTexture(page.texture, e.slot.x - 1, e.slot.y - 1, bw, bh, pixels.data(), bw);

  // An SVG is scaled by min(w / natural w, h / natural h), so along one axis it may stop short
  // of the last pixel; the uv covers exactly the picture.
  float fw = static_cast<float>(iw), fh = static_cast<float>(ih);
  if (!e.file.empty() && s.size.x > 0 && s.size.y > 0) {
    const float k = std::min(fw / s.size.x, fh / s.size.y);
    fw = std::min(fw, s.size.x * k);
    fh = std::min(fh, s.size.y * k);
  }
  const float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
  s.texture = page.texture;
  s.uv = {static_cast<float>(e.slot.x) / pw, static_cast<float>(e.slot.y) / ph, fw / pw, fh / ph};
  s.rasterSize_ = {fw, fh};
  ++rasterised_;
}

}  // namespace engine

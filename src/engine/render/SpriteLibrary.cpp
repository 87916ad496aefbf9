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

constexpr int kPagePadding = 2;      // 1 px of extruded edge on each side of every picture
constexpr int kMaxPageSize = 2048;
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
  dirty_ = true;
  return &it->second;
}

void SpriteLibrary::RegisterBuiltIns() {
  Entry* white = Add("white");
  white->sprite->size = {1, 1};
  white->pixels = [](Vector2, float) { return Color::white(); };
  white->fixedRaster = true;
  white_ = white->sprite.get();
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

void SpriteLibrary::EnsureAtlas(Graphics& graphics, float pixelsPerUIUnit, bool allowRescale) {
  const float want = std::clamp(pixelsPerUIUnit, 0.125f, 4.f);
  const bool lost = atlasGeneration_ != graphics.textureGeneration();
  if (!dirty_ && !lost && ++framesSinceCheck_ >= 30) {
    framesSinceCheck_ = 0;
    // Pictures drawn much larger than rasterised get more pixels (never fewer, so a tween
    // that pops a button does not make the atlas flip back and forth).
    for (auto& [name, e] : sprites_) {
      Sprite& s = *e.sprite;
      if (!e.fixedRaster && s.drawScale > 1.5f && e.boost < 8.f &&
          std::max(s.pixelSize.x, s.pixelSize.y) * 2.f <= kMaxRasterSide) {
        while (s.drawScale > 1.5f && e.boost < 8.f) {
          e.boost *= 2.f;
          s.drawScale *= 0.5f;
        }
        dirty_ = true;
      }
      s.drawScale = 0;
    }
  }
  if (!dirty_ && !lost) {
    // Small changes keep the current pictures: a rebuild costs a rasterisation of all art.
    if (!allowRescale || std::fabs(want / atlasScale_ - 1.f) < 0.1f) return;
  }
  BuildAtlas(graphics, want);
}

void SpriteLibrary::BuildAtlas(Graphics& graphics, float scale) {
  struct Item {
    Entry* entry;
    int w, h;
    int page = -1, x = 0, y = 0;
  };
  std::vector<Item> items;
  items.reserve(sprites_.size());
  const int pageSide = std::min(kMaxPageSize, std::max(256, graphics.maxTextureSize()));
  const int maxSide = std::min(kMaxRasterSide, pageSide - 2 * kPagePadding);
  for (auto& [name, e] : sprites_) {
    const Sprite& s = *e.sprite;
    float w, h;
    if (e.fixedRaster) {
      w = 4;  // a few texels so filtering never reaches a neighbour
      h = 4;
    } else {
      const float k = scale * std::max(0.01f, s.rasterScale) * e.boost;
      w = s.size.x * k;
      h = s.size.y * k;
      const float longest = std::max(w, h);
      if (longest > maxSide) {
        w *= maxSide / longest;
        h *= maxSide / longest;
      }
    }
    // Whole pixels, rounded up: the rasteriser scales the picture uniformly to fit and the
    // part it covers becomes the sprite's uv (see below).
    items.push_back({&e, std::max(1, static_cast<int>(std::ceil(w - 0.01f))),
                     std::max(1, static_cast<int>(std::ceil(h - 0.01f)))});
  }
  // Tallest first packs shelves tightly; the name makes the layout reproducible.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.h != b.h) return a.h > b.h;
    return a.entry->sprite->name < b.entry->sprite->name;
  });
  std::vector<AtlasPacker> packers;
  for (Item& it : items) {
    for (std::size_t p = 0; p < packers.size() && it.page < 0; ++p)
      if (packers[p].Insert(it.w, it.h, it.x, it.y)) it.page = static_cast<int>(p);
    if (it.page < 0) {
      packers.emplace_back(pageSide, pageSide, kPagePadding);
      if (packers.back().Insert(it.w, it.h, it.x, it.y)) it.page = static_cast<int>(packers.size() - 1);
    }
  }

  broken_ = 0;
  std::vector<std::uint32_t> pixels;
  for (std::size_t p = 0; p < packers.size(); ++p) {
    const int pw = pageSide;
    const int ph = std::min(pageSide, packers[p].usedHeight() + kPagePadding);
    pixels.assign(static_cast<std::size_t>(pw) * ph, 0u);
    for (Item& it : items) {
      if (it.page != static_cast<int>(p)) continue;
      Entry& e = *it.entry;
      if (!e.file.empty()) {
        SDL_Surface* raw = nullptr;
        if (SDL_RWops* rw = SDL_RWFromFile(e.file.c_str(), "rb")) {
          raw = IMG_LoadSizedSVG_RW(rw, it.w, it.h);
          SDL_RWclose(rw);
        }
        SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!s) {
          ++broken_;
          Log::WarnOnce("sprite-raster:" + e.file, "sprites: cannot rasterise " + e.file + ": " + SDL_GetError());
        } else {
          SDL_LockSurface(s);
          const int cw = std::min(s->w, it.w), chh = std::min(s->h, it.h);
          for (int y = 0; y < chh; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(it.y + y) * pw + it.x],
                        static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(cw) * 4);
          SDL_UnlockSurface(s);
          SDL_FreeSurface(s);
        }
      } else if (e.pixels) {
        const float pixel = 1.f / static_cast<float>(std::max(it.w, it.h));
        for (int y = 0; y < it.h; ++y)
          for (int x = 0; x < it.w; ++x) {
            const Vector2 uv{(x + 0.5f) / it.w, (y + 0.5f) / it.h};
            pixels[static_cast<std::size_t>(it.y + y) * pw + it.x + x] = PackArgb(e.pixels(uv, pixel));
          }
      }
      Extrude(pixels, pw, it.x, it.y, it.w, it.h);
      Sprite& s = *e.sprite;
      // An SVG is scaled by min(w / natural w, h / natural h), so along one axis it may stop
      // short of the last pixel; the uv covers exactly the picture.
      float fw = static_cast<float>(it.w), fh = static_cast<float>(it.h);
      if (!e.file.empty() && s.size.x > 0 && s.size.y > 0) {
        const float k = std::min(fw / s.size.x, fh / s.size.y);
        fw = std::min(fw, s.size.x * k);
        fh = std::min(fh, s.size.y * k);
      }
      s.uv = {static_cast<float>(it.x) / pw, static_cast<float>(it.y) / ph, fw / pw, fh / ph};
      s.pixelSize = {fw, fh};
    }
    if (pages_.size() <= p) pages_.push_back(graphics.NewTextureId());
    graphics.UploadTexture(pages_[p], pw, ph, pixels.data(), pw);
    for (Item& it : items)
      if (it.page == static_cast<int>(p)) it.entry->sprite->texture = pages_[p];
  }
  for (Item& it : items)
    if (it.page < 0) {
      // Cannot happen with the size cap above; keep the sprite harmless if it does.
      it.entry->sprite->texture = 0;
      it.entry->sprite->uv = {};
    }
  atlasScale_ = scale;
  atlasGeneration_ = graphics.textureGeneration();
  dirty_ = false;
  framesSinceCheck_ = 0;
  for (auto& [name, e] : sprites_) e.sprite->drawScale = 0;
  Log::Debug("sprites: atlas of {} sprites on {} page(s) at scale {:.3f}", items.size(), packers.size(), scale);
}

}  // namespace engine

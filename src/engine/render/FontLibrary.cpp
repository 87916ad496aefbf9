/*
 * Measures text with font metrics taken at one reference size, and draws it with glyph pictures
 * rendered at the size seen on screen and packed into shared texture pages. The font files load at
 * first use. AppendLine decodes a string, fetches each picture through GetGlyph and adds quads to
 * the draw list; FlushUploads then sends changed page rows to the graphics back end. When the
 * pages are full, GetGlyph only asks for a reset, and BeginFrame carries it out before new quads
 * refer to the pages.
 */
#include "engine/render/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

// Reads one code point at `pos`, which must be below s.size(), and moves `pos` past it. Malformed
// input gives U+FFFD and moves one byte only, so loops always advance and decoding recovers at the
// next good byte: a string cut off after E2 82 gives two U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = byte(pos);
  if (c < 0x80) {
    ++pos;
    return c;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((c & 0xE0) == 0xC0) {
    extra = 1;
    cp = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    extra = 2;
    cp = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    extra = 3;
    cp = c & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // pos + extra is the index of the last byte needed, so this check must come before the loop
  // reads ahead.
  if (pos + static_cast<std::size_t>(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char n = byte(pos + static_cast<std::size_t>(i));
    if ((n & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (n & 0x3F);
  }
  // Overlong forms and surrogates are not text.
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  // kMin is indexed by the number of extra bytes: C0 80 has one and decodes to 0, below 0x80, so
  // it is refused.
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// One loaded font file with its cached measurements. The destructor body runs before the members
// go, so the reference font is closed while `bytes` still exists.
struct FontLibrary::Face {
  std::vector<unsigned char> bytes;  // the font file; TTF fonts read from it for their lifetime
  TTF_Font* reference = nullptr;  // kReferenceSize, unhinted: metrics only
  float ascent = 0, lineSkip = 0;  // reference pixels
  bool kerning = false;
  std::array<Metrics, 128> ascii{};
  std::unordered_map<char32_t, Metrics> others;
  // Keyed by the pair, previous code point in the upper 32 bits.
  std::unordered_map<std::uint64_t, float> kernCache;
  ~Face() {
    if (reference) TTF_CloseFont(reference);
  }
};

namespace {

// Reads a whole file; an empty one, a failed size query (-1) and a short read all count as
// failure. `out` may already be resized when a read fails.
bool ReadFile(const std::filesystem::path& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  auto size = in.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in);
}

// The bytes are not copied, so the vector must stay unchanged until the font is closed. The
// argument 1 hands the stream to SDL_ttf, which closes it with the font.
TTF_Font* OpenFromMemory(const std::vector<unsigned char>& bytes, int size) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  return TTF_OpenFontRW(rw, 1, size);
}

// Glyphs are white with coverage in alpha; the space around them is white too, only clear, so
// filtering at a glyph's edge (scaled or rotated text) fades it out instead of darkening it.
constexpr std::uint32_t kClearWhite = 0x00FFFFFFu;

// Such characters get no advance, no kerning and no picture, so a stray line break in a string
// takes no room.
bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

FontLibrary::FontLibrary(Graphics& graphics) : graphics_(graphics) {}

// The order matters: render fonts read from the bytes the faces own, so they close first, and
// every font must be closed before TTF_Quit.
FontLibrary::~FontLibrary() {
  for (auto& [key, font] : renderFonts_)
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
  renderFonts_.clear();
  regular_.reset();
  bold_.reset();
  if (ttfInit_) TTF_Quit();
}

std::string FontLibrary::fontFolder() const {
  if (const char* env = std::getenv("QUORVEL_FONT_DIR"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu";
}

// Runs once, on the first call that needs a font. The flag is set before any work, so a failure is
// logged once and later calls just report the outcome. A missing bold file is no failure: FaceFor
// then answers with the regular face.
bool FontLibrary::Load() const {
  if (loadTried_) return regular_ != nullptr;
  loadTried_ = true;
  // TTF_Init counts its callers; ours is balanced by the TTF_Quit in the destructor.
  if (TTF_Init() != 0) {
    Log::Error("fonts: TTF_Init failed: {}", TTF_GetError());
    return false;
  }
  // Set only after success, so the destructor never quits a library this object did not start.
  ttfInit_ = true;
  const std::filesystem::path folder = fontFolder();
  auto open = [&](const char* file) -> std::unique_ptr<Face> {
    auto face = std::make_unique<Face>();
    if (!ReadFile(folder / file, face->bytes)) {
      Log::Error("fonts: cannot read {}", (folder / file).string());
      return nullptr;
    }
    face->reference = OpenFromMemory(face->bytes, kReferenceSize);
    if (!face->reference) {
      Log::Error("fonts: cannot open {}: {}", (folder / file).string(), TTF_GetError());
      return nullptr;
    }
    // Hinting would fit the advances to this one pixel size, while they are scaled to every font
    // size.
    TTF_SetFontHinting(face->reference, TTF_HINTING_NONE);
    TTF_SetFontKerning(face->reference, 1);
    face->ascent = static_cast<float>(TTF_FontAscent(face->reference));
    face->lineSkip = static_cast<float>(TTF_FontLineSkip(face->reference));
    face->kerning = TTF_GetFontKerning(face->reference) != 0;
    return face;
  };
  regular_ = open("DejaVuSans.ttf");
  if (regular_) bold_ = open("DejaVuSans-Bold.ttf");
  return regular_ != nullptr;
}

bool FontLibrary::available() const { return Load(); }

FontLibrary::Face* FontLibrary::FaceFor(bool bold) const {
  if (!Load()) return nullptr;
  return bold && bold_ ? bold_.get() : regular_.get();
}

// Measuring and drawing both choose the substitute here, so the advance belongs to the picture
// shown.
char32_t FontLibrary::Displayable(Face& face, char32_t cp) const {
  if (TTF_GlyphIsProvided32(face.reference, cp)) return cp;
  if (TTF_GlyphIsProvided32(face.reference, 0xFFFD)) return 0xFFFD;
  return U'?';
}

// The advance in reference pixels, looked up once for each code point and face; callers scale it.
// ASCII uses a plain array, the rest a map. A failed lookup is remembered as 0.
float FontLibrary::ReferenceAdvance(Face& face, char32_t cp) const {
  Metrics* m;
  if (cp < 128) {
    m = &face.ascii[cp];
  } else {
    m = &face.others[cp];
  }
  if (!m->known) {
    m->known = true;
    int minx, maxx, miny, maxy, advance = 0;
    if (IsControl(cp))
      advance = 0;
    else if (TTF_GlyphMetrics32(face.reference, Displayable(face, cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
      advance = 0;
    m->advance = static_cast<float>(advance);
  }
  return m->advance;
}

// A `prev` of 0 marks the start of a line, where there is nothing to kern against.
float FontLibrary::Kerning(Face& face, char32_t prev, char32_t cp) const {
  if (!face.kerning || prev == 0 || IsControl(prev) || IsControl(cp)) return 0;
  // Order counts: A then V is 0x4100000056, and V then A is a different entry.
  std::uint64_t key = (static_cast<std::uint64_t>(prev) << 32) | cp;
  auto it = face.kernCache.find(key);
  if (it != face.kernCache.end()) return it->second;
  float k = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.reference, prev, cp));
  face.kernCache.emplace(key, k);
  return k;
}

// Adds up kerning and advances in reference pixels and scales once at the end. AppendLine moves
// its pen by the same figures, so the width agrees with the drawn line whatever glyph size is
// picked. The height is one line's, even for empty text.
Vector2 FontLibrary::Measure(std::string_view utf8, float fontSize, bool bold) const {
  Face* face = FaceFor(bold);
  if (!face) {
    // No font: a rough guess so layouts still get sizes.
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      DecodeUtf8(utf8, i);
      ++n;
    }
    // Ten code points at size 20 give 120 by 23.4.
    return {static_cast<float>(n) * 0.6f * fontSize, 1.17f * fontSize};
  }
  float width = 0;
  char32_t prev = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    width += Kerning(*face, prev, cp) + ReferenceAdvance(*face, cp);
    prev = cp;
  }
  const float k = fontSize / kReferenceSize;
  return {width * k, face->lineSkip * k};
}

// The regular face decides for bold text too, so mixed lines share one spacing.
float FontLibrary::LineHeight(float fontSize) const {
  Face* face = FaceFor(false);
  return face ? face->lineSkip * fontSize / kReferenceSize : 1.17f * fontSize;
}

float FontLibrary::Ascent(float fontSize) const {
  Face* face = FaceFor(false);
  return face ? face->ascent * fontSize / kReferenceSize : 0.93f * fontSize;
}

// Leaves kerning out, so adding these up over a string can differ from Measure.
float FontLibrary::Advance(char32_t codepoint, float fontSize, bool bold) const {
  Face* face = FaceFor(bold);
  if (!face) return 0.6f * fontSize;
  return ReferenceAdvance(*face, codepoint) * fontSize / kReferenceSize;
}

// Rounds to a limited set of sizes so that slowly scaling text does not fill the pages with
// near-equal glyphs. Steps are 1 up to 48, 4 up to 96 and 8 up to 256: 50 gives 52, 101 gives 104,
// 300 gives 256. AppendLine scales the quads to make up the difference.
int FontLibrary::QuantisePixelSize(float pixels) {
  // Written this way round so that a NaN gives 0 as well.
  if (!(pixels > 0)) return 0;
  int p = static_cast<int>(std::lround(pixels));
  if (p < 4) return 4;
  if (p <= 48) return p;
  if (p <= 96) return (p + 2) / 4 * 4;
  if (p <= 256) return (p + 4) / 8 * 8;
  return 256;
}

void* FontLibrary::RenderFont(bool bold, int pixelSize) {
  // Bold takes bit 16; quantised sizes end at 256 and stay below it.
  std::uint32_t key = (bold ? 0x10000u : 0u) | static_cast<std::uint32_t>(pixelSize);
  auto it = renderFonts_.find(key);
  if (it != renderFonts_.end()) return it->second;
  Face* face = FaceFor(bold);
  TTF_Font* font = face ? OpenFromMemory(face->bytes, pixelSize) : nullptr;
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null is stored too, so a size that cannot be opened is not tried again for every glyph.
  renderFonts_.emplace(key, font);
  return font;
}

// Empties the pages but keeps them and their texture ids. Glyph pointers handed out earlier become
// invalid, and whole pages are marked dirty so old pictures are overwritten at the next upload.
void FontLibrary::ResetGlyphs() {
  glyphs_.clear();
  for (auto& page : pages_) {
    page->packer.Reset();
    std::fill(page->pixels.begin(), page->pixels.end(), kClearWhite);
    page->dirtyTop = 0;
    page->dirtyBottom = kPageSize;
  }
}

// Belongs before the frame's first AppendLine: quads already in a draw list hold positions on the
// pages that a reset would give to other glyphs.
void FontLibrary::BeginFrame() {
  if (resetPending_) {
    resetPending_ = false;
    ResetGlyphs();
  }
}

// Belongs after the frame's text is appended and before it is drawn, or new glyphs would be
// missing from the textures. When no pixels are wanted, the dirty rows stay marked.
void FontLibrary::FlushUploads() {
  if (!graphics_.wantsPixels()) return;
  const std::uint64_t generation = graphics_.textureGeneration();
  for (auto& page : pages_) {
    if (page->generation != generation) {
      // New page, or a new back end that lost the old textures: the whole page goes up.
      if (graphics_.UploadTexture(page->texture, kPageSize, kPageSize, page->pixels.data(), kPageSize))
        page->generation = generation;
    } else if (page->dirtyTop < page->dirtyBottom) {
      graphics_.UpdateTexture(page->texture, 0, page->dirtyTop, kPageSize, page->dirtyBottom - page->dirtyTop,
                              page->pixels.data() + static_cast<std::size_t>(page->dirtyTop) * kPageSize, kPageSize);
    }
    // An empty range, top below bottom, from which the min and max in GetGlyph grow. A failed full
    // upload leaves the generation unequal, so the whole page is tried again.
    page->dirtyTop = kPageSize;
    page->dirtyBottom = 0;
  }
}

// Finds or renders one glyph. Null means the pages have no room this frame; a code point without a
// picture still gets a cached entry, so it is not rendered again. The pointer holds until the next
// ResetGlyphs.
const FontLibrary::Glyph* FontLibrary::GetGlyph(bool bold, int pixelSize, char32_t cp) {
  const std::uint64_t key = (static_cast<std::uint64_t>(bold) << 63) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                            static_cast<std::uint64_t>(cp);
  // Looked up before the reset check, so glyphs already on a page go on being drawn while a reset
  // is pending.
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return &it->second;
  if (resetPending_) return nullptr;  // the pages are full until the next frame starts over

  Glyph g;
  auto* font = static_cast<TTF_Font*>(RenderFont(bold, pixelSize));
  Face* face = FaceFor(bold);
  if (!font || !face || IsControl(cp) || cp == U' ') return &glyphs_.emplace(key, g).first->second;
  const char32_t shown = Displayable(*face, cp);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  TTF_GlyphMetrics32(font, shown, &minx, &maxx, &miny, &maxy, &advance);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, shown, SDL_Color{255, 255, 255, 255});
  SDL_Surface* s = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (!s) return &glyphs_.emplace(key, g).first->second;

  // The rendered picture spans the whole line box: its left edge sits at min(0, minx) from the
  // pen and its top at the font's ascent above the baseline. Keep only the inked part.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, because a surface may pad them beyond its width.
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  }
  // x1 is still -1 when no pixel had any alpha; the glyph is then cached without a picture.
  if (x1 >= 0) {
    // Both bounds are inclusive: ink in columns 3 to 9 is 7 wide and takes 9 on the page.
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Room for the glyph and one clear pixel around it, so linear filtering fades to nothing.
    const int bw = w + 2, bh = h + 2;
    Page* page = nullptr;
    int px = 0, py = 0;
    for (auto& p : pages_)
      if (p->packer.Insert(bw, bh, px, py)) {
        page = p.get();
        break;
      }
    if (!page && static_cast<int>(pages_.size()) < kMaxPages) {
      auto p = std::make_unique<Page>();
      p->texture = graphics_.NewTextureId();
      p->pixels.assign(static_cast<std::size_t>(kPageSize) * kPageSize, kClearWhite);
      if (p->packer.Insert(bw, bh, px, py)) page = p.get();
      pages_.push_back(std::move(p));
    }
    if (!page) {
      // Every page is full: draw without this glyph now and start over next frame.
      resetPending_ = true;
      // Nothing is cached on this path, so the glyph is rendered again once the pages are empty.
      SDL_UnlockSurface(s);
      SDL_FreeSurface(s);
      return nullptr;
    }
    for (int y = 0; y < h; ++y) {
      const auto* src =
          reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + (y0 + y) * s->pitch) + x0;
      // The +1 in each direction skips the clear border.
      std::uint32_t* dst = page->pixels.data() + static_cast<std::size_t>(py + 1 + y) * kPageSize + (px + 1);
      std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
    }
    // The border rows count as changed too; the bottom is exclusive.
    page->dirtyTop = std::min(page->dirtyTop, py);
    page->dirtyBottom = std::max(page->dirtyBottom, py + bh);
    // Half a texel of the clear border is sampled at the quad edges: include it so nothing of
    // the ink is cut, and place the quad half a pixel out to match.
    g.texture = page->texture;
    // With px 10 and w 7 the ink covers texels 11 to 18, and this span runs from 10.5 to 18.5.
    g.uv = {(px + 0.5f) / kPageSize, (py + 0.5f) / kPageSize, (w + 1.f) / kPageSize, (h + 1.f) / kPageSize};
    g.left = static_cast<std::int16_t>(x0 + std::min(0, minx));
    // Negative above the baseline: ascent 15 with the first inked row at 4 gives -11.
    g.top = static_cast<std::int16_t>(y0 - TTF_FontAscent(font));
    g.width = static_cast<std::int16_t>(w);
    g.height = static_cast<std::int16_t>(h);
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return &glyphs_.emplace(key, g).first->second;
}

// Draws one line with its baseline starting at `pen`, in layout units. The pen moves by reference
// advances, not those of the rendered size, so spacing stays the same at every zoom.
void FontLibrary::AppendLine(DrawList& list, DrawKey key, std::string_view utf8, float fontSize, bool bold,
                             Color32 color, const Matrix2D& toPixels, Vector2 pen, const Rect* clip) {
  if (utf8.empty() || !(fontSize > 0)) return;
  Face* face = FaceFor(bold);
  if (!face) return;
  // Pixels per layout unit along the text's vertical axis decide the glyph size.
  const Vector2 up = toPixels.ApplyVector({0, 1});
  const float pixelsPerUnit = up.magnitude();
  const float pixelSize = fontSize * pixelsPerUnit;
  if (pixelSize < 1.f) return;  // smaller than a pixel: nothing readable to draw
  const int q = QuantisePixelSize(pixelSize);
  // 50 px uses size 52 with k about 0.96, close enough to count as upright; 400 px uses 256 with k
  // about 1.56 and goes through the matrix.
  const float k = pixelSize / static_cast<float>(q);  // quad scale, near 1 below 256 px
  const float refToLayout = fontSize / kReferenceSize;
  // Upright text (layout y up, pixels y down, no rotation): glyphs go on whole pixels.
  const bool upright = std::fabs(toPixels.b) < 1e-4f && std::fabs(toPixels.c) < 1e-4f && toPixels.a > 0 &&
                       toPixels.d < 0 && std::fabs(k - 1.f) < 0.04f;
  const Vector2 basePx = toPixels.Apply(pen);
  // Rounded once for the line, so its glyphs share one pixel row instead of jittering.
  const float baselineY = std::round(basePx.y);

  TextureId current = static_cast<TextureId>(-1);
  float penX = 0;  // layout units from the pen
  char32_t prev = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = DecodeUtf8(utf8, i);
    penX += Kerning(*face, prev, cp) * refToLayout;
    prev = cp;
    const Glyph* g = GetGlyph(bold, q, cp);
    if (g && g->width > 0) {
      // A line whose glyphs lie on several pages is split into commands at each change; a line of
      // spaces starts none.
      if (g->texture != current) {
        list.Begin(key, g->texture, clip);
        current = g->texture;
      }
      const float gw = (g->width + 1.f) * k, gh = (g->height + 1.f) * k;
      const float ox = (g->left - 0.5f) * k, oy = (g->top - 0.5f) * k;  // pixels from pen, y down
      const Vector2 uv0{g->uv.x, g->uv.y}, uv1{g->uv.x + g->uv.w, g->uv.y + g->uv.h};
      Vector2 tl, tr, br, bl;
      Vector2 t0 = uv0, t1 = uv1;
      if (upright) {
        // Texel for pixel: the inked texels exactly, on whole pixels.
        const float x = std::round(basePx.x + penX * toPixels.a) + g->left;
        const float y = baselineY + g->top;
        const float w = g->width, h = g->height;
        const float texel = 1.f / kPageSize;
        // uv0 lies half a texel inside the border, so another half reaches the first inked texel:
        // 10.5 becomes 11.
        t0 = {uv0.x + 0.5f * texel, uv0.y + 0.5f * texel};
        t1 = {t0.x + w * texel, t0.y + h * texel};
        tl = {x, y};
        tr = {x + w, y};
        br = {x + w, y + h};
        bl = {x, y + h};
      } else {
        // Back to layout units (y up) and through the matrix.
        const float s = 1.f / pixelsPerUnit;
        // oy counts pixels downwards and layout y runs up, hence the minus: -11.5 at 2 pixels per
        // unit lifts the top 5.75 above the pen.
        const float lx = pen.x + penX + ox * s, ty = pen.y - oy * s;
        tl = toPixels.Apply({lx, ty});
        tr = toPixels.Apply({lx + gw * s, ty});
        br = toPixels.Apply({lx + gw * s, ty - gh * s});
        bl = toPixels.Apply({lx, ty - gh * s});
      }
      list.AddQuad({tl, color, t0}, {tr, color, {t1.x, t0.y}}, {br, color, t1}, {bl, color, {t0.x, t1.y}});
    }
    // Added even when nothing was drawn, so spaces and glyphs that found no room keep their place.
    penX += ReferenceAdvance(*face, cp) * refToLayout;
  }
}

}  // namespace engine

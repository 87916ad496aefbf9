#include "engine/render/Graphics.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

static_assert(sizeof(DrawVertex) == 20, "DrawVertex is handed to SDL_RenderGeometryRaw as is");
static_assert(offsetof(DrawVertex, color) == 8 && offsetof(DrawVertex, uv) == 12);
static_assert(sizeof(Color32) == sizeof(SDL_Color));

struct Graphics::Backend {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;  // offscreen target
  std::vector<SDL_Texture*> textures;  // by TextureId; [0] stays null (untextured)
  int maxTexture = 0;
  bool software = false;  // SDL's software renderer (offscreen, or no GPU)
  int width = 0, height = 0;  // current target size
  int stableFrames = 0;  // frames the target kept its size

  ~Backend() {
    for (SDL_Texture* t : textures)
      if (t) SDL_DestroyTexture(t);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  SDL_Texture* Texture(TextureId id) const { return id < textures.size() ? textures[id] : nullptr; }
};

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Graphics::Graphics(Runtime& rt) : rt_(rt), fonts_(std::make_unique<FontLibrary>(*this)) {
  list_.Reserve(4096, 256);
  runIndices_.reserve(8192);
}

Graphics::~Graphics() {
  // Glyph pages and their fonts go before the renderer that holds their textures.
  fonts_.reset();
  ReleaseBackend();
}

Fonts& Graphics::fonts() { return *fonts_; }

// ---- back ends ----------------------------------------------------------------------------

void Graphics::ReleaseBackend() {
  be_.reset();
  backend_ = GraphicsBackend::None;
  hasFrame_ = false;
  ++textureGeneration_;
}

bool Graphics::AttachWindow(void* sdlWindow) {
  auto* window = static_cast<SDL_Window*>(sdlWindow);
  if (!window) return false;
  // Presenting in step with the display where the driver offers it; the main loop's frame-rate
  // cap paces the frames where it does not (and on displays faster than the cap).
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) {
    Log::Warn("graphics: no accelerated renderer ({}); using software", SDL_GetError());
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    Log::Error("graphics: cannot create a renderer: {}", SDL_GetError());
    return false;
  }
  ReleaseBackend();
  be_ = std::make_unique<Backend>();
  be_->window = window;
  be_->renderer = renderer;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    be_->maxTexture = std::min(info.max_texture_width, info.max_texture_height);
    be_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::Info("graphics: renderer {} ({}x{} max texture{})", info.name, info.max_texture_width, info.max_texture_height,
              (info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", in step with the display" : "");
  }
  SDL_GetRendererOutputSize(renderer, &be_->width, &be_->height);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window, &ww, &wh);
  rt_.SetScreenSize(ww, wh);  // screen points (input, cameras) are in window coordinates
  backend_ = GraphicsBackend::Window;
  stats_.frames = 0;
  return true;
}

bool Graphics::UseOffscreen(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  rt_.SetScreenSize(width, height);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error("graphics: cannot make a {}x{} offscreen surface: {}", width, height, SDL_GetError());
    return false;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    Log::Error("graphics: cannot make a software renderer: {}", SDL_GetError());
    SDL_FreeSurface(surface);
    return false;
  }
  ReleaseBackend();
  be_ = std::make_unique<Backend>();
  be_->surface = surface;
  be_->renderer = renderer;
  be_->width = width;
  be_->height = height;
  be_->software = true;
  backend_ = GraphicsBackend::Offscreen;
  stats_.frames = 0;
  return true;
}

void Graphics::Detach() { ReleaseBackend(); }

Vector2 Graphics::targetSize() const {
  if (be_) return {static_cast<float>(be_->width), static_cast<float>(be_->height)};
  return {static_cast<float>(rt_.screenWidth()), static_cast<float>(rt_.screenHeight())};
}

int Graphics::maxTextureSize() const {
  if (!be_) return 0;
  return be_->maxTexture > 0 ? be_->maxTexture : 16384;
}

void Graphics::MatchTargetToScreen() {
  int w = be_->width, h = be_->height;
  if (backend_ == GraphicsBackend::Window) {
    SDL_GetRendererOutputSize(be_->renderer, &w, &h);
  } else if (backend_ == GraphicsBackend::Offscreen) {
    w = rt_.screenWidth();
    h = rt_.screenHeight();
    if (w != be_->width || h != be_->height) {
      // The offscreen picture follows the screen size: a new surface and renderer. The
      // textures die with the old renderer; their owners remake them this frame.
      if (!UseOffscreen(w, h)) return;
    }
  }
  if (w != be_->width || h != be_->height) {
    be_->width = w;
    be_->height = h;
    be_->stableFrames = 0;
  } else {
    ++be_->stableFrames;
  }
}

// ---- textures -------------------------------------------------------------------------------

TextureId Graphics::NewTextureId() { return nextTexture_++; }

bool Graphics::ClearTexture(TextureId id, int width, int height) {
  if (!be_ || id == 0 || width <= 0 || height <= 0) return false;
  // A band at a time: a whole page of zeros would be 16 MB held for one call.
  constexpr int kBand = 64;
  const std::vector<std::uint32_t> zeros(static_cast<std::size_t>(width) * std::min(kBand, height), 0u);
  if (!UploadTexture(id, width, height, nullptr, width)) return false;
  for (int y = 0; y < height; y += kBand)
    if (!UpdateTexture(id, 0, y, width, std::min(kBand, height - y), zeros.data(), width)) return false;
  return true;
}

bool Graphics::UploadTexture(TextureId id, int width, int height, const std::uint32_t* pixels, int pitchPixels) {
  if (!be_ || id == 0 || width <= 0 || height <= 0) return false;
  if (be_->textures.size() <= id) be_->textures.resize(id + 1, nullptr);
  SDL_Texture*& tex = be_->textures[id];
  int tw = 0, th = 0;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (!tex || tw != width || th != height) {
    if (tex) SDL_DestroyTexture(tex);
    tex = SDL_CreateTexture(be_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) {
      Log::Error("graphics: cannot create a {}x{} texture: {}", width, height, SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  if (pixels && SDL_UpdateTexture(tex, nullptr, pixels, pitchPixels * 4) != 0) {
    Log::Error("graphics: texture upload failed: {}", SDL_GetError());
    return false;
  }
  return true;
}

bool Graphics::UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint32_t* pixels,
                             int pitchPixels) {
  if (!be_) return false;
  SDL_Texture* tex = be_->Texture(id);
  if (!tex || width <= 0 || height <= 0) return false;
  SDL_Rect r{x, y, width, height};
  return SDL_UpdateTexture(tex, &r, pixels, pitchPixels * 4) == 0;
}

// ---- registries -----------------------------------------------------------------------------

void Graphics::RegisterRenderer(Renderer* r) {
  r->graphicsSlot_ = renderers_.size();
  renderers_.push_back({Ref<Renderer>(r)});
}

void Graphics::UnregisterRenderer(Renderer* r) {
  std::size_t slot = r->graphicsSlot_;
  if (slot < renderers_.size() && renderers_[slot].ref.id() == r->instanceId()) {
    renderers_[slot].ref.Reset();
    renderersDirty_ = true;
    // Headless runs never collect, so the list is also tidied here once it is mostly holes
    // (arrows with trails come and go for hours in a soak run).
    if (++deadRenderers_ > 64 && deadRenderers_ * 2 > renderers_.size() && !collecting_) CompactRenderers();
  }
}

void Graphics::CompactRenderers() {
  // Keep registration order: it is the draw order of renderers with equal layer and order.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < renderers_.size(); ++i) {
    Renderer* r = renderers_[i].ref.get();
    if (!r) continue;
    r->graphicsSlot_ = keep;
    renderers_[keep++] = renderers_[i];
  }
  renderers_.resize(keep);
  renderersDirty_ = false;
  deadRenderers_ = 0;
}

void Graphics::RegisterCamera(Camera* c) { cameras_.emplace_back(c); }

void Graphics::UnregisterCamera(Camera* c) {
  for (auto it = cameras_.begin(); it != cameras_.end(); ++it)
    if (it->id() == c->instanceId()) {
      cameras_.erase(it);
      return;
    }
}

Camera* Graphics::mainCamera() const {
  Camera* first = nullptr;
  for (const Ref<Camera>& ref : cameras_) {
    Camera* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// ---- hooks ----------------------------------------------------------------------------------

ListenerId Graphics::AddDrawHook(DrawHook hook) { return hooks_.Subscribe(std::move(hook)); }

ListenerId Graphics::AddDrawHook(const Object* owner, DrawHook hook) {
  return hooks_.Subscribe(owner, std::move(hook));
}

void Graphics::RemoveDrawHook(ListenerId id) { hooks_.Unsubscribe(id); }

// ---- frame ----------------------------------------------------------------------------------

RenderContext Graphics::MakeContext() const {
  RenderContext ctx;
  ctx.targetSize = targetSize();
  const float w = ctx.targetSize.x, h = std::max(1.f, ctx.targetSize.y);
  ctx.uiSize = {kUIVirtualHeight * w / h, kUIVirtualHeight};
  ctx.pixelsPerUIUnit = h / kUIVirtualHeight;
  ctx.uiToPixels = {ctx.pixelsPerUIUnit, 0, 0, -ctx.pixelsPerUIUnit, w * 0.5f, h * 0.5f};
  Camera* cam = mainCamera();
  const float ortho = cam ? Camera::ViewOrthographicSize(cam->orthographicSize, cam->minimumAspect, w / h)
                          : Camera::kDefaultOrthographicSize;
  const Vector3 centre = cam ? cam->transform().position() : Vector3{};
  ctx.pixelsPerWorldUnit = h / (2.f * std::max(1e-4f, ortho));
  const float k = ctx.pixelsPerWorldUnit;
  ctx.worldToPixels = {k, 0, 0, -k, w * 0.5f - centre.x * k, h * 0.5f + centre.y * k};
  ctx.sprites = &rt_.sprites();
  ctx.fonts = fonts_.get();
  return ctx;
}

Vector2 Graphics::ScreenToUIPoint(Vector2 screen) const {
  const float w = static_cast<float>(rt_.screenWidth()), h = static_cast<float>(std::max(1, rt_.screenHeight()));
  const float k = kUIVirtualHeight / h;
  return {(screen.x - w * 0.5f) * k, (screen.y - h * 0.5f) * k};
}

Vector2 Graphics::UIToScreenPoint(Vector2 ui) const {
  const float w = static_cast<float>(rt_.screenWidth()), h = static_cast<float>(std::max(1, rt_.screenHeight()));
  const float k = h / kUIVirtualHeight;
  return {ui.x * k + w * 0.5f, ui.y * k + h * 0.5f};
}

void Graphics::Collect(const RenderContext& ctx) {
  list_.Clear();
  if (renderersDirty_) CompactRenderers();
  collecting_ = true;
  int drawn = 0;
  // Index loop: a Draw may create renderers (they join next frame's list at the end).
  const std::size_t n = renderers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Renderer* r = renderers_[i].ref.get();
    if (!r || r->drawnByUI || !r->isActiveAndEnabled() || r->destroyRequested()) continue;
    r->Draw(list_, ctx);
    ++drawn;
  }
  hooks_.Invoke(list_, ctx);
  collecting_ = false;
  stats_.renderers = drawn;
}

void Graphics::Execute() {
  SDL_Renderer* ren = be_->renderer;
  auto& cmds = list_.commands();
  std::sort(cmds.begin(), cmds.end(), [](const DrawCommand& a, const DrawCommand& b) { return a.key < b.key; });

  Color bg = clearColor_;
  if (Camera* cam = mainCamera()) bg = cam->backgroundColor;
  const Color32 c = Color32::From(bg);
  SDL_RenderSetClipRect(ren, nullptr);
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(ren, c.r, c.g, c.b, 255);
  SDL_RenderClear(ren);
  SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);

  // A window's screenshot runs this again on the same list: drop the last pass's split triangles.
  auto& verts = list_.mutableVertices();
  if (verts.size() > collectedVertices_) verts.resize(collectedVertices_);
  const auto& idx = list_.indices();
  stats_.commands = static_cast<int>(cmds.size());
  stats_.vertices = static_cast<int>(verts.size());
  stats_.indices = static_cast<int>(idx.size());
  stats_.geometryCalls = 0;
  stats_.clippedRuns = 0;
  if (verts.empty()) return;

  const int stride = static_cast<int>(sizeof(DrawVertex));
  const auto sameClip = [](const DrawCommand& a, const DrawCommand& b) {
    return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
  };

  bool clipOn = false;
  for (std::size_t i = 0; i < cmds.size();) {
    // A run: neighbours with the same texture and clip become one geometry call.
    std::size_t j = i;
    runIndices_.clear();
    SDL_Texture* tex = be_->Texture(cmds[i].texture);
    int texW = 0, texH = 0;
    if (tex && be_->software) SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
    while (j < cmds.size() && cmds[j].texture == cmds[i].texture && sameClip(cmds[j], cmds[i])) {
      const DrawCommand& d = cmds[j];
      if (texW > 0)
        AppendSoftwareTriangles(d, texW, texH);
      else
        runIndices_.insert(runIndices_.end(), idx.begin() + d.firstIndex, idx.begin() + d.firstIndex + d.indexCount);
      ++j;
    }
    const DrawCommand& head = cmds[i];
    i = j;
    if (runIndices_.empty()) continue;
    if (head.clipped) {
      SDL_Rect r{static_cast<int>(std::floor(head.clip.x)), static_cast<int>(std::floor(head.clip.y)),
                 static_cast<int>(std::ceil(head.clip.x + head.clip.w) - std::floor(head.clip.x)),
                 static_cast<int>(std::ceil(head.clip.y + head.clip.h) - std::floor(head.clip.y))};
      if (r.w <= 0 || r.h <= 0) continue;  // clipped away entirely
      SDL_RenderSetClipRect(ren, &r);
      clipOn = true;
      ++stats_.clippedRuns;
    } else if (clipOn) {
      SDL_RenderSetClipRect(ren, nullptr);
      clipOn = false;
    }
    if (be_->software) SnapUprightQuads();
    // Taken here: splitting triangles may have moved the vertices.
    const float* xy = &verts[0].position.x;
    const auto* col = reinterpret_cast<const SDL_Color*>(&verts[0].color);
    const float* uv = &verts[0].uv.x;
    SDL_RenderGeometryRaw(ren, tex, xy, stride, col, stride, uv, stride, static_cast<int>(verts.size()),
                          runIndices_.data(), static_cast<int>(runIndices_.size()), 4);
    ++stats_.geometryCalls;
  }
  if (clipOn) SDL_RenderSetClipRect(ren, nullptr);
}

namespace {

// The software renderer maps a texture onto a triangle with 32-bit products of its fixed-point
// area (4 x twice the area in pixels) and the texel coordinates of its last vertex. Past 2^31
// they wrap and the triangle shows some other part of the page: a 512-pixel picture drawn
// rotated at 700 pixels on a 2048 page already does. Half of that leaves room for the
// truncation of the corners to whole pixels.
constexpr double kSoftwareTriangleLimit = 1u << 30;
constexpr int kMaxSplit = 16;  // pieces per triangle side; an absurdly large triangle stays bounded

bool IsUprightPair(const std::vector<DrawVertex>& v, const std::uint32_t* i) {
  // The pair (a, b, c), (a, c, d) around a rectangle of one colour: the software renderer copies
  // it as a rectangle, not as triangles.
  if (i[3] != i[0] || i[4] != i[2]) return false;
  const DrawVertex &p = v[i[0]], &q = v[i[1]], &r = v[i[2]], &s = v[i[5]];
  if (!(p.color == q.color && p.color == r.color && p.color == s.color)) return false;
  return (p.position.y == q.position.y && q.position.x == r.position.x && r.position.y == s.position.y &&
          s.position.x == p.position.x) ||
         (p.position.x == q.position.x && q.position.y == r.position.y && r.position.x == s.position.x &&
          s.position.y == p.position.y);
}

// a + (b - a) * tb + (c - a) * tc, for position, colour and uv.
DrawVertex Blend(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, float tb, float tc) {
  const auto mix = [&](float x, float y, float z) { return x + (y - x) * tb + (z - x) * tc; };
  const auto mix8 = [&](std::uint8_t x, std::uint8_t y, std::uint8_t z) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(mix(x, y, z)), 0l, 255l));
  };
  return {{mix(a.position.x, b.position.x, c.position.x), mix(a.position.y, b.position.y, c.position.y)},
          {mix8(a.color.r, b.color.r, c.color.r), mix8(a.color.g, b.color.g, c.color.g),
           mix8(a.color.b, b.color.b, c.color.b), mix8(a.color.a, b.color.a, c.color.a)},
          {mix(a.uv.x, b.uv.x, c.uv.x), mix(a.uv.y, b.uv.y, c.uv.y)}};
}

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) { return Blend(a, b, a, t, 0); }

}  // namespace

void Graphics::AppendSoftwareTriangles(const DrawCommand& d, int texW, int texH) {
  auto& v = list_.mutableVertices();
  const std::uint32_t* idx = list_.indices().data() + d.firstIndex;
  const std::uint32_t count = d.indexCount - d.indexCount % 3;
  // One split count for the whole command, so that the triangles of one picture (a quad's two
  // halves, a nine-slice's cells) cut their shared edges at the same points: no cracks.
  int split = 1;
  for (std::uint32_t t = 0; t < count; t += 3) {
    const std::uint32_t* i = idx + t;
    if (t + 6 <= count && IsUprightPair(v, i)) {
      t += 3;
      continue;
    }
    const DrawVertex &a = v[i[0]], &b = v[i[1]], &c = v[i[2]];
    const double cross = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                   static_cast<double>(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 0;
    for (const DrawVertex* p : {&a, &b, &c})
      texel = std::max({texel, std::fabs(double{p->uv.x}) * texW, std::fabs(double{p->uv.y}) * texH});
    const double load = 4.0 * cross * (texel + 1.0);
    if (load > kSoftwareTriangleLimit)
      split =
          std::max(split, std::min(kMaxSplit, static_cast<int>(std::ceil(std::sqrt(load / kSoftwareTriangleLimit)))));
  }
  if (split == 1) {
    runIndices_.insert(runIndices_.end(), idx, idx + d.indexCount);
    return;
  }
  const int n = split;
  for (std::uint32_t t = 0; t < count; t += 3) {
    const std::uint32_t* i = idx + t;
    if (t + 6 <= count && IsUprightPair(v, i)) {
      runIndices_.insert(runIndices_.end(), i, i + 6);
      t += 3;
      continue;
    }
    const std::uint32_t ia = i[0], ib = i[1], ic = i[2];
    // A point k/n of the way along an edge, always measured from the vertex with the lower
    // index: the neighbour sharing the edge computes the very same point.
    const auto edge = [&](std::uint32_t p, std::uint32_t q, int k) {
      if (p > q) {
        std::swap(p, q);
        k = n - k;
      }
      if (k == 0) return v[p];
      if (k == n) return v[q];
      return Lerp(v[p], v[q], static_cast<float>(k) / n);
    };
    // Grid point (s, r): s/n of the way towards b and r/n towards c.
    const auto point = [&](int s, int r) {
      if (r == 0) return edge(ia, ib, s);
      if (s == 0) return edge(ia, ic, r);
      if (s + r == n) return edge(ib, ic, r);
      return Blend(v[ia], v[ib], v[ic], static_cast<float>(s) / n, static_cast<float>(r) / n);
    };
    const auto base = static_cast<std::uint32_t>(v.size());
    // Row r holds n - r + 1 points.
    const auto at = [&](int s, int r) { return base + static_cast<std::uint32_t>(r * (n + 1) - r * (r - 1) / 2 + s); };
    for (int r = 0; r <= n; ++r)
      for (int s = 0; s + r <= n; ++s) v.push_back(point(s, r));
    for (int r = 0; r < n; ++r)
      for (int s = 0; s + r < n; ++s) {
        runIndices_.insert(runIndices_.end(), {at(s, r), at(s + 1, r), at(s, r + 1)});
        // Starts at another corner, so the snapping of upright pairs never takes it for one.
        if (s + r + 1 < n) runIndices_.insert(runIndices_.end(), {at(s + 1, r), at(s + 1, r + 1), at(s, r + 1)});
      }
  }
}

void Graphics::SnapUprightQuads() {
  // SDL's software renderer draws two triangles that form an upright rectangle of one colour as
  // a rectangle copy, cutting its corners to whole pixels; neighbouring pictures whose shared
  // edge falls between pixels then open a seam. Putting such rectangles on whole pixels first
  // keeps shared edges shared. (Its triangle path is no better: it maps textures a texel short.)
  auto& v = list_.mutableVertices();
  for (std::size_t t = 0; t + 6 <= runIndices_.size(); t += 3) {
    const std::uint32_t* i = &runIndices_[t];
    if (!IsUprightPair(v, i)) continue;
    for (std::uint32_t k : {i[0], i[1], i[2], i[5]}) {
      v[k].position.x = std::round(v[k].position.x);
      v[k].position.y = std::round(v[k].position.y);
    }
    t += 3;
  }
}

void Graphics::Render() {
  if (!be_) return;
  if (drawOnlyWhenCaptured_ && pendingShots_.empty()) return;
  MatchTargetToScreen();
  if (!be_ || be_->width <= 0 || be_->height <= 0) return;  // e.g. a minimised window
  const RenderContext ctx = MakeContext();
  // The atlas follows the resolution, but not while a window is being dragged to a new size.
  const bool settle = backend_ == GraphicsBackend::Offscreen || be_->stableFrames >= 10;
  rt_.sprites().EnsureAtlas(*this, ctx.pixelsPerUIUnit, settle);
  fonts_->BeginFrame();
  if (drawOnlyWhenCaptured_) {
    Collect(ctx);
    fonts_->FlushUploads();
    rt_.sprites().EnsureAtlas(*this, ctx.pixelsPerUIUnit, settle, true);
    fonts_->BeginFrame();
  }
  Collect(ctx);
  collectedVertices_ = list_.vertices().size();
  fonts_->FlushUploads();
  Execute();
  // The software renderer queues its commands; the picture must be complete before a
  // screenshot or a pixel read looks at it.
  SDL_RenderFlush(be_->renderer);
  hasFrame_ = true;
  ++stats_.frames;
  if (!pendingShots_.empty()) {
    for (const std::string& path : pendingShots_) SaveTarget(path);
    pendingShots_.clear();
  }
  if (backend_ == GraphicsBackend::Window) SDL_RenderPresent(be_->renderer);
}

// ---- pictures -------------------------------------------------------------------------------

std::string Graphics::ResolvePath(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_relative() && !rt_.dataDir().empty()) p = std::filesystem::path(rt_.dataDir()) / p;
  return p.string();
}

void Graphics::RequestScreenshot(std::string path) {
  if (!wantsPixels()) {
    // Dropped rather than kept: a back end attached later must not write old requests.
    Log::WarnOnce("screenshot-no-backend", "screenshot requested but nothing is rendered (no graphics back end)");
    return;
  }
  pendingShots_.push_back(std::move(path));
}

bool Graphics::SaveScreenshot(const std::string& path) {
  if (!be_ || !hasFrame_) {
    Log::Warn("screenshot {}: nothing was rendered yet", path);
    return false;
  }
  if (backend_ == GraphicsBackend::Window) {
    // The back buffer is undefined after a present: draw the last frame again, unpresented.
    Execute();
    SDL_RenderFlush(be_->renderer);
  }
  return SaveTarget(path);
}

bool Graphics::SaveTarget(const std::string& path) {
  const std::string full = ResolvePath(path);
  // Opaque RGB: the blend arithmetic leaves the target's alpha a hair under 255 in places.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, be_->width, be_->height, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) {
    Log::Error("screenshot {}: {}", full, SDL_GetError());
    return false;
  }
  bool ok = false;
  if (be_->surface) {
    SDL_Surface* src = be_->surface;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    ok = SDL_BlitSurface(src, nullptr, rgb, nullptr) == 0;
  } else {
    SDL_RenderSetClipRect(be_->renderer, nullptr);
    ok = SDL_RenderReadPixels(be_->renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) == 0;
  }
  if (ok) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(full).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const std::string ext = Lower(std::filesystem::path(full).extension().string());
    if (ext == ".jpg" || ext == ".jpeg")
      ok = IMG_SaveJPG(rgb, full.c_str(), 90) == 0;
    else
      ok = IMG_SavePNG(rgb, full.c_str()) == 0;
  }
  if (!ok)
    Log::Error("screenshot {} failed: {}", full, SDL_GetError());
  else
    Log::Info("screenshot saved to {}", full);
  SDL_FreeSurface(rgb);
  return ok;
}

bool Graphics::ReadPixel(int x, int y, Color32& out) const {
  if (!be_ || !be_->surface || !hasFrame_) return false;
  SDL_Surface* s = be_->surface;
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return false;
  const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch)[x];
  out = Color32(static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                static_cast<std::uint8_t>(p >> 24));
  return true;
}

}  // namespace engine

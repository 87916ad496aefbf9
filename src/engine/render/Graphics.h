#pragma once
// The rendering front end of one runtime (rt.graphics()).
//
// Back ends:
//   none       the default. Render() returns at once, nothing is collected, no texture is
//              made. Headless simulation pays nothing for pictures.
//   window     AttachWindow(sdlWindow): an accelerated SDL_Renderer (software as fallback) on
//              a window the app created; Render() presents.
//   offscreen  UseOffscreen(width, height): a software renderer on a surface of the screen
//              size, for screenshots and pixel tests without a display (no SDL video needed).
//
// Each Render() (called by the runtime once per frame, after PostLateUpdate):
//   1. builds the RenderContext from the main camera and the target size;
//   2. makes sure the sprite atlas exists at the right resolution;
//   3. asks every enabled Renderer on an active object to append its geometry (world pass);
//   4. calls the draw hooks in the order they were added (the UI draws here, pass 1 and 2);
//   5. sorts the commands by DrawKey, merges neighbours that share texture and clip into one
//      SDL_RenderGeometry call each, and presents (window) or keeps the picture (offscreen).
//
// Resizing: the app calls Runtime::SetScreenSize when the window changes; the next frame lays
// the world and the UI out for the new size (the camera keeps its orthographic size, so the
// world view keeps its height and its width follows the aspect; the UI keeps its virtual
// height of 1080). An offscreen target follows the screen size too. A high-DPI window's
// drawable may have more pixels than its screen size: pictures are laid out for the drawable
// (so text and art are rasterised for the real pixels), input and cameras use the screen size;
// both have the same aspect.
//
// Coordinates: draw lists are in target pixels, top-left origin, y down. Input and the camera's
// screen points are in screen pixels with a lower-left origin (see Camera.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

class Runtime;
class Camera;
class Fonts;
class FontLibrary;

// What the last Render() did; tests and the profiler read it.
struct RenderStats {
  int renderers = 0;  // Renderer components asked to draw
  int commands = 0;  // draw commands collected (renderers and hooks)
  int geometryCalls = 0;  // SDL_RenderGeometry calls after merging
  int clippedRuns = 0;  // of those, with a clip rectangle
  int vertices = 0;
  int indices = 0;
  std::int64_t frames = 0;  // frames rendered since the back end was attached
};

enum class GraphicsBackend : std::uint8_t { None, Window, Offscreen };

class Graphics {
 public:
  using DrawHook = std::function<void(DrawList&, const RenderContext&)>;

  explicit Graphics(Runtime& rt);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // ---- back ends ----
  // Renders into an SDL_Window (passed as void* so that game code needs no SDL header). The
  // window must outlive the back end: call Detach() before destroying it. False (and the back
  // end stays as it was) when no renderer could be created.
  bool AttachWindow(void* sdlWindow);
  // Renders into a software surface of width x height pixels; also sets the runtime's screen
  // size to that, so cameras and the UI lay out for it.
  bool UseOffscreen(int width, int height);
  // Back to "none": textures are released, Render() does nothing.
  void Detach();
  GraphicsBackend backend() const { return backend_; }
  // True when a back end will turn draw commands into pixels.
  bool wantsPixels() const { return backend_ != GraphicsBackend::None; }
  // Size of the render target in pixels (window drawable or offscreen surface); the screen size
  // when there is no back end.
  Vector2 targetSize() const;

  // ---- frame ----
  // Runtime hook, once per frame.
  void Render();
  // When on, Render() draws only the frames a screenshot was requested for (headless runs: a
  // picture nobody keeps is not drawn). Such a frame is collected twice: the first pass shows
  // the atlas how large every picture appears, as the frames before it would have, so that the
  // magnified ones are rasterised sharp before the kept pass.
  void SetDrawOnlyWhenCaptured(bool on) { drawOnlyWhenCaptured_ = on; }
  bool drawOnlyWhenCaptured() const { return drawOnlyWhenCaptured_; }
  // The context a Render() at the current target size would use; valid without a back end
  // (the UI uses it to map pointer positions).
  RenderContext MakeContext() const;
  // Pointer positions (screen pixels, lower-left origin, as Input reports them) to virtual UI
  // pixels (origin at the screen centre, y up, 1080 tall) and back. Valid without a back end.
  Vector2 ScreenToUIPoint(Vector2 screen) const;
  Vector2 UIToScreenPoint(Vector2 ui) const;
  // Colour the frame is cleared with when there is no main camera (a camera brings its own).
  void SetClearColor(Color c) { clearColor_ = c; }
  Color clearColor() const { return clearColor_; }

  // Hooks run after the world renderers, every rendered frame, in the order they were added.
  // A hook may add or remove hooks; the change takes effect from the next frame. The owner
  // form skips the hook once `owner` is destroyed.
  ListenerId AddDrawHook(DrawHook hook);
  ListenerId AddDrawHook(const Object* owner, DrawHook hook);
  void RemoveDrawHook(ListenerId id);

  const RenderStats& stats() const { return stats_; }
  // The draw list of the last frame (sorted); tests inspect it.
  const DrawList& lastDrawList() const { return list_; }

  // ---- pictures ----
  // Saves the next rendered frame to `path` (".png", or ".jpg"/".jpeg" at quality 90). A
  // relative path goes into the runtime's data folder when it has one. Logged when it fails;
  // without a back end the request is logged (once) and dropped.
  void RequestScreenshot(std::string path);
  // Saves the last rendered frame now; false (and logged) when nothing was rendered yet or the
  // file could not be written.
  bool SaveScreenshot(const std::string& path);
  // Colour of one pixel of the last rendered frame (top-left origin). Offscreen only; false
  // elsewhere or out of range.
  bool ReadPixel(int x, int y, Color32& out) const;

  // ---- services ----
  // Text measuring and glyph drawing; works without a back end (metrics only).
  Fonts& fonts();
  FontLibrary& fontLibrary() { return *fonts_; }

  // ---- textures (for the sprite atlas and the glyph pages) ----
  // Ids are stable for the run; the texture behind an id is remade by its owner whenever
  // textureGeneration() changes (a new back end). Pixels are 0xAARRGGBB, straight alpha.
  TextureId NewTextureId();
  bool UploadTexture(TextureId id, int width, int height, const std::uint32_t* pixels, int pitchPixels);
  bool UpdateTexture(TextureId id, int x, int y, int width, int height, const std::uint32_t* pixels, int pitchPixels);
  // Makes the texture behind `id` width x height and fully transparent (then filled piece by
  // piece with UpdateTexture).
  bool ClearTexture(TextureId id, int width, int height);
  std::uint64_t textureGeneration() const { return textureGeneration_; }
  // Largest texture side the back end takes (0: no back end).
  int maxTextureSize() const;

  // ---- registries (Renderer and Camera constructors and destructors; not for game code) ----
  void RegisterRenderer(Renderer* r);
  void UnregisterRenderer(Renderer* r);
  void RegisterCamera(Camera* c);
  void UnregisterCamera(Camera* c);
  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  Camera* mainCamera() const;
  // Renderer slots held, live or waiting to be tidied (tests check the list stays bounded).
  std::size_t rendererSlots() const { return renderers_.size(); }

 private:
  struct Backend;
  void ReleaseBackend();
  void MatchTargetToScreen();
  void Collect(const RenderContext& ctx);
  void CompactRenderers();
  void Execute();
  void AppendSoftwareTriangles(const DrawCommand& d, int textureWidth, int textureHeight);
  void SnapUprightQuads();
  bool SaveTarget(const std::string& path);
  std::string ResolvePath(const std::string& path) const;
  void ApplyScreenSize(int width, int height);

  Runtime& rt_;
  std::unique_ptr<Backend> be_;
  GraphicsBackend backend_ = GraphicsBackend::None;
  std::unique_ptr<FontLibrary> fonts_;
  Color clearColor_{0.1f, 0.1f, 0.12f, 1};
  Event<DrawList&, const RenderContext&> hooks_;
  DrawList list_;
  std::vector<std::uint32_t> runIndices_;
  // Vertices Collect() produced; Execute() may append split triangles after them.
  std::size_t collectedVertices_ = 0;
  RenderStats stats_;
  std::vector<std::string> pendingShots_;
  std::uint64_t textureGeneration_ = 1;
  TextureId nextTexture_ = 1;
  bool hasFrame_ = false;
  bool drawOnlyWhenCaptured_ = false;

  struct RendererSlot {
    Ref<Renderer> ref;
  };
  std::vector<RendererSlot> renderers_;
  std::size_t deadRenderers_ = 0;
  bool renderersDirty_ = false;
  bool collecting_ = false;
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine

#pragma once
// Base of the world drawables (sprites, lines, trails, particles, text meshes). While enabled
// and active each one is asked to append its geometry to the frame's draw list; nothing is
// asked when no back end wants pixels.
//
// A renderer registers itself with its runtime's Graphics when it is constructed and leaves
// when it is destroyed, so subclasses may override OnEnable/OnDisable freely.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/render/DrawList.h"

namespace engine {

class SpriteLibrary;
class Fonts;

// Everything a drawable needs to turn its own space into target pixels. Built once per
// rendered frame by Graphics (Graphics::MakeContext gives the same without a back end).
struct RenderContext {
  Matrix2D worldToPixels;  // main camera: world units -> target pixels (top-left origin)
  Matrix2D uiToPixels;  // virtual UI pixels (origin at the screen centre, y up) -> target pixels
  float pixelsPerWorldUnit = 1;  // targetSize.y / (2 * camera orthographicSize)
  float pixelsPerUIUnit = 1;  // targetSize.y / 1080
  Vector2 targetSize;  // pixels
  Vector2 uiSize;  // the virtual UI screen: (1080 * aspect, 1080)
  SpriteLibrary* sprites = nullptr;
  Fonts* fonts = nullptr;
};

// Height of the UI's virtual screen in virtual pixels; its width follows the aspect.
inline constexpr float kUIVirtualHeight = 1080.f;

// Sorting layers in drawing order (lower values first). Built in: "Default" 0, "Upper" 1,
// "UpOfUp" 2. The game may add its own (e.g. "Background" at -10) at start. The table is per
// process (it is configuration, the same in every runtime) and safe to use from any thread.
struct SortingLayers {
  static int Id(std::string_view name);  // unknown names give 0
  static int Add(std::string_view name, int value);  // registers or moves a layer; returns value
  static bool Has(std::string_view name);
  static std::string Name(int value);  // first layer with that value, or ""
};

class Renderer : public Component, public Tintable {
 public:
  ~Renderer() override;
  // Joins the runtime's drawables (inactive ones included: Graphics skips them).
  void Attached() override;

  int sortingLayer = 0;  // value of the sorting layer (see SortingLayers)
  int sortingOrder = 0;  // within a layer, higher orders are drawn on top
  // Sets sortingLayer by name; an unknown name is logged once and gives layer 0.
  void SetSortingLayerName(std::string_view name);
  std::string sortingLayerName() const { return SortingLayers::Name(sortingLayer); }
  // Set by a UIRendererView above it: the view draws it in the UI, so the world pass skips it.
  bool drawnByUI = false;

  // Appends this drawable's geometry; called once per drawn frame, only while the renderer is
  // enabled and its object active.
  virtual void Draw(DrawList& list, const RenderContext& ctx) = 0;

 protected:
  // World pass key with this renderer's layer and order.
  DrawKey worldKey() const {
    DrawKey k;
    k.pass = 0;
    k.layer = sortingLayer;
    k.order = sortingOrder;
    return k;
  }

 private:
  friend class Graphics;
  std::size_t graphicsSlot_ = 0;
};

}  // namespace engine

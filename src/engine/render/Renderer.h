#pragma once
// Base of the world drawables (sprites, lines, trails, particles, text meshes). While enabled
// and active each one is asked to append its geometry to the frame's draw list; nothing is
// asked when no back end wants pixels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/render/DrawList.h"

namespace engine {

class SpriteLibrary;
class Fonts;

struct RenderContext {
  Matrix2D worldToPixels;  // main camera: world units -> target pixels (top-left origin)
  Matrix2D uiToPixels;     // virtual UI pixels (origin at the screen centre, y up) -> target pixels
  float pixelsPerWorldUnit = 1;
  float pixelsPerUIUnit = 1;
  Vector2 targetSize;      // pixels
  SpriteLibrary* sprites = nullptr;
  Fonts* fonts = nullptr;
};

// Sorting layers in drawing order. The game may add its own with SortingLayers::Add.
struct SortingLayers {
  static int Id(std::string_view name);       // "Default" 0, "Upper" 1, "UpOfUp" 2; unknown: 0
  static int Add(std::string_view name, int value);  // registers or moves a layer; returns value
};

class Renderer : public Component, public Tintable {
 public:
  int sortingLayer = 0;  // value of the sorting layer (see SortingLayers)
  int sortingOrder = 0;
  void SetSortingLayerName(std::string_view name);

  // Appends this drawable's geometry; called once per drawn frame.
  virtual void Draw(DrawList& list, const RenderContext& ctx) = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

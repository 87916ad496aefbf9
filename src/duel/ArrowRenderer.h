#pragma once
// Draws one arrow in its object's space, tip at the origin and the shaft back along -x: an
// outlined shaft, the fletching and a triangular head, in the colours of a bow's skin. One
// component instead of a handful of lines and sprites, because arrows come by the hundred.
//
// Orders: the outlines at sortingOrder, the shaft over them, the fletching and head on top
// (sortingOrder .. sortingOrder + 3).
#include "duel/Arrow.h"
#include "engine/render/Renderer.h"
#include "engine/render/StripMesh.h"

namespace game {

class ArrowRenderer : public engine::Renderer {
 public:
  ArrowSkinPixel skin;
  float length = Arrow::kLength;  // world units, tip to nock
  engine::Color color = engine::Color::white();

  engine::Color tint() const override { return color; }
  void SetTint(engine::Color c) override { color = c; }
  void Draw(engine::DrawList& list, const engine::RenderContext& ctx) override;

 private:
  engine::StripMesh strip_;
};

}  // namespace game

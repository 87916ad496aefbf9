#pragma once
// A draw-order group: every widget below it (down to the next panel) draws with this panel's
// depth as its first sort key, fades with its alpha and, when clipping is on, is cut to the
// clip rectangle (scroll views). Nested clipping panels clip to the intersection.
//
// An `overlay` panel and everything below it draw in the overlay pass, above every other
// panel whatever their depths (full-screen advertisements, the loading screen). A disabled
// panel component is ignored: its widgets belong to the panel above it.
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"

namespace engine {

class UIPanel : public Component, public Tintable {
 public:
  int depth = 0;
  bool overlay = false;

  // Clip rectangle in the panel object's local space (virtual pixels): centre and size.
  bool clipping = false;
  Vector2 clipCenter;
  Vector2 clipSize;
  void SetClipping(Vector2 center, Vector2 size) {
    clipping = true;
    clipCenter = center;
    clipSize = size;
  }
  Rect clipRect() const {
    return {clipCenter.x - clipSize.x * 0.5f, clipCenter.y - clipSize.y * 0.5f, clipSize.x, clipSize.y};
  }

  // Tintable: a panel has only an alpha (TweenAlpha fades whole screens through it).
  Color tint() const override { return {1, 1, 1, alpha_}; }
  void SetTint(Color c) override { SetAlpha(c.a); }
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

 private:
  float alpha_ = 1;
};

}  // namespace engine

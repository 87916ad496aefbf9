#pragma once
// Base of everything the UI draws: a rectangle of `width` x `height` virtual pixels placed on
// its object by a pivot, with a colour, an alpha and a depth.
//
// Space: a widget's object lives under a UIRoot; the root's transform is the virtual screen
// (1080 virtual pixels high, origin at the screen centre, y up), so positions, sizes and
// font sizes are all virtual pixels. "Local" below means the widget object's own space.
//
// Alpha: the drawn alpha is this widget's alpha times the alphas of every widget and panel
// above it (its own object's panel included). A widget draws only while its object is
// active, the component is enabled and that product is above 0. Alpha does not switch touch
// areas off: a faded-out blocker still blocks, as in the toolkits this follows.
//
// Draw order: panel depth, then widget depth, then hierarchy order (see UISystem::DrawUI).
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/render/DrawList.h"

namespace engine {

class Fonts;
class UIRoot;
struct RenderContext;

enum class UIPivot : std::uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot sits in the rectangle: x 0 left .. 1 right, y 0 bottom .. 1 top.
Vector2 UIPivotOffset(UIPivot pivot);

// What UISystem::DrawUI hands each widget it draws.
struct UIDrawState {
  DrawKey key;  // pass, panel depth (layer), widget depth (order)
  Matrix2D toPixels;  // widget local space -> target pixels (top-left origin)
  float alpha = 1;  // the widget's alpha times those of its parent widgets and panels
  const Rect* clip = nullptr;  // target pixels, while a clipping panel encloses the widget
  Fonts* fonts = nullptr;  // never null inside DrawUI
};

class UIWidget : public Component, public Tintable {
 public:
  // Draw order among the widgets of one panel; higher draws later (on top).
  int depth = 0;
  UIPivot pivot = UIPivot::Center;

  float width() const { return width_; }
  float height() const { return height_; }
  Vector2 size() const { return {width_, height_}; }
  // Virtual pixels; negative values count as 0.
  void SetSize(float width, float height);
  void SetWidth(float width) { SetSize(width, height_); }
  void SetHeight(float height) { SetSize(width_, height); }

  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  // Tintable: the colour (its own alpha channel included) and the separate widget alpha.
  Color tint() const override { return color_; }
  void SetTint(Color c) override { color_ = c; }
  float alpha() const override { return alpha_; }
  void SetAlpha(float a) override { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  // This alpha times the alphas of the widgets and panels above it.
  float finalAlpha() const;
  // A colour multiplier that buttons set for their pressed and disabled looks; kept apart
  // from the colour so that colour tweens and button states do not overwrite each other.
  Color stateTint() const { return stateTint_; }
  void SetStateTint(Color c) { stateTint_ = c; }

  // Sets the size to the natural size of the content (the sprite's, the text's). Plain
  // widgets have no content and keep their size.
  virtual void MakePixelPerfect() {}

  // Corners in local space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> localCorners() const;
  Rect localRect() const;
  Vector2 localCenter() const;
  // Local space -> virtual screen (through the UIRoot above; the world when there is none).
  Matrix2D localToVirtual() const;
  std::array<Vector2, 4> worldCorners() const;  // virtual screen
  Vector2 worldCenter() const;  // virtual screen
  UIRoot* root() const;

  // Whether a point of the virtual screen falls on this widget (used by touch areas that
  // follow their widget). `localToVirtual` is this widget's matrix.
  virtual bool ContainsVirtualPoint(Vector2 virtualPoint, const Matrix2D& localToVirtual) const;
  bool Contains(Vector2 virtualPoint) const { return ContainsVirtualPoint(virtualPoint, localToVirtual()); }

  // Appends this widget's geometry. Called by UISystem::DrawUI for each widget it draws, in
  // draw order; `state` carries the key, the matrix, the inherited alpha and the clip.
  virtual void Draw(DrawList& /*list*/, const RenderContext& /*ctx*/, const UIDrawState& /*state*/) {}

  // The colour to draw with: colour times state tint, alpha times the inherited alpha.
  Color DrawColor(float inheritedAlpha) const;

 protected:
  // Called after the size changed through SetSize.
  virtual void OnSizeChanged() {}
  // Changes the size without OnSizeChanged (content that sizes its own widget).
  void SetSizeSilently(float width, float height);

 private:
  float width_ = 100, height_ = 100;
  Color color_ = Color::white();
  Color stateTint_ = Color::white();
  float alpha_ = 1;
};

}  // namespace engine

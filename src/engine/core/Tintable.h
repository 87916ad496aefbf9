#pragma once
// Something drawn with a colour that tweens can change: sprites, text, lines, UI widgets.
// TweenColor and TweenAlpha look for this interface on their object.
#include "engine/core/Math.h"

namespace engine {

class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color tint() const = 0;
  virtual void SetTint(Color c) = 0;
  // UI widgets keep their alpha apart from their colour (children inherit it); other
  // drawables use the colour's alpha.
  virtual float alpha() const { return tint().a; }
  virtual void SetAlpha(float a) {
    Color c = tint();
    c.a = a;
    SetTint(c);
  }
};

}  // namespace engine

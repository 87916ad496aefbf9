#pragma once
// A sprite in the world: a picture from the SpriteLibrary centred on its object (pivot in the
// middle by default), coloured, optionally mirrored, nine-sliced or scrolled.
//
// Size: `size` in world units; zero (the default) means the sprite's natural size divided by
// pixelsPerUnit. kDefaultPixelsPerUnit is 1080 / 64 = 16.875, the screen pixels per world unit
// of a 1080-pixel-tall screen with the camera's default orthographic size of 32: a sprite drawn
// at N virtual pixels in the art shows N pixels tall on a 1080p screen, the same as in the UI,
// and the 113.8 x 64 arena is 1920 x 1080 such pixels.
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  static constexpr float kDefaultPixelsPerUnit = 1080.f / 64.f;
  enum class DrawMode : std::uint8_t { Simple, Sliced };

  SpriteRenderer() = default;
  // The sprite is looked up once the renderer is attached (SetSprite's rules).
  explicit SpriteRenderer(std::string_view spriteName) : initialSprite_(spriteName) {}
  void Attached() override;

  // Looks the sprite up at once (an unknown name is logged once and draws nothing).
  void SetSprite(std::string_view name);
  const std::string& spriteName() const { return spriteName_; }
  // The resolved sprite, or null.
  const Sprite* sprite() const { return sprite_; }

  Color color = Color::white();
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vector2 size{0, 0};  // world units; zero: natural size / pixelsPerUnit
  float pixelsPerUnit = kDefaultPixelsPerUnit;
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of the size from the lower-left corner
  // Main texture offset (in picture widths and heights): the picture scrolls and wraps around.
  Vector2 textureOffset{0, 0};

  // The drawn size in world units before the transform's scale.
  Vector2 worldSize() const;
  // The drawn rectangle in the object's local space.
  Rect localBounds() const;

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }

  void Draw(DrawList& list, const RenderContext& ctx) override;

 private:
  std::string spriteName_;
  const Sprite* sprite_ = nullptr;
  std::string initialSprite_;  // the constructor's, until Attached
};

}  // namespace engine

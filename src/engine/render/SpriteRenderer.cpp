/*
 * Resolves a sprite name to a library pointer, then has Draw size a local rectangle around the
 * pivot, map it to target pixels and pass it to one SpriteMesh function.
 */
#include "engine/render/SpriteRenderer.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMesh.h"

namespace engine {

void SpriteRenderer::Attached() {
  Renderer::Attached();
  // The exchange empties initialSprite_, so attaching again cannot undo a later SetSprite.
  if (!initialSprite_.empty()) SetSprite(std::exchange(initialSprite_, {}));
}

void SpriteRenderer::SetSprite(std::string_view name) {
  // A name that was not found is looked up again, since sprite_ is still null.
  if (name == spriteName_ && (sprite_ || name.empty())) return;
  spriteName_ = std::string(name);
  sprite_ = name.empty() ? nullptr : runtime().sprites().Find(name);
}

Vector2 SpriteRenderer::worldSize() const {
  // One non-zero axis is enough to bypass the natural size: {2, 0} has no height, so Draw skips
  // it.
  if (size.x != 0 || size.y != 0) return size;
  if (!sprite_ || pixelsPerUnit <= 0) return {};
  return sprite_->size / pixelsPerUnit;
}

Rect SpriteRenderer::localBounds() const {
  const Vector2 s = worldSize();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void SpriteRenderer::Draw(DrawList& list, const RenderContext& ctx) {
  if (!sprite_ || color.a <= 0) return;
  const Rect r = localBounds();
  if (r.w == 0 || r.h == 0) return;
  const Matrix2D m = ctx.worldToPixels * transform().localToWorld();
  const Color32 c = Color32::From(color);
  if (drawMode == DrawMode::Sliced && sprite_->sliced()) {
    SpriteMesh::Sliced(list, worldKey(), *sprite_, m, r, c, 1.f / pixelsPerUnit);
  } else if (textureOffset.x != 0 || textureOffset.y != 0) {
    SpriteMesh::Scrolled(list, worldKey(), *sprite_, m, r, textureOffset, c, flipX, flipY);
  } else {
    SpriteMesh::Simple(list, worldKey(), *sprite_, m, r, c, flipX, flipY);
  }
}

}  // namespace engine

/*
 * Stores a list of points and turns them into one strip mesh on each draw. Draw() measures the
 * distance along the points first, then uses each point's share of the total to pick its colour
 * and width. The scratch buffers are refilled on each draw that gets past the early return.
 */
#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
  if (count < 0) count = 0;
  const Vector3 fill = positions_.empty() ? Vector3{} : positions_.back();
  positions_.resize(static_cast<std::size_t>(count), fill);
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
  positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Draw(DrawList& list, const RenderContext& ctx) {
  const std::size_t n = positions_.size();
  if (n < 2 || color.a <= 0 || !ctx.sprites) return;
  Matrix2D m = ctx.worldToPixels;
  float widthScale = ctx.pixelsPerWorldUnit;
  if (!useWorldSpace) {
    const Matrix2D& local = transform().localToWorld();
    m = m * local;
    // Square root of the area scale, so an uneven scale still gives one width factor: 2 by 8 gives
    // 4.
    widthScale *= std::sqrt(std::fabs(local.Determinant()));
  }
  along_.resize(n);
  float total = 0;
  along_[0] = 0;
  for (std::size_t i = 1; i < n; ++i) {
    total += Vector2::Distance(positions_[i], positions_[i - 1]);
    along_[i] = total;
  }
  strip_.Clear();
  strip_.Reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Points that all coincide have total 0, so the index spreads the gradient instead of dividing
    // by zero.
    const float t = total > 0 ? along_[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    const Color c = Color::Lerp(startColor, endColor, t) * color;
    strip_.Add(m.Apply(positions_[i]), WidthAt(t) * widthScale, Color32::From(c));
  }
  strip_.Emit(list, worldKey(), ctx.sprites->white(), roundCaps);
}

}  // namespace engine

/*
 * Records an object's path in a ring buffer and draws it as a strip with a gradient along its
 * length. LateUpdate drops expired points at the old end and appends at the new one. Draw walks
 * the ring backwards from the live position and feeds pixel points to StripMesh.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

TrailRenderer::TrailRenderer() {
  ring_.resize(256);
  along_.reserve(257);
  strip_.Reserve(257);
}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

void TrailRenderer::SetCapacity(int points) {
  points = std::max(2, points);
  std::vector<Point> next(static_cast<std::size_t>(points));
  const int keep = std::min(count_, points);
  // Must run before the swap, as At uses the old ring and head_. Shrinking 10 points to 4 copies 6
  // to 9.
  for (int i = 0; i < keep; ++i) next[static_cast<std::size_t>(i)] = At(count_ - keep + i);
  ring_.swap(next);
  head_ = 0;
  count_ = keep;
  along_.reserve(static_cast<std::size_t>(points) + 1);
  strip_.Reserve(static_cast<std::size_t>(points) + 1);
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= count_) return {};
  return At(index).position;
}

void TrailRenderer::LateUpdate() {
  const float now = runtime().time().time();
  // Points are stored in birth order, so the loop stops at the first young one. It precedes the
  // emitting test so a stopped trail still expires.
  while (count_ > 0 && now - At(0).born >= time) {
    head_ = (head_ + 1) % capacity();
    --count_;
  }
  if (!emitting) return;
  const Vector2 p = transform().position();
  if (count_ > 0 && Vector2::Distance(At(count_ - 1).position, p) < minVertexDistance) return;
  // Frees the oldest slot for the write below: capacity 4, head_ 1 becomes head_ 2, count_ 3, and
  // (2 + 3) % 4 reuses slot 1.
  if (count_ == capacity()) {
    head_ = (head_ + 1) % capacity();
    --count_;
  }
  ring_[static_cast<std::size_t>((head_ + count_) % capacity())] = {p, now};
  ++count_;
}

void TrailRenderer::Draw(DrawList& list, const RenderContext& ctx) {
  if (!ctx.sprites || color.a <= 0) return;
  // Newest first: the live head at the object, then the recorded points back to the oldest.
  const Vector2 headPos = transform().position();
  const bool live = emitting;
  const int total = count_ + (live ? 1 : 0);
  if (total < 2) return;
  along_.resize(static_cast<std::size_t>(total));
  auto pointAt = [&](int i) -> Vector2 {
    return live ? (i == 0 ? headPos : At(count_ - i).position) : At(count_ - 1 - i).position;
  };
  float length = 0;
  along_[0] = 0;
  Vector2 prev = pointAt(0);
  for (int i = 1; i < total; ++i) {
    Vector2 p = pointAt(i);
    length += Vector2::Distance(p, prev);
    along_[static_cast<std::size_t>(i)] = length;
    prev = p;
  }
  strip_.Clear();
  for (int i = 0; i < total; ++i) {
    // Length is zero when all points coincide; t then stays 0 instead of dividing by zero.
    const float t = length > 0 ? along_[static_cast<std::size_t>(i)] / length : 0.f;
    const Color c = Color::Lerp(startColor, endColor, t) * color;
    strip_.Add(ctx.worldToPixels.Apply(pointAt(i)), Mathf::Lerp(startWidth, endWidth, t) * ctx.pixelsPerWorldUnit,
               Color32::From(c));
  }
  strip_.Emit(list, worldKey(), ctx.sprites->white(), false);
}

}  // namespace engine

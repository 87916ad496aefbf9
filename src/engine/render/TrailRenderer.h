#pragma once
// A fading trail behind a moving object (arrows). Every LateUpdate, while `emitting`, the
// object's world position is recorded when it moved at least minVertexDistance from the last
// recorded point; points older than `time` seconds (scaled game time) are dropped. The trail is
// drawn from the object's current position (startWidth, startColor) back to the oldest point
// (endWidth, endColor), the gradient running along its length; alpha is part of the colours.
//
// Points live in a fixed ring (capacity() points, 256 unless changed with SetCapacity before
// play): a full ring drops its oldest point, and nothing is allocated per frame. The trail is
// recorded headless too (it is cheap), so tests can check it without a back end.
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/StripMesh.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;  // seconds a point lives
  float minVertexDistance = 0.1f;  // world units between recorded points
  float startWidth = 0.3f, endWidth = 0.f;  // world units
  Color startColor = Color::white(), endColor{1, 1, 1, 0};
  Color color = Color::white();  // tint over the gradient
  bool emitting = true;

  TrailRenderer();

  // Forgets every point (call after teleporting the object).
  void Clear();
  // Changes the ring's size; keeps the newest points that fit.
  void SetCapacity(int points);
  int capacity() const { return static_cast<int>(ring_.size()); }
  // Recorded points (the live head at the object's position is not counted).
  int positionCount() const { return count_; }
  // Recorded point i, 0 the oldest, in world units.
  Vector3 GetPosition(int index) const;

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }

  void LateUpdate() override;
  void Draw(DrawList& list, const RenderContext& ctx) override;

 private:
  struct Point {
    Vector2 position;
    float born;
  };
  const Point& At(int index) const { return ring_[static_cast<std::size_t>((head_ + index) % capacity())]; }
  std::vector<Point> ring_;
  int head_ = 0;  // index of the oldest point
  int count_ = 0;
  std::vector<float> along_;
  StripMesh strip_;
};

}  // namespace engine

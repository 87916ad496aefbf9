#pragma once
// A polyline in the world (bow strings, the aiming guide, the drag line): points, a width that
// runs from startWidth at the first point to endWidth at the last, and a colour gradient from
// startColor to endColor, both along the line's length. Drawn as one smooth strip with the
// white sprite's texture. `color` tints the whole line (tweens change it).
//
// Units: positions and widths in world units. With useWorldSpace false the positions are in
// the object's local space and follow its transform (widths then scale with it too).
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/StripMesh.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 1.f, endWidth = 1.f;
  Color startColor = Color::white(), endColor = Color::white();
  Color color = Color::white();
  bool roundCaps = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with copies of the last point (or zeros), or drops points from the end.
  void SetPositionCount(int count);
  Vector3 GetPosition(int index) const;
  // Out of range indices are ignored.
  void SetPosition(int index, Vector3 position);
  void SetPositions(const std::vector<Vector3>& positions);
  const std::vector<Vector3>& positions() const { return positions_; }
  // Width at a fraction 0..1 of the line's length, in world units.
  float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }

  void Draw(DrawList& list, const RenderContext& ctx) override;

 private:
  std::vector<Vector3> positions_;
  std::vector<float> along_;  // scratch: cumulative length per point
  StripMesh strip_;
};

}  // namespace engine

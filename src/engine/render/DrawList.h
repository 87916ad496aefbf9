#pragma once
// What a frame draws, collected before any pixel is touched: textured triangles with a sort
// key. The graphics back end sorts the commands and merges neighbours that share a texture
// into one geometry call.
//
// Positions are target pixels with the origin at the top-left corner, y down (the SDL
// convention); emitters convert from world units (camera) or virtual UI pixels (UI root).
// Colours are straight (not premultiplied) alpha.
//
// Batching: after sorting, neighbouring commands with the same texture and clip become one
// geometry call. All sprites (and lines, trails, particles, which use the "white" sprite) share
// the atlas page(s); text uses the glyph pages. Interleaving art and text at the same key
// alternates textures, so a UI that wants few calls sorts a panel's text above its art (e.g. a
// higher order) rather than emitting them widget by widget at equal keys.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using TextureId = std::uint32_t;  // 0: plain white, untextured

struct DrawVertex {
  Vector2 position;  // target pixels, top-left origin
  Color32 color;
  Vector2 uv;  // 0..1 in the texture
};

// Sort key: pass (world before UI), then layer (sorting layer or UI panel depth), then order
// (sorting order or widget depth), then submission sequence (stable).
struct DrawKey {
  std::uint8_t pass = 0;  // 0 world, 1 UI, 2 overlay (ads, loading screens above everything)
  std::int32_t layer = 0;
  std::int32_t order = 0;
  std::uint32_t sequence = 0;
  bool operator<(const DrawKey& o) const {
    if (pass != o.pass) return pass < o.pass;
    if (layer != o.layer) return layer < o.layer;
    if (order != o.order) return order < o.order;
    return sequence < o.sequence;
  }
};

struct DrawCommand {
  DrawKey key;
  TextureId texture = 0;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;  // target pixels, top-left origin, when `clipped`
};

class DrawList {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    sequence_ = 0;
  }
  // Starts a command; the vertices and indices added until the next Begin belong to it.
  // Indices passed to AddTriangle are relative to the command's first vertex.
  void Begin(DrawKey key, TextureId texture, const Rect* clip = nullptr) {
    key.sequence = sequence_++;
    DrawCommand c;
    c.key = key;
    c.texture = texture;
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    if (clip) {
      c.clipped = true;
      c.clip = *clip;
    }
    commands_.push_back(c);
    base_ = static_cast<std::uint32_t>(vertices_.size());
  }
  void AddVertex(const DrawVertex& v) { vertices_.push_back(v); }
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.push_back(base_ + a);
    indices_.push_back(base_ + b);
    indices_.push_back(base_ + c);
    commands_.back().indexCount += 3;
  }
  // A quad from four corners in order (top-left, top-right, bottom-right, bottom-left).
  void AddQuad(const DrawVertex& tl, const DrawVertex& tr, const DrawVertex& br, const DrawVertex& bl) {
    std::uint32_t first = static_cast<std::uint32_t>(vertices_.size()) - base_;
    vertices_.push_back(tl);
    vertices_.push_back(tr);
    vertices_.push_back(br);
    vertices_.push_back(bl);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
  }
  void Reserve(std::size_t vertices, std::size_t commands) {
    vertices_.reserve(vertices);
    indices_.reserve(vertices * 3 / 2);
    commands_.reserve(commands);
  }

  const std::vector<DrawVertex>& vertices() const { return vertices_; }
  // For the back end's last adjustments before drawing.
  std::vector<DrawVertex>& mutableVertices() { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  std::vector<DrawCommand>& commands() { return commands_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }

 private:
  std::vector<DrawVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<DrawCommand> commands_;
  std::uint32_t base_ = 0;
  std::uint32_t sequence_ = 0;
};

}  // namespace engine

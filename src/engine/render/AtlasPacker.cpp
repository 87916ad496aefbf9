#include "engine/render/AtlasPacker.h"

namespace engine {

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding), top_(padding) {}

void AtlasPacker::Reset() {
  shelves_.clear();
  top_ = padding_;
}

bool AtlasPacker::Insert(int width, int height, int& x, int& y) {
  if (width <= 0 || height <= 0) return false;
  if (width + 2 * padding_ > width_ || height + 2 * padding_ > height_) return false;
  // Best shelf: the one wasting the least height among those it fits in. Shelves much taller
  // than the rectangle are skipped so small glyphs do not eat rows meant for large ones.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height < height || s.height > height + height / 3 + 2) continue;
    if (s.x + width + padding_ > width_) continue;
    if (!best || s.height < best->height) best = &s;
  }
  if (!best && top_ + height + padding_ <= height_) {
    shelves_.push_back({top_, height, padding_});
    top_ += height + padding_;
    best = &shelves_.back();
  }
  if (!best) {
    // Page nearly full: any taller shelf with room will do.
    for (Shelf& s : shelves_)
      if (s.height >= height && s.x + width + padding_ <= width_ && (!best || s.height < best->height)) best = &s;
    if (!best) return false;
  }
  x = best->x;
  y = best->y;
  best->x += width + padding_;
  return true;
}

}  // namespace engine

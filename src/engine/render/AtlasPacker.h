#pragma once
// Shelf packing of rectangles into one texture page: rows ("shelves") filled left to right,
// a rectangle going to the lowest existing shelf it fits in (height within a little slack)
// or to a new shelf under the last one. Used by the sprite atlas and the glyph pages.
#include <vector>

namespace engine {

class AtlasPacker {
 public:
  // `padding` pixels are kept between rectangles and along the page's top and left edges.
  AtlasPacker(int width, int height, int padding);

  // Finds room for a width x height rectangle and returns its top-left corner; false when the
  // page has no room left.
  bool Insert(int width, int height, int& x, int& y);
  void Reset();

  int width() const { return width_; }
  int height() const { return height_; }
  // Lowest pixel row used so far (+ padding): a page can be cut to this height.
  int usedHeight() const { return top_; }

 private:
  struct Shelf {
    int y, height, x;
  };
  int width_, height_, padding_;
  int top_;
  std::vector<Shelf> shelves_;
};

}  // namespace engine

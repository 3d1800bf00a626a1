#pragma once

#include <algorithm>

namespace tarnivex {

// Pixel positions: x to the right, y downward, origin at the top left.
struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// A rectangle by its edges; left and top are inside, right and bottom are the
// first column and row outside.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static constexpr Rect fromPositionAndSize(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }
  constexpr int width() const { return right - left; }
  constexpr int height() const { return bottom - top; }
  constexpr bool isEmpty() const { return right <= left || bottom <= top; }
  constexpr bool contains(Point p) const {
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  // The common part; empty (all edges equal) when the two do not overlap.
  constexpr Rect intersected(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
           std::min(bottom, o.bottom)};
    if (r.isEmpty()) {
      return {r.left, r.top, r.left, r.top};
    }
    return r;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tarnivex

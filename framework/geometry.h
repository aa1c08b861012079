// Points and rectangles in screen cells. A rectangle includes its top-left cell
// (a) and excludes its bottom-right corner (b).
#pragma once

#include <algorithm>

namespace fw {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Rect {
  Point a;
  Point b;
  Rect() = default;
  Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
  int Width() const { return b.x - a.x; }
  int Height() const { return b.y - a.y; }
  bool Empty() const { return a.x >= b.x || a.y >= b.y; }
  bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
  Rect Moved(int dx, int dy) const { return {a.x + dx, a.y + dy, b.x + dx, b.y + dy}; }
  Rect Intersection(const Rect& r) const {
    return {std::max(a.x, r.a.x), std::max(a.y, r.a.y), std::min(b.x, r.b.x), std::min(b.y, r.b.y)};
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace fw

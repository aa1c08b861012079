/*
 * Paints a patterned background with the group's views over it, and arranges windows on command.
 * Events go to the group first, so the tile and cascade commands are acted on here only if no view
 * has cleared them. Both arrangements work on the visible tileable views, listed from back to
 * front.
 */
#include "framework/desktop.h"

#include <vector>

namespace fw {
namespace {

std::vector<View*> TileableWindows(const Group& group) {
  std::vector<View*> out;
  for (View* v : group.Subviews())
    if ((v->options & ofTileable) && v->GetState(sfVisible)) out.push_back(v);
  return out;
}

}  // namespace

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
  options |= ofSelectable;
  growMode = gfGrowHiX | gfGrowHiY;
}

void Desktop::Draw() {
  DrawBuffer b(Size().x);
  b.MoveChar(0, pattern, MapColor(1), Size().x);
  WriteBuf(0, 0, Size().x, Size().y, b);
  Group::Draw();
}

void Desktop::HandleEvent(Event& event) {
  Group::HandleEvent(event);
  if (event.what != evCommand) return;
  switch (event.message.command) {
    case cmTile: Tile(GetExtent()); break;
    case cmCascade: Cascade(GetExtent()); break;
    default: return;
  }
  ClearEvent(event);
}

// Uses the smallest number of columns whose square holds all windows, and the last row shares the
// full width among what is left. Five windows give 3 columns and 2 rows, with three above and two
// wider ones below.
void Desktop::Tile(const Rect& area) {
  const std::vector<View*> windows = TileableWindows(*this);
  const int n = static_cast<int>(windows.size());
  if (n == 0) return;
  int cols = 1;
  while (cols * cols < n) ++cols;
  const int rows = (n + cols - 1) / cols;
  // Windows in front get the first cells, so the order reads top-left first.
  for (int i = 0; i < n; ++i) {
    const int row = i / cols;
    const int inRow = row == rows - 1 ? n - row * cols : cols;
    const int col = i % cols;
    // Multiplying before dividing makes neighbours share an edge, with no gap from rounding: 80
    // columns split in three at 26 and 53.
    const int x0 = area.a.x + area.Width() * col / inRow;
    const int x1 = area.a.x + area.Width() * (col + 1) / inRow;
    const int y0 = area.a.y + area.Height() * row / rows;
    const int y1 = area.a.y + area.Height() * (row + 1) / rows;
    windows[n - 1 - i]->Locate({x0, y0, x1, y1});
  }
}

void Desktop::Cascade(const Rect& area) {
  const std::vector<View*> windows = TileableWindows(*this);
  const int n = static_cast<int>(windows.size());
  // The rearmost window fills the area; each one nearer the front starts one cell further right
  // and down, leaving the edges behind it visible.
  for (int i = 0; i < n; ++i) windows[i]->Locate({area.a.x + i, area.a.y + i, area.b.x, area.b.y});
}

}  // namespace fw

/*
 * Lays out and draws one framed drop-down box and finds items in it by position or by step. The
 * box handles no input here: the menu bar moves current, asks for a redraw and decides what to
 * choose. Item i sits on row i + 1 below the top border, a rule that the size, the drawing and the
 * mouse lookup share.
 */
#include "framework/menu_box.h"

#include <algorithm>

#include "framework/keys.h"

namespace fw {
namespace {

constexpr std::uint8_t kTopLeft = 0xDA, kTopRight = 0xBF, kBottomLeft = 0xC0, kBottomRight = 0xD9,
                       kHorizontal = 0xC4, kVertical = 0xB3, kTeeLeft = 0xC3, kTeeRight = 0xB4,
                       kSubMenuMark = 0x10;

int TextWidth(const MenuItem& item) {
  // A key text needs two more columns for the gap before it, and a sub-menu two for a space and
  // its mark: "~O~pen" with "F3" gives 4 + 2 + 2 = 8.
  int w = TildeTextWidth(item.name);
  if (!item.keyText.empty()) w += 2 + static_cast<int>(item.keyText.size());
  if (item.IsSubMenu()) w += 2;
  return w;
}

Rect BoxBounds(const std::vector<MenuItem>& items, Point origin, const Rect& limits) {
  int inner = 0;
  for (const MenuItem& item : items) inner = std::max(inner, TextWidth(item));
  const int w = inner + 4;
  const int h = static_cast<int>(items.size()) + 2;
  // A box that would stick out is moved back: at column 70 with width 20 and a limit of 80 it
  // starts at 60. The lower limits are applied last, so a box too large for the area keeps its top
  // left corner visible.
  int x = std::min(origin.x, limits.b.x - w);
  int y = std::min(origin.y, limits.b.y - h);
  x = std::max(x, limits.a.x);
  y = std::max(y, limits.a.y);
  return {x, y, x + w, y + h};
}

}  // namespace

bool ItemEnabled(const View& view, const MenuItem& item) {
  if (item.IsSeparator() || item.disabled) return false;
  // A sub-menu item has no command of its own to look up.
  return item.IsSubMenu() || view.CommandEnabled(item.command);
}

MenuBox::MenuBox(const std::vector<MenuItem>& items, Point origin, const Rect& limits)
    : View(BoxBounds(items, origin, limits)), items_(items) {
  // The highlight starts on the first item that is no separator.
  current = NextItem(-1, 1);
}

int MenuBox::NextItem(int from, int step) const {
  const int n = static_cast<int>(items_.size());
  for (int i = 1; i <= n; ++i) {
    // The double modulo wraps both ways: with 5 items, stepping -1 from 0 gives 4. For a valid
    // start the last try is the start itself, so a lone item finds itself again; an empty menu
    // skips the loop and gives -1.
    const int k = ((from + step * i) % n + n) % n;
    // Disabled items can be highlighted; MenuBar::Choose is what refuses them.
    if (!items_[k].IsSeparator()) return k;
  }
  return -1;
}

int MenuBox::ItemAt(Point ownerPoint) const {
  const Rect r = GetBounds();
  // The side borders belong to no item: a box from 10 up to 22 accepts columns 11 to 20.
  if (ownerPoint.x <= r.a.x || ownerPoint.x >= r.b.x - 1) return -1;
  const int row = ownerPoint.y - r.a.y - 1;
  if (row < 0 || row >= static_cast<int>(items_.size()) || items_[row].IsSeparator()) return -1;
  return row;
}

std::uint16_t MenuBox::GetHelpCtx() const {
  return current >= 0 ? items_[current].helpCtx : helpCtx;
}

void MenuBox::Draw() {
  const int w = Size().x;
  const std::uint8_t frame = MapColor(mpNormal);
  DrawBuffer b(w);
  b.MoveChar(0, kHorizontal, frame, w);
  b.PutChar(0, kTopLeft);
  b.PutChar(w - 1, kTopRight);
  WriteBuf(0, 0, w, 1, b);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const MenuItem& item = items_[i];
    if (item.IsSeparator()) {
      b.MoveChar(0, kHorizontal, frame, w);
      b.PutChar(0, kTeeLeft);
      b.PutChar(w - 1, kTeeRight);
    } else {
      const bool on = i == current;
      const bool enabled = ItemEnabled(*this, item);
      const std::uint8_t normal = MapColor(on ? (enabled ? mpSelected : mpSelectedDisabled)
                                              : (enabled ? mpNormal : mpDisabled));
      const std::uint8_t hot = enabled ? MapColor(on ? mpSelectedShortcut : mpShortcut) : normal;
      b.MoveChar(0, ' ', normal, w);
      // The row was filled with the item's colour, so the border cells get the frame's colour back
      // and the highlight stays between them.
      b.PutAttr(0, frame);
      b.PutAttr(w - 1, frame);
      b.PutChar(0, kVertical);
      b.PutChar(w - 1, kVertical);
      b.MoveCStr(2, item.name, normal, hot);
      if (!item.keyText.empty())
        b.MoveStr(w - 2 - static_cast<int>(item.keyText.size()), item.keyText, normal);
      if (item.IsSubMenu()) b.PutChar(w - 3, kSubMenuMark);
    }
    WriteBuf(0, i + 1, w, 1, b);
  }
  b.MoveChar(0, kHorizontal, frame, w);
  b.PutChar(0, kBottomLeft);
  b.PutChar(w - 1, kBottomRight);
  WriteBuf(0, Size().y - 1, w, 1, b);
}

}  // namespace fw

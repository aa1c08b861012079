/*
 * Shows the colours as a grid and keeps one of them chosen. Mouse positions go through ColorAt and
 * arrow keys through KeyTarget, and both lead to Choose, which redraws and broadcasts only when
 * the colour differs. SetColor changes the choice silently, so a program can set the starting
 * colour without causing a broadcast.
 */
#include "framework/color_selector.h"

#include <algorithm>

#include "framework/group.h"

namespace fw {
namespace {

constexpr int kBlockWidth = 3;
constexpr int kPerRow = 4;
constexpr std::uint8_t kBlock = 0xDB;          // █
constexpr std::uint8_t kMark = 0x08;           // ◘
constexpr std::uint8_t kBlackMarkAttr = 0x70;  // the mark on the black block, black on grey

}  // namespace

ColorSelector::ColorSelector(const Rect& bounds, Kind kind_) : View(bounds), kind(kind_) {
  options |= ofSelectable | ofFirstClick;
  eventMask |= evMouseMove | evMouseAuto;
  ShowCursor();
}

void ColorSelector::SetColor(int color) {
  color_ = std::clamp(color, 0, Count() - 1);
  DrawView();
}

void ColorSelector::Draw() {
  const int w = Size().x;
  DrawBuffer b(w);
  for (int y = 0; y < Size().y; ++y) {
    b.MoveChar(0, ' ', MapColor(1), w);
    for (int i = 0; i < kPerRow; ++i) {
      const int color = y * kPerRow + i;
      if (color >= Count()) break;
      const auto attr = static_cast<std::uint8_t>(color);
      b.MoveChar(i * kBlockWidth, kBlock, attr, kBlockWidth);
      if (color == color_) {
        // The mark replaces the middle cell of the three and keeps the block's attribute. On block
        // 0 that would be black on black, so this cell gets its own attribute.
        b.PutChar(i * kBlockWidth + 1, kMark);
        if (color == 0) b.PutAttr(i * kBlockWidth + 1, kBlackMarkAttr);
      }
    }
    WriteBuf(0, y, w, 1, b);
  }
  SetCursor(color_ % kPerRow * kBlockWidth + 1, color_ / kPerRow);
}

int ColorSelector::ColorAt(Point local) const {
  // Negative positions are refused before dividing, because -1 / 3 is 0 in C++ and would hit the
  // first block. Without the right-hand limit, x = 12 in row 0 would count as colour 4, which
  // belongs to the next row. Inside the grid, position (7, 1) gives 4 + 2 = 6.
  if (local.x < 0 || local.y < 0 || local.x >= kPerRow * kBlockWidth) return -1;
  const int color = local.y * kPerRow + local.x / kBlockWidth;
  return color < Count() ? color : -1;
}

// The arrows wrap around, and adding n first keeps the remainder from going negative. With 16
// colours, up from 2 gives (2 + 16 - 4) % 16 = 14.
int ColorSelector::KeyTarget(std::uint16_t keyCode) const {
  const int n = Count();
  switch (keyCode) {
    case kbLeft: return (color_ + n - 1) % n;
    case kbRight: return (color_ + 1) % n;
    case kbUp: return (color_ + n - kPerRow) % n;
    case kbDown: return (color_ + kPerRow) % n;
    default: return -1;
  }
}

void ColorSelector::Choose(int color) {
  // Dragging within one block reports the same colour repeatedly; this stops repeated broadcasts.
  if (color == color_) return;
  SetColor(color);
  const std::uint16_t command =
      kind == Kind::Foreground ? cmColorForegroundChanged : cmColorBackgroundChanged;
  // The colour travels as the message's info, read back by AnnouncedColor.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  void* const info = reinterpret_cast<void*>(static_cast<std::intptr_t>(color_));
  Message(Owner(), evBroadcast, command, info);
}

void ColorSelector::HandleEvent(Event& event) {
  View::HandleEvent(event);
  if (event.what == evMouseDown) {
    Event m = event;
    // The body runs once before waiting, so a plain click chooses too. Dragging off the blocks
    // keeps the last colour.
    do {
      const int color = ColorAt(MakeLocal(m.mouse.where));
      if (color >= 0) Choose(color);
    } while (NextMouseEvent(m, evMouseMove | evMouseAuto));
    ClearEvent(event);
  } else if (event.what == evKeyDown) {
    const int color = KeyTarget(event.keyDown.keyCode);
    if (color < 0) return;
    Choose(color);
    ClearEvent(event);
  }
}

}  // namespace fw
